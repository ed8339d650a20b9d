#pragma once

#include "scanner/ScannerTypes.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>

// One thing a walk tells, made on the worker.
struct TScanReport {
    enum TKind : std::uint8_t { Entered, Found, Skipped };
    TKind Kind = Entered;
    TSkipReason Reason = srUnnameable;  // of a folder skipped
    // Of an entry found: its attributes, size and last-write time as the
    // system lists them, and what the examiner told.
    std::int32_t Attributes = 0;
    std::uint32_t Size = 0;
    std::uint64_t LastWriteTime = 0;
    std::uint32_t Examined = 0;
    std::string Folder;  // the folder entered or skipped, or the one holding the entry
    std::string Name;    // the entry's name
};

// The reports of one walk on their way from the worker to the main thread:
// with the stop flag, the only state the two threads share. The worker
// queues each report and walks on; the main thread takes all that wait at
// once. The worker rouses the main thread only for a report that finds no
// taker on its way (the main thread's last take found none), when the bound
// is reached, and at the end: while reports keep coming the main thread
// comes back for them on its own.
class TReportQueue {
public:
    explicit TReportQueue(std::size_t bound) : Bound(bound) {}
    TReportQueue(const TReportQueue&) = delete;
    TReportQueue& operator=(const TReportQueue&) = delete;

    enum class TPut {
        Queued,  // a take is on its way
        Rouse,   // the main thread is to be roused to take it
        Full,    // the same, and the worker is to wait for room
    };
    // Worker.
    TPut Put(TScanReport&& report);
    // Worker: waits until the main thread has taken what waits.
    void WaitForRoom();
    // Worker: the walk has ended and reported all it will; the main thread
    // is to be roused to take the rest.
    void Close();
    // Worker: waits until the main thread has handled or dropped every report.
    void WaitUntilDelivered();

    // Main thread: appends every waiting report to into. When none waited,
    // the next report rouses the main thread. True once the worker has
    // closed the queue: nothing more will come.
    bool TakeAll(std::deque<TScanReport>& into);
    // Main thread: every report of a closed queue is handled or dropped.
    void MarkDelivered();

private:
    const std::size_t Bound;
    std::mutex Lock;
    std::condition_variable WorkerWaits;  // for room, or for the end of the delivery
    std::deque<TScanReport> Waiting;
    bool TakeComing = false;  // the main thread comes back for what waits
    bool IsClosed = false;
    bool Delivered = false;
};
