#pragma once

#include "platform/win32/KernelFunction.h"
#include "platform/win32/SystemError.h"
#include "platform/win32/UniqueHandle.h"

#include <windows.h>

#include <algorithm>
#include <vector>

// The main-thread queue's lock and its two conditions (the main thread's, and
// the workers' with every waiting worker woken at once), from the system.
//
// Slim reader/writer locks and condition variables stay inside the process:
// under Wine a wait on a kernel object goes through the wineserver, which
// makes a hand-over several times as slow. They came with Windows Vista, and
// a program that imports them does not start on Windows XP; so they are
// looked up when the program starts. Where the system lacks them (XP and
// Server 2003), a critical section stands for the lock, an event for the main
// thread's condition, and an event for each waiting worker for the workers'
// (set one by one, which a broadcast needs).
class TKernelSync {
public:
    enum class TKind { Best, Events };

    // Best: the slim calls where the system has them. Events: the
    // critical section and events, where they are not (or for tests).
    explicit TKernelSync(TKind kind = TKind::Best) : Slim(kind == TKind::Best ? FindSlimCalls() : TSlimCalls{})
    {
        if (!Slim) {
            InitializeCriticalSectionAndSpinCount(&Section, 4000);
            MainEvent.reset(CreateEventA(nullptr, FALSE, FALSE, nullptr));
            if (!MainEvent)
                throw SystemError("Unable to create an event for main-thread calls", GetLastError());
        }
    }
    ~TKernelSync()
    {
        if (!Slim)
            DeleteCriticalSection(&Section);
    }
    TKernelSync(const TKernelSync&) = delete;
    TKernelSync& operator=(const TKernelSync&) = delete;

    bool UsesSlimCalls() const { return static_cast<bool>(Slim); }

    struct Guard {
        explicit Guard(TKernelSync& sync) : Sync(sync) { Sync.Lock(); }
        ~Guard() { Sync.Unlock(); }
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;
        TKernelSync& Sync;
    };

    template <class TReady>
    void WaitMain(Guard&, int timeoutMs, TReady ready)
    {
        // GetTickCount, not GetTickCount64 (Vista on): the difference of two
        // readings is right across the counter's wrap.
        const DWORD start = GetTickCount();
        const auto limit = static_cast<DWORD>(timeoutMs);
        while (!ready()) {
            const DWORD passed = GetTickCount() - start;
            if (passed >= limit)
                return;
            if (Slim) {
                Slim.Sleep(&MainCondition, &SlimLock, limit - passed, 0);
            } else {
                Unlock();
                WaitForSingleObject(MainEvent.get(), limit - passed);
                Lock();
            }
        }
    }

    void WaitWorker(Guard&)
    {
        if (Slim) {
            Slim.Sleep(&WorkerCondition, &SlimLock, INFINITE, 0);
            return;
        }
        // Registered under the lock: a notice that comes before the wait
        // leaves the event set, and the wait returns at once. Each event is
        // set at most once per registration and waited for once, so it goes
        // back to the pool unset.
        const HANDLE event = TakeEvent();
        WaitingWorkers.push_back(event);
        Unlock();
        WaitForSingleObject(event, INFINITE);
        Lock();
        FreeEvents.push_back(event);
    }

    void NotifyMain()
    {
        if (Slim)
            Slim.Wake(&MainCondition);
        else
            SetEvent(MainEvent.get());
    }

    void NotifyWorkers()
    {
        if (Slim) {
            Slim.WakeAll(&WorkerCondition);
            return;
        }
        Lock();
        for (const HANDLE event : WaitingWorkers)
            SetEvent(event);
        WaitingWorkers.clear();
        Unlock();
    }

private:
    struct TSlimCalls {
        void(WINAPI* Acquire)(PSRWLOCK) = nullptr;
        void(WINAPI* Release)(PSRWLOCK) = nullptr;
        BOOL(WINAPI* Sleep)(PCONDITION_VARIABLE, PSRWLOCK, DWORD, ULONG) = nullptr;
        void(WINAPI* Wake)(PCONDITION_VARIABLE) = nullptr;
        void(WINAPI* WakeAll)(PCONDITION_VARIABLE) = nullptr;
        explicit operator bool() const { return Acquire && Release && Sleep && Wake && WakeAll; }
    };

    static TSlimCalls FindSlimCalls()
    {
        TSlimCalls calls;
        calls.Acquire = KernelFunction<decltype(calls.Acquire)>("AcquireSRWLockExclusive");
        calls.Release = KernelFunction<decltype(calls.Release)>("ReleaseSRWLockExclusive");
        calls.Sleep = KernelFunction<decltype(calls.Sleep)>("SleepConditionVariableSRW");
        calls.Wake = KernelFunction<decltype(calls.Wake)>("WakeConditionVariable");
        calls.WakeAll = KernelFunction<decltype(calls.WakeAll)>("WakeAllConditionVariable");
        return calls ? calls : TSlimCalls{};
    }

    void Lock()
    {
        if (Slim)
            Slim.Acquire(&SlimLock);
        else
            EnterCriticalSection(&Section);
    }
    void Unlock()
    {
        if (Slim)
            Slim.Release(&SlimLock);
        else
            LeaveCriticalSection(&Section);
    }

    // An unset event for one wait, from the pool; under the lock. (Not an
    // event per thread: MinGW's thread-local objects with destructors can
    // hang a thread's end.)
    HANDLE TakeEvent()
    {
        if (!FreeEvents.empty()) {
            const HANDLE event = FreeEvents.back();
            FreeEvents.pop_back();
            return event;
        }
        TUniqueHandle event(CreateEventA(nullptr, FALSE, FALSE, nullptr));
        if (!event)
            throw SystemError("Unable to create an event for main-thread calls", GetLastError());
        Events.push_back(std::move(event));
        return Events.back().get();
    }

    const TSlimCalls Slim;
    SRWLOCK SlimLock = SRWLOCK_INIT;
    CONDITION_VARIABLE MainCondition = CONDITION_VARIABLE_INIT;
    CONDITION_VARIABLE WorkerCondition = CONDITION_VARIABLE_INIT;
    CRITICAL_SECTION Section{};
    TUniqueHandle MainEvent;
    std::vector<HANDLE> WaitingWorkers;  // each waiting worker's event; under the lock
    std::vector<HANDLE> FreeEvents;      // the events no worker waits on; under the lock
    std::vector<TUniqueHandle> Events;   // every event made, for as long as the object lives
};
