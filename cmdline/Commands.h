#pragma once

#include "cmdline/Arguments.h"
#include "cmdline/Console.h"

// The exit codes.
enum TExitCode { ecDone = 0, ecDiffers = 1, ecWrongCommandLine = 2, ecFailed = 3 };

// Runs a command as the window would, without a window and without message
// boxes, on the calling thread, which takes the scanner's main-thread calls.
// Messages are the window's own. Output that could not be written fails the
// command, whatever it did.
TExitCode RunCommand(const TArguments& arguments, TConsole& console);
