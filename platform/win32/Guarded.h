#pragma once

#include "platform/Application.h"

#include <exception>

// Runs a handler of the user's from a window procedure; a failure goes to
// the application's error box, and the message loop goes on.
template <class TAction>
void Guarded(TAction action)
{
    try {
        action();
    } catch (...) {
        Application().HandleException(std::current_exception());
    }
}
