#pragma once

#include "searchlist/IdePathStore.h"

// Before the window writes the versions' search paths: for each of them whose
// IDE is running, asks whether to write all the same ("No" the default).
// True when none is running or the user said Yes to each.
bool MayWriteWhileRunning(const TIdeSelection& versions);
