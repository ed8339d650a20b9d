#pragma once

#include <cstddef>
#include <functional>
#include <ostream>
#include <string>

// Where a command writes: results to Out, messages to Err. When Err is a
// console, a scan that runs longer than a moment shows its progress there on
// one line, rewritten in place, and cleared before any message prints.
struct TConsole {
    std::ostream& Out;
    std::ostream& Err;
    bool ErrIsConsole = false;
    // Why Out could not be written, where its stream knows.
    std::function<std::string()> OutFailure;
    // The progress line's width now; 0 while none is shown.
    std::size_t ProgressWidth = 0;
};

// Shows the text on the progress line (only on a console).
void ShowProgress(TConsole& console, const std::string& text);
// Takes the progress line away, leaving the cursor at its start.
void ClearProgress(TConsole& console);
// Tells the user a message as the window's box would, on its own line.
void Tell(TConsole& console, const std::string& message);
