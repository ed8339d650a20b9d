#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

// The main-thread queue's lock and conditions from the standard library, for
// a main thread without a message loop: it takes its calls in
// CheckSynchronize only, so there is nothing to rouse.
struct TConditionSync {
    struct Guard : std::unique_lock<std::mutex> {
        explicit Guard(TConditionSync& sync) : std::unique_lock<std::mutex>(sync.Mutex) {}
    };

    template <class TReady>
    void WaitMain(Guard& guard, int timeoutMs, TReady ready)
    {
        Main.wait_for(guard, std::chrono::milliseconds(timeoutMs), ready);
    }
    void WaitWorker(Guard& guard) { Worker.wait(guard); }
    void NotifyMain() { Main.notify_one(); }
    void NotifyWorkers() { Worker.notify_all(); }
    void Wake() {}

    std::mutex Mutex;
    std::condition_variable Main;
    std::condition_variable Worker;
};
