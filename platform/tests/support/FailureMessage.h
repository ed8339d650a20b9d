#pragma once

#include "platform/Exception.h"

#include <functional>
#include <string>

// The message of the Exception that the action raises, or "no error".
inline std::string FailureMessage(const std::function<void()>& action)
{
    try {
        action();
    } catch (const Exception& e) {
        return e.Message();
    }
    return "no error";
}
