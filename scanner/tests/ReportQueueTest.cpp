#include "scanner/ReportQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

TScanReport Entered(const std::string& folder) { return {.Kind = TScanReport::Entered, .Folder = folder, .Name = {}}; }

// The worker rouses the main thread only for a report that no take is on its
// way for, and at the bound; the reports come out in their order.
TEST(ReportQueueTest, RousesOnlyWhenNoTakeIsComing)
{
    TReportQueue queue(3);
    using TPut = TReportQueue::TPut;
    EXPECT_EQ(queue.Put(Entered("a")), TPut::Rouse);
    EXPECT_EQ(queue.Put(Entered("b")), TPut::Queued);
    std::deque<TScanReport> taken;
    EXPECT_FALSE(queue.TakeAll(taken));
    // The take found reports, so the main thread comes back on its own.
    EXPECT_EQ(queue.Put(Entered("c")), TPut::Queued);
    EXPECT_EQ(queue.Put(Entered("d")), TPut::Queued);
    EXPECT_EQ(queue.Put(Entered("e")), TPut::Full);
    EXPECT_FALSE(queue.TakeAll(taken));
    // A take that found none: the next report rouses again.
    EXPECT_FALSE(queue.TakeAll(taken));
    EXPECT_EQ(queue.Put(Entered("f")), TPut::Rouse);
    queue.Close();
    EXPECT_TRUE(queue.TakeAll(taken));
    std::string order;
    for (const TScanReport& report : taken)
        order += report.Folder;
    EXPECT_EQ(order, "abcdef");
}

// At the bound the worker waits until the main thread has taken what waits,
// and at the end until every report is delivered.
TEST(ReportQueueTest, WorkerWaitsForRoomAndForTheDelivery)
{
    TReportQueue queue(2);
    std::atomic<int> stage{0};
    std::thread worker([&] {
        queue.Put(Entered("a"));
        if (queue.Put(Entered("b")) == TReportQueue::TPut::Full)
            queue.WaitForRoom();
        stage = 1;
        queue.Close();
        queue.WaitUntilDelivered();
        stage = 2;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(stage.load(), 0);
    std::deque<TScanReport> taken;
    queue.TakeAll(taken);
    while (stage.load() < 1)
        std::this_thread::yield();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(stage.load(), 1);
    while (!queue.TakeAll(taken))
        std::this_thread::yield();
    queue.MarkDelivered();
    worker.join();
    EXPECT_EQ(stage.load(), 2);
    EXPECT_EQ(taken.size(), 2u);
}

}  // namespace
