#include "platform/MainThread.h"

#include "platform/Exception.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

// Pumps main-thread calls until the worker has ended.
void PumpUntilDone(std::thread& worker, const std::atomic<bool>& done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done && std::chrono::steady_clock::now() < deadline)
        CheckSynchronize(10);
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

#ifdef _WIN32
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
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done && std::chrono::steady_clock::now() < deadline) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&message);
    }
    worker.join();
    SetMainThreadFailureHandler(nullptr);
    EXPECT_EQ(steps, 500);
    ASSERT_TRUE(handled);
    EXPECT_THROW(std::rethrow_exception(handled), Exception);
}
#endif

}  // namespace
