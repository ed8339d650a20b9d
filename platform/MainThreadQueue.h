#pragma once

// The queue of main-thread calls, shared by both backends. TSync supplies a
// lock (TSync::Guard), a condition for the main thread and one for the
// workers, Wake(), which rouses a main thread idle in its message loop, and,
// for backends with a message loop, WakeWhenIdle(), which rouses it once it
// has handled the user's input and painted.
//
// A worker may hand over one step after the other, and the other side is
// usually back within microseconds, while putting a thread to sleep and
// waking it costs tens of microseconds on each side (a posted message under
// Wine over a hundred). (A scan does not hand its reports over one by one:
// it queues them, scanner/ReportQueue.h, for the main thread to take in
// batches.) So each side watches for a short while before
// it sleeps, and a main thread roused from its message loop stays on watch
// after each step, so that a steady stream of steps needs no further
// messages. It keeps at it for one time slice at most, then lets the window
// handle input and paint before it serves again.
//
// Watching pays off only while the other side runs on another core. On a
// busy machine it often cannot, and then every watch runs to its end and
// keeps the other side from the core it shares: so a side whose watch came
// to nothing skips its next watches, the more of them the more often that
// happens. A worker watches only while the main thread is awake and serving
// (in Check, or roused from its message loop): rousing a message loop or a
// main thread asleep on its condition takes longer than a watch should last.

#include "platform/MainThread.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <deque>
#include <thread>
#include <vector>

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
        bool awake = false;
        {
            typename TSync::Guard guard(Sync);
            if (Tail != nullptr)
                Tail->Next = &request;
            else
                Head = &request;
            Tail = &request;
            awake = MainServing && !MainWaiting;
            wake = RouseMainThread();
        }
        if (wake)
            Sync.Wake();
        const auto done = [&] { return request.Done.load(std::memory_order_acquire); };
        if (!(awake && WorkerWatch.For(done, std::chrono::microseconds(50)))) {
            typename TSync::Guard guard(Sync);
            while (!request.Done.load(std::memory_order_relaxed))
                Sync.WaitWorker(guard);
        }
        if (request.Error)
            std::rethrow_exception(request.Error);
    }

    void Later(std::function<void()> step)
    {
        bool wake = false;
        {
            typename TSync::Guard guard(Sync);
            Deferred.push_back(std::move(step));
            wake = RouseMainThread();
        }
        if (wake)
            Sync.Wake();
    }

    // Main thread only.
    void After(int delayMs, std::function<void()> step)
    {
        Timed.push_back({std::chrono::steady_clock::now() + std::chrono::milliseconds(delayMs), std::move(step)});
    }

    // Milliseconds until the next timed step is due (0 when one is); -1 when none waits.
    int NextTimedMs() const
    {
        if (Timed.empty())
            return -1;
        const auto due = std::min_element(Timed.begin(), Timed.end(), EarlierDue)->Due;
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(due - std::chrono::steady_clock::now());
        return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
    }

    // Runs the pending steps, waiting up to timeoutMs for the first.
    bool Check(int timeoutMs)
    {
        if (!IsMainThread())
            return false;
        const TServing serving(*this);
        const auto pending = [this] { return Pending.load(std::memory_order_relaxed); };
        if (const int timed = NextTimedMs(); timed >= 0)
            timeoutMs = std::min(timeoutMs, timed);
        if (timeoutMs > 0 && !MainWatch.For(pending, std::chrono::microseconds(50))) {
            typename TSync::Guard guard(Sync);
            if (Head == nullptr && Deferred.empty()) {
                MainWaiting = true;
                Sync.WaitMain(guard, timeoutMs, [this] { return Head != nullptr || !Deferred.empty(); });
                MainWaiting = false;
            }
        }
        bool ran = false;
        while (RunNext())
            ran = true;
        return ran;
    }

    // The message loop delivered a wake-up: runs the steps, and goes on
    // watching for more until none comes for a while or the slice is over.
    void Woken()
    {
        const TServing serving(*this, true);
        const auto sliceEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(10);
        for (;;) {
            while (RunNext()) {
                if (std::chrono::steady_clock::now() >= sliceEnd) {
                    // The workers wait; the window takes its turn first.
                    typename TSync::Guard guard(Sync);
                    WakePosted = true;
                    Sync.WakeWhenIdle();
                    return;
                }
            }
            if (MainWatch.For([this] { return Pending.load(std::memory_order_relaxed); }, std::chrono::microseconds(50)))
                continue;
            // A worker walking a folder hands over its next step within a
            // millisecond or so (opening a folder under Wine takes that
            // long). Waiting for it on the condition costs no processor time
            // and far less than a wake-up message; input waits no longer than
            // this.
            typename TSync::Guard guard(Sync);
            if (Head == nullptr && Deferred.empty()) {
                MainWaiting = true;
                Sync.WaitMain(guard, 2, [this] { return Head != nullptr || !Deferred.empty(); });
                MainWaiting = false;
            }
            if (Head == nullptr && Deferred.empty())
                return;
        }
    }

    TSync Sync;

private:
    struct Request {
        Request(const std::function<void()>* step, TStepFailure failure) : Step(step), Failure(failure) {}
        const std::function<void()>* Step;
        TStepFailure Failure;
        Request* Next = nullptr;
        std::exception_ptr Error;
        std::atomic<bool> Done{false};
    };

    // With the lock held, after queueing a step: notifies a main thread that
    // sleeps in Check; true when a wake-up message must be posted instead.
    bool RouseMainThread()
    {
        Pending.store(true, std::memory_order_relaxed);
        if (MainWaiting) {
            Sync.NotifyMain();
            return false;
        }
        if (MainServing || WakePosted)
            return false;
        WakePosted = true;
        return true;
    }

    // While the main thread serves, in Check or roused by a wake-up, workers
    // post no wake-up and watch for their steps to be done. Steps queued as
    // it stops (also when a step's failure leaves early) found it serving,
    // so a wake-up is posted for them.
    class TServing {
    public:
        explicit TServing(TMainThreadQueue& queue, bool woken = false) : Queue(queue)
        {
            typename TSync::Guard guard(Queue.Sync);
            if (woken)
                Queue.WakePosted = false;
            Queue.MainServing = true;
        }
        ~TServing()
        {
            bool wake = false;
            {
                typename TSync::Guard guard(Queue.Sync);
                Queue.MainServing = false;
                wake = !Queue.WakePosted && (Queue.Head != nullptr || !Queue.Deferred.empty());
                Queue.WakePosted = Queue.WakePosted || wake;
            }
            if (wake)
                Queue.Sync.Wake();
        }
        TServing(const TServing&) = delete;
        TServing& operator=(const TServing&) = delete;

    private:
        TMainThreadQueue& Queue;
    };

    // One side's watch, which it skips for a while after it came to nothing.
    // Workers share theirs: the count is a guess either way.
    class TWatch {
    public:
        // True as soon as the condition holds; false when it did not within the watch.
        template <class TCondition>
        bool For(TCondition condition, std::chrono::microseconds watch)
        {
            if (Skip.load(std::memory_order_relaxed) > 0) {
                Skip.fetch_sub(1, std::memory_order_relaxed);
                return condition();
            }
            const auto until = std::chrono::steady_clock::now() + watch;
            do {
                if (condition()) {
                    Missed.store(0, std::memory_order_relaxed);
                    return true;
                }
            } while (std::chrono::steady_clock::now() < until);
            const int missed = std::min(2 * Missed.load(std::memory_order_relaxed) + 1, MaxSkip);
            Missed.store(missed, std::memory_order_relaxed);
            Skip.store(missed, std::memory_order_relaxed);
            return false;
        }

    private:
        static constexpr int MaxSkip = 255;
        std::atomic<int> Skip{0};    // watches still to be skipped
        std::atomic<int> Missed{0};  // how many the last miss made it skip
    };

    struct TTimed {
        std::chrono::steady_clock::time_point Due;
        std::function<void()> Step;
    };
    static bool EarlierDue(const TTimed& a, const TTimed& b) { return a.Due < b.Due; }

    // Takes the earliest timed step if it is due.
    std::function<void()> TakeDueTimed()
    {
        const auto next = std::min_element(Timed.begin(), Timed.end(), EarlierDue);
        if (next == Timed.end() || next->Due > std::chrono::steady_clock::now())
            return {};
        std::function<void()> step = std::move(next->Step);
        Timed.erase(next);
        return step;
    }

    // Runs the oldest pending step, then a due timed one; false when there
    // was none. A failure that stays on the main thread is raised once the
    // worker has been released.
    bool RunNext()
    {
        Request* request = nullptr;
        std::function<void()> deferred;
        {
            typename TSync::Guard guard(Sync);
            if (Head != nullptr) {
                request = Head;
                Head = request->Next;
                if (Head == nullptr)
                    Tail = nullptr;
            } else if (!Deferred.empty()) {
                deferred = std::move(Deferred.front());
                Deferred.pop_front();
            } else if (!(deferred = TakeDueTimed())) {
                return false;
            }
            Pending.store(Head != nullptr || !Deferred.empty(), std::memory_order_relaxed);
        }
        if (deferred) {
            deferred();
            return true;
        }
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
            request->Done.store(true, std::memory_order_release);
        }
        Sync.NotifyWorkers();
        if (mainFailure)
            std::rethrow_exception(mainFailure);
        return true;
    }

    const std::thread::id MainId;
    Request* Head = nullptr;  // requests in the order they came
    Request* Tail = nullptr;
    std::deque<std::function<void()>> Deferred;  // steps nobody waits for
    std::vector<TTimed> Timed;  // steps due later; main thread only
    std::atomic<bool> Pending{false};  // a step is queued; read without the lock while watching
    bool MainWaiting = false;   // the main thread sleeps on its condition, in Check or between steps in Woken
    bool MainServing = false;   // the main thread runs steps and watches for more (TServing)
    bool WakePosted = false;    // a wake-up is on its way to the message loop
    TWatch MainWatch;
    TWatch WorkerWatch;
};
