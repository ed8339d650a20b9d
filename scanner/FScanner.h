#pragma once

// The file scanner unit: wildcard masks and mask lists.
#include "platform/Exception.h"
#include "scanner/Mask.h"
#include "scanner/MaskList.h"
