#pragma once

#include "platform/MainThread.h"

#include <chrono>

// Runs main-thread calls until the condition holds; false after 30 seconds.
template <class TCondition>
bool PumpUntil(TCondition condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        CheckSynchronize(10);
    }
    return true;
}
