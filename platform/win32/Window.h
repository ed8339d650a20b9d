#pragma once

#include "platform/Controls.h"

#include <windows.h>

// The system window of a control; null when it has none (any more).
HWND WindowOf(const TControl& control);
