// Measures one main-thread call: a worker hands a step over and waits while
// the main thread runs it. Printed in microseconds per round trip, with the
// main thread waiting in CheckSynchronize and, on Windows, idle in a message
// loop, against a plain condition-variable ping-pong between two threads as
// the reference of this machine. On Windows that ping-pong uses the system's
// slim lock and condition variable: the C++ library's there wait through
// kernel objects, which under Wine makes them many times as slow.
#include "platform/MainThread.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <mutex>
#include <thread>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

constexpr int RoundTrips = 20000;

double MicrosecondsPerRoundTrip(const std::function<void(const std::atomic<bool>& done)>& serve)
{
    std::atomic<bool> done{false};
    int steps = 0;
    const auto start = std::chrono::steady_clock::now();
    std::thread worker([&] {
        for (int i = 0; i < RoundTrips; ++i)
            RunOnMainThread([&] { ++steps; });
        done = true;
#ifdef _WIN32
        // Rouses a message loop that has nothing left to run.
        RunOnMainThread([] {}, TStepFailure::BackToCaller);
#endif
    });
    serve(done);
    worker.join();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / RoundTrips;
}

#ifdef _WIN32
struct TPingPongSync {
    struct Lock {
        explicit Lock(TPingPongSync& sync) : Sync(sync) { AcquireSRWLockExclusive(&Sync.Mutex); }
        ~Lock() { ReleaseSRWLockExclusive(&Sync.Mutex); }
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;
        TPingPongSync& Sync;
    };
    template <class TReady>
    void Wait(Lock&, TReady ready)
    {
        while (!ready())
            SleepConditionVariableSRW(&Changed, &Mutex, INFINITE, 0);
    }
    void NotifyAll() { WakeAllConditionVariable(&Changed); }
    SRWLOCK Mutex = SRWLOCK_INIT;
    CONDITION_VARIABLE Changed = CONDITION_VARIABLE_INIT;
};
#else
struct TPingPongSync {
    struct Lock : std::unique_lock<std::mutex> {
        explicit Lock(TPingPongSync& sync) : std::unique_lock<std::mutex>(sync.Mutex) {}
    };
    template <class TReady>
    void Wait(Lock& lock, TReady ready)
    {
        Changed.wait(lock, ready);
    }
    void NotifyAll() { Changed.notify_all(); }
    std::mutex Mutex;
    std::condition_variable Changed;
};
#endif

double PingPongMicroseconds()
{
    TPingPongSync sync;
    int turn = 0;
    const auto start = std::chrono::steady_clock::now();
    std::thread other([&] {
        for (int i = 0; i < RoundTrips; ++i) {
            TPingPongSync::Lock lock(sync);
            sync.Wait(lock, [&] { return turn == 1; });
            turn = 0;
            sync.NotifyAll();
        }
    });
    for (int i = 0; i < RoundTrips; ++i) {
        TPingPongSync::Lock lock(sync);
        turn = 1;
        sync.NotifyAll();
        sync.Wait(lock, [&] { return turn == 0; });
    }
    other.join();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / RoundTrips;
}

}  // namespace

int main()
{
    InitMainThread();
    const double reference = PingPongMicroseconds();
    std::printf("condition-variable ping-pong (reference)   %7.1f us\n", reference);
    const double check = MicrosecondsPerRoundTrip([](const std::atomic<bool>& done) {
        while (!done)
            CheckSynchronize(100);
        CheckSynchronize(100);
    });
    std::printf("main thread in CheckSynchronize            %7.1f us   %.2f x reference\n", check, check / reference);
#ifdef _WIN32
    const double loop = MicrosecondsPerRoundTrip([](const std::atomic<bool>& done) {
        MSG message;
        while (!done && GetMessageA(&message, nullptr, 0, 0) > 0)
            DispatchMessageA(&message);
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE) || CheckSynchronize(10))
            DispatchMessageA(&message);
    });
    std::printf("main thread idle in its message loop       %7.1f us   %.2f x reference\n", loop, loop / reference);
#endif
    return 0;
}
