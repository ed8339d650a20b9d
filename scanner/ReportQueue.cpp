#include "scanner/ReportQueue.h"

#include <iterator>

TReportQueue::TPut TReportQueue::Put(TScanReport&& report)
{
    const std::lock_guard<std::mutex> guard(Lock);
    Waiting.push_back(std::move(report));
    if (Waiting.size() >= Bound) {
        TakeComing = true;
        return TPut::Full;
    }
    if (TakeComing)
        return TPut::Queued;
    TakeComing = true;
    return TPut::Rouse;
}

void TReportQueue::WaitForRoom()
{
    std::unique_lock<std::mutex> guard(Lock);
    WorkerWaits.wait(guard, [this] { return Waiting.size() < Bound; });
}

void TReportQueue::Close()
{
    const std::lock_guard<std::mutex> guard(Lock);
    IsClosed = true;
    TakeComing = true;
}

void TReportQueue::WaitUntilDelivered()
{
    std::unique_lock<std::mutex> guard(Lock);
    WorkerWaits.wait(guard, [this] { return Delivered; });
}

bool TReportQueue::TakeAll(std::deque<TScanReport>& into)
{
    bool closed = false;
    {
        const std::lock_guard<std::mutex> guard(Lock);
        if (Waiting.empty())
            TakeComing = false;
        into.insert(into.end(), std::make_move_iterator(Waiting.begin()), std::make_move_iterator(Waiting.end()));
        Waiting.clear();
        closed = IsClosed;
    }
    WorkerWaits.notify_all();
    return closed;
}

void TReportQueue::MarkDelivered()
{
    {
        const std::lock_guard<std::mutex> guard(Lock);
        Delivered = true;
    }
    WorkerWaits.notify_all();
}
