#include "platform/Console.h"

#include <unistd.h>

bool StandardErrorIsConsole() { return isatty(STDERR_FILENO) != 0; }
