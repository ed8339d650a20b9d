#pragma once

// The file scanner unit: the scanner component and its scan thread, the
// scanner types, wildcard masks and mask lists, and what a user of the
// scanner needs from the platform.
#include "platform/Exception.h"
#include "platform/MainThread.h"
#include "scanner/BaseScanner.h"
#include "scanner/Mask.h"
#include "scanner/MaskList.h"
#include "scanner/ScanThread.h"
#include "scanner/ScannerTypes.h"
