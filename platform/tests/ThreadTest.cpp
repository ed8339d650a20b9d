#include "platform/Thread.h"

#include "platform/tests/support/PumpUntil.h"

#include <gtest/gtest.h>

#include <stdexcept>

#ifdef _WIN32
#include <windows.h>
#else
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace {

class TTestThread : public TThread {
public:
    explicit TTestThread(std::function<void(TTestThread&)> body) : Body(std::move(body)) {}
    using TThread::Synchronize;

protected:
    void Execute() override { Body(*this); }

private:
    std::function<void(TTestThread&)> Body;
};

// Pumps main-thread calls until every thread object has freed itself.
void PumpUntilFreed()
{
    ASSERT_TRUE(PumpUntil([] { return TThread::InstanceCount() == 0; }));
}

TEST(ThreadTest, TerminationStepRunsOnTheMainThreadThenTheThreadFreesItself)
{
    int handedOver = 0;
    bool terminated = false;
    auto thread = std::make_unique<TTestThread>([&](TTestThread& self) { self.Synchronize([&] { ++handedOver; }); });
    thread->OnTerminate = [&](TThread& sender) {
        EXPECT_EQ(handedOver, 1);
        EXPECT_FALSE(sender.FatalException());
        EXPECT_EQ(TThread::InstanceCount(), 1);
        terminated = true;
    };
    EXPECT_EQ(TThread::InstanceCount(), 1);
    TThread::Start(std::move(thread));
    PumpUntilFreed();
    EXPECT_TRUE(terminated);
}

TEST(ThreadTest, UncaughtFailureStillEndsInTheTerminationStep)
{
    std::exception_ptr failure;
    auto thread = std::make_unique<TTestThread>([](TTestThread&) { throw std::runtime_error("body failed"); });
    thread->OnTerminate = [&](TThread& sender) { failure = sender.FatalException(); };
    TThread::Start(std::move(thread));
    PumpUntilFreed();
    ASSERT_TRUE(failure);
    EXPECT_THROW(std::rethrow_exception(failure), std::runtime_error);
}

TEST(ThreadTest, BodySeesTheStopRequest)
{
    bool sawStop = false;
    auto thread = std::make_unique<TTestThread>([&](TTestThread& self) {
        while (!self.Terminated())
            std::this_thread::yield();
        self.Synchronize([&] { sawStop = true; });
    });
    TThread& running = *thread;
    TThread::Start(std::move(thread));
    // The thread is alive until its termination step, which needs this thread.
    running.Terminate();
    PumpUntilFreed();
    EXPECT_TRUE(sawStop);
}

TEST(ThreadTest, RunsAtItsPriority)
{
#ifdef _WIN32
    const struct {
        TThreadPriority Level;
        int Os;
    } levels[] = {{tpIdle, THREAD_PRIORITY_IDLE},          {tpLowest, THREAD_PRIORITY_LOWEST},
                  {tpLower, THREAD_PRIORITY_BELOW_NORMAL}, {tpNormal, THREAD_PRIORITY_NORMAL},
                  {tpHigher, THREAD_PRIORITY_ABOVE_NORMAL}, {tpHighest, THREAD_PRIORITY_HIGHEST},
                  {tpTimeCritical, THREAD_PRIORITY_TIME_CRITICAL}};
    for (const auto& level : levels) {
        int seen = -100;
        auto thread = std::make_unique<TTestThread>([&](TTestThread& self) {
            const int priority = GetThreadPriority(GetCurrentThread());
            self.Synchronize([&] { seen = priority; });
        });
        thread->SetPriority(level.Level);
        EXPECT_EQ(thread->Priority(), level.Level);
        TThread::Start(std::move(thread));
        PumpUntilFreed();
        EXPECT_EQ(seen, level.Os) << level.Level;
    }
#else
    // Linux lets a user process only lower a thread's priority: the levels
    // from tpNormal up keep the process's own.
    const int own = getpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)));
    const struct {
        TThreadPriority Level;
        int Policy;
        int Nice;
    } levels[] = {{tpIdle, SCHED_IDLE, own},   {tpLowest, SCHED_OTHER, 10},       {tpLower, SCHED_OTHER, 5},
                  {tpNormal, SCHED_OTHER, own}, {tpTimeCritical, SCHED_OTHER, own}};
    for (const auto& level : levels) {
        int policy = -1;
        int nice = -100;
        auto thread = std::make_unique<TTestThread>([&](TTestThread& self) {
            const int runsUnder = sched_getscheduler(0);
            const int runsAt = getpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)));
            self.Synchronize([&] {
                policy = runsUnder;
                nice = runsAt;
            });
        });
        thread->SetPriority(level.Level);
        EXPECT_EQ(thread->Priority(), level.Level);
        TThread::Start(std::move(thread));
        PumpUntilFreed();
        EXPECT_EQ(policy, level.Policy) << level.Level;
        EXPECT_EQ(nice, level.Nice) << level.Level;
    }
#endif
}

}  // namespace
