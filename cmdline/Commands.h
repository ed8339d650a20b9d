#pragma once

#include "cmdline/Arguments.h"

#include <ostream>

// Where a command writes: results to Out, messages to Err. When Err is a
// console, a scan that runs longer than a moment shows its progress there on
// one line, rewritten in place.
struct TConsole {
    std::ostream& Out;
    std::ostream& Err;
    bool ErrIsConsole = false;
};

// The exit codes.
enum TExitCode { ecDone = 0, ecDiffers = 1, ecWrongCommandLine = 2, ecFailed = 3 };

// Runs a command as the window would, without a window and without message
// boxes, on the calling thread, which takes the scanner's main-thread calls.
// Messages are the window's own. Help and Version are the caller's.
TExitCode RunCommand(const TArguments& arguments, TConsole& console);
