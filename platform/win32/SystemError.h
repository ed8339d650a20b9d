#pragma once

#include "platform/Exception.h"

#include <windows.h>

#include <string>

// The failure of a system call as the project's exception: what was being
// done, then the system's own text for the code.
inline Exception SystemError(const std::string& doing, DWORD code)
{
    char* text = nullptr;
    const DWORD length =
        FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    std::string message = doing;
    if (length != 0) {
        std::string system(text, length);
        LocalFree(text);
        while (!system.empty() && (system.back() == '\n' || system.back() == '\r' || system.back() == ' '))
            system.pop_back();
        message += ": " + system;
    } else {
        message += ": error " + std::to_string(code);
    }
    return Exception(message);
}
