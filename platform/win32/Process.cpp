#include "platform/Process.h"

#include <windows.h>

void SetUpProcess() { SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX); }
