#include "platform/Process.h"

// Nothing here shows boxes of its own.
void SetUpProcess() {}
