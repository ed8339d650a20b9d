#include "platform/MainThread.h"

#include "platform/Exception.h"
#include "platform/MainThreadQueue.h"
#include "platform/portable/ConditionSync.h"
#include "platform/tests/support/PumpUntil.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#ifdef _WIN32
#include "platform/win32/KernelSync.h"

#include <windows.h>
#endif

namespace {

// Pumps main-thread calls until the worker has ended.
void PumpUntilDone(std::thread& worker, const std::atomic<bool>& done)
{
    PumpUntil([&] { return done.load(); });
    worker.join();
}

TEST(MainThreadTest, StepsRunOnTheMainThreadInOrder)
{
    InitMainThread();
    const std::thread::id main = std::this_thread::get_id();
    std::vector<int> order;  // touched only inside steps, so on the main thread
    std::atomic<bool> done{false};
    std::thread worker([&] {
        for (int i = 0; i < 2000; ++i)
            RunOnMainThread([&, i] {
                EXPECT_EQ(std::this_thread::get_id(), main);
                order.push_back(i);
            });
        done = true;
    });
    PumpUntilDone(worker, done);
    ASSERT_EQ(order.size(), 2000u);
    for (int i = 0; i < 2000; ++i)
        ASSERT_EQ(order[static_cast<std::size_t>(i)], i);
}

TEST(MainThreadTest, FailureGoesBackToTheWorker)
{
    InitMainThread();
    std::atomic<bool> done{false};
    std::string caught;
    std::thread worker([&] {
        try {
            RunOnMainThread([] { throw Exception("step failed"); });
        } catch (const Exception& e) {
            caught = e.what();
        }
        done = true;
    });
    PumpUntilDone(worker, done);
    EXPECT_EQ(caught, "step failed");
}

TEST(MainThreadTest, FailureCanStayOnTheMainThread)
{
    InitMainThread();
    std::atomic<bool> done{false};
    std::thread worker([&] {
        RunOnMainThread([] { throw std::runtime_error("for the main thread"); }, TStepFailure::StaysOnMainThread);
        done = true;
    });
    EXPECT_THROW(
        while (!CheckSynchronize(10)) {}, std::runtime_error);
    PumpUntilDone(worker, done);
}

TEST(MainThreadTest, WaitsForAStepUpToTheTimeout)
{
    InitMainThread();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(CheckSynchronize(50));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(40));
    EXPECT_FALSE(CheckSynchronize(0));

    // On the main thread itself a step runs at once.
    bool ran = false;
    RunOnMainThread([&] { ran = true; });
    EXPECT_TRUE(ran);
}

// Steps due later run in the order they fall due, none before its time, and
// a wait for steps ends when the first of them is due.
TEST(MainThreadTest, StepsDueLaterRunWhenDue)
{
    InitMainThread();
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::pair<int, std::chrono::steady_clock::duration>> ran;
    for (int delay : {60, 20, 40})
        RunAfter(delay, [&, delay] { ran.emplace_back(delay, std::chrono::steady_clock::now() - start); });
    EXPECT_FALSE(CheckSynchronize(0));
    CheckSynchronize(5000);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    ASSERT_TRUE(PumpUntil([&] { return ran.size() == 3; }));
    ASSERT_EQ(ran.size(), 3u);
    for (std::size_t i = 0; i < ran.size(); ++i) {
        EXPECT_EQ(ran[i].first, 20 * static_cast<int>(i + 1));
        EXPECT_GE(ran[i].second, std::chrono::milliseconds(ran[i].first));
    }
}

// The queue over a stand-in for a backend with a message loop, which counts
// the wake-up messages the loop would be sent.
struct TCountingSync : TConditionSync {
    void Wake() { ++Wakes; }
    void WakeWhenIdle() { ++Wakes; }

    int Wakes = 0;  // main thread only in these tests
};

// A step that fails in the message loop leaves early; what was queued while
// it ran still gets its wake-up and runs.
TEST(MainThreadQueueTest, StepsQueuedBeforeAFailureStillRun)
{
    TMainThreadQueue<TCountingSync> queue;
    std::vector<std::string> ran;
    queue.Later([&] {
        ran.push_back("failing");
        queue.Later([&] { ran.push_back("queued meanwhile"); });
        throw std::runtime_error("step failed");
    });
    ASSERT_EQ(queue.Sync.Wakes, 1);
    EXPECT_THROW(queue.Woken(), std::runtime_error);
    EXPECT_EQ(queue.Sync.Wakes, 2);
    // One wake-up at a time: a step queued before it arrives needs none.
    queue.Later([&] { ran.push_back("queued later"); });
    EXPECT_EQ(queue.Sync.Wakes, 2);
    queue.Woken();
    EXPECT_EQ(ran, (std::vector<std::string>{"failing", "queued meanwhile", "queued later"}));

    // A failure with nothing queued behind it: the next step wakes the loop.
    queue.Later([] { throw std::runtime_error("step failed"); });
    EXPECT_EQ(queue.Sync.Wakes, 3);
    EXPECT_THROW(queue.Woken(), std::runtime_error);
    EXPECT_EQ(queue.Sync.Wakes, 3);
    queue.Later([] {});
    EXPECT_EQ(queue.Sync.Wakes, 4);
}

// A stand-in whose main thread, once it waits, sees a step arrive from the
// hook, as one from a worker would.
struct TArrivingSync : TCountingSync {
    template <class TReady>
    void WaitMain(Guard& guard, int timeoutMs, TReady ready)
    {
        if (Arrive) {
            guard.unlock();
            std::exchange(Arrive, nullptr)();
            guard.lock();
        }
        TCountingSync::WaitMain(guard, timeoutMs, ready);
    }
    std::function<void()> Arrive;
};

// While the main thread serves in Check it is on watch as in the message
// loop: a step queued meanwhile runs in the same Check and needs no wake-up
// message, and a worker watches for its step instead of going to sleep. Once
// Check has returned, a step needs a wake-up again.
TEST(MainThreadQueueTest, StepsQueuedWhileCheckServesNeedNoWakeUp)
{
    TMainThreadQueue<TArrivingSync> queue;
    std::vector<std::string> ran;
    queue.Sync.Arrive = [&] {
        queue.Later([&] {
            ran.push_back("first");
            queue.Later([&] { ran.push_back("queued by the first"); });
        });
    };
    EXPECT_TRUE(queue.Check(1000));
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "queued by the first"}));
    EXPECT_EQ(queue.Sync.Wakes, 0);

    // Back in its message loop, the main thread needs a wake-up again.
    queue.Later([&] { ran.push_back("after Check"); });
    EXPECT_EQ(queue.Sync.Wakes, 1);
    queue.Woken();
    EXPECT_EQ(ran.back(), "after Check");
}

// Steps that take longer than a watch make both sides skip watching for a
// while and sleep at once; each worker still waits for its own step, and
// the steps still run in the order they came.
template <class TSync>
void CheckOrderAndWaitingOfTwoWorkers(TMainThreadQueue<TSync>& queue)
{
    constexpr int Workers = 2;
    constexpr int Steps = 300;
    std::vector<std::pair<int, int>> ran;  // (worker, step), main thread only
    std::atomic<int> finished{0};
    std::atomic<int> returnedEarly{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < Workers; ++w)
        workers.emplace_back([&, w] {
            for (int i = 0; i < Steps; ++i) {
                bool stepRan = false;
                queue.Run(
                    [&, i] {
                        if (i % 3 == 0)
                            std::this_thread::sleep_for(std::chrono::microseconds(200));
                        ran.emplace_back(w, i);
                        stepRan = true;
                    },
                    TStepFailure::BackToCaller);
                if (!stepRan)
                    ++returnedEarly;
                if (i % 5 == 0)
                    std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
            ++finished;
        });
    while (finished < Workers)
        queue.Check(10);
    for (std::thread& worker : workers)
        worker.join();
    EXPECT_EQ(returnedEarly, 0);
    ASSERT_EQ(ran.size(), static_cast<std::size_t>(Workers * Steps));
    std::vector<int> next(Workers, 0);
    for (const auto& [worker, step] : ran)
        ASSERT_EQ(step, next[static_cast<std::size_t>(worker)]++) << "worker " << worker;
}

TEST(MainThreadQueueTest, SidesThatStopWatchingKeepOrderAndWaitForTheirStep)
{
    TMainThreadQueue<TConditionSync> queue;
    CheckOrderAndWaitingOfTwoWorkers(queue);
}

#ifdef _WIN32
// The lock and conditions of systems without slim locks (Windows XP): a
// critical section and events hand over as the slim calls do.
struct TEventsSync : TKernelSync {
    TEventsSync() : TKernelSync(TKind::Events) {}
    void Wake() {}
};

TEST(MainThreadQueueTest, EventsStandInForSlimLocksWhereTheSystemLacksThem)
{
    TMainThreadQueue<TEventsSync> events;
    ASSERT_FALSE(events.Sync.UsesSlimCalls());
    CheckOrderAndWaitingOfTwoWorkers(events);
    // Where the system has them (Vista on, and Wine), the slim calls are used.
    EXPECT_TRUE(TKernelSync().UsesSlimCalls());
}

// Serves the thread's messages as a program's message loop does, until the
// condition holds or the time is up.
template <class TCondition>
void DispatchMessagesUntil(TCondition condition, std::chrono::seconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition() && std::chrono::steady_clock::now() < deadline) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&message);
    }
}

// A message loop runs the steps too, and hands a failure that stays on the
// main thread to the installed handler instead of letting it escape.
TEST(MainThreadTest, MessageLoopRunsSteps)
{
    InitMainThread();
    std::exception_ptr handled;
    SetMainThreadFailureHandler([&](std::exception_ptr failure) { handled = failure; });
    std::atomic<bool> done{false};
    int steps = 0;
    std::thread worker([&] {
        for (int i = 0; i < 500; ++i)
            RunOnMainThread([&] { ++steps; });
        RunOnMainThread([] { throw Exception("left on the main thread"); }, TStepFailure::StaysOnMainThread);
        done = true;
    });
    DispatchMessagesUntil([&] { return done.load(); }, std::chrono::seconds(30));
    worker.join();
    SetMainThreadFailureHandler(nullptr);
    EXPECT_EQ(steps, 500);
    ASSERT_TRUE(handled);
    EXPECT_THROW(std::rethrow_exception(handled), Exception);
}

// A message loop runs steps due later when their time comes.
TEST(MainThreadTest, MessageLoopRunsStepsDueLater)
{
    InitMainThread();
    const auto start = std::chrono::steady_clock::now();
    std::chrono::steady_clock::duration ranAfter{};
    bool ran = false;
    RunAfter(30, [&] {
        ranAfter = std::chrono::steady_clock::now() - start;
        ran = true;
    });
    DispatchMessagesUntil([&] { return ran; }, std::chrono::seconds(5));
    ASSERT_TRUE(ran);
    EXPECT_GE(ranAfter, std::chrono::milliseconds(30));
}

// After a step failed in the message loop, one queued while it ran still runs
// from the loop alone.
TEST(MainThreadTest, MessageLoopRunsWhatCameBeforeAFailure)
{
    InitMainThread();
    int failures = 0;
    SetMainThreadFailureHandler([&](std::exception_ptr) { ++failures; });
    bool ran = false;
    RunLater([&] {
        RunLater([&] { ran = true; });
        throw Exception("step failed");
    });
    DispatchMessagesUntil([&] { return ran; }, std::chrono::seconds(5));
    SetMainThreadFailureHandler(nullptr);
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(ran);
}
#endif

}  // namespace
