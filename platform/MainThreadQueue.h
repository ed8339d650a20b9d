#pragma once

// The queue of main-thread calls, shared by both backends. TSync supplies a
// lock (TSync::Guard), a condition for the main thread and one for the
// workers, and Wake(), which rouses a main thread idle in its message loop.

#include "platform/MainThread.h"

#include <thread>

template <class TSync>
class TMainThreadQueue {
public:
    TMainThreadQueue() : MainId(std::this_thread::get_id()) {}

    bool IsMainThread() const { return std::this_thread::get_id() == MainId; }

    void Run(const std::function<void()>& step, TStepFailure failure)
    {
        if (IsMainThread()) {
            step();
            return;
        }
        // Lives on the worker's stack; the main thread never touches it after Done.
        Request request(&step, failure);
        bool wake = false;
        {
            typename TSync::Guard guard(Sync);
            if (Tail != nullptr)
                Tail->Next = &request;
            else
                Head = &request;
            Tail = &request;
            if (MainWaiting)
                Sync.NotifyMain();
            else if (!WakePosted)
                wake = WakePosted = true;
        }
        if (wake)
            Sync.Wake();
        {
            typename TSync::Guard guard(Sync);
            while (!request.Done)
                Sync.WaitWorker(guard);
        }
        if (request.Error)
            std::rethrow_exception(request.Error);
    }

    bool Check(int timeoutMs)
    {
        if (!IsMainThread())
            return false;
        bool ran = false;
        for (;;) {
            Request* request = nullptr;
            {
                typename TSync::Guard guard(Sync);
                if (Head == nullptr && !ran && timeoutMs > 0) {
                    MainWaiting = true;
                    Sync.WaitMain(guard, timeoutMs, [this] { return Head != nullptr; });
                    MainWaiting = false;
                }
                if (Head == nullptr)
                    return ran;
                request = Head;
                Head = request->Next;
                if (Head == nullptr)
                    Tail = nullptr;
            }
            ran = true;
            std::exception_ptr mainFailure;
            try {
                (*request->Step)();
            } catch (...) {
                if (request->Failure == TStepFailure::BackToCaller)
                    request->Error = std::current_exception();
                else
                    mainFailure = std::current_exception();
            }
            {
                typename TSync::Guard guard(Sync);
                request->Done = true;
            }
            Sync.NotifyWorkers();
            if (mainFailure)
                std::rethrow_exception(mainFailure);
        }
    }

    // The message loop delivered the wake-up: the next hand-over needs a new one.
    void Woken()
    {
        typename TSync::Guard guard(Sync);
        WakePosted = false;
    }

    TSync Sync;

private:
    struct Request {
        Request(const std::function<void()>* step, TStepFailure failure) : Step(step), Failure(failure) {}
        const std::function<void()>* Step;
        TStepFailure Failure;
        Request* Next = nullptr;
        std::exception_ptr Error;
        bool Done = false;
    };

    const std::thread::id MainId;
    Request* Head = nullptr;  // requests in the order they came
    Request* Tail = nullptr;
    bool MainWaiting = false;  // the main thread waits in Check
    bool WakePosted = false;   // a wake-up is on its way to the message loop
};
