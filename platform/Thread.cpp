#include "platform/Thread.h"

TThread::TThread()
{
    InitMainThread();
    ++Instances;
}

TThread::~TThread() { --Instances; }

void TThread::Start(std::unique_ptr<TThread> thread)
{
    TThread& started = *thread;
    started.Self = std::move(thread);
    try {
        started.ResumeOsThread();
    } catch (...) {
        const std::unique_ptr<TThread> owner = std::move(started.Self);
        throw;
    }
}

void TThread::ThreadMain(TThread* thread)
{
    try {
        thread->Execute();
    } catch (...) {
        thread->FFatalException = std::current_exception();
    }
    // The termination step frees the object on the main thread; nothing after
    // it may touch the object.
    RunOnMainThread(
        [thread] {
            const std::unique_ptr<TThread> owner = std::move(thread->Self);
            // Run from a copy of its own: the handler may clear OnTerminate,
            // for instance by destroying the object that cuts the thread off.
            std::function<void(TThread&)> onTerminate;
            onTerminate.swap(thread->OnTerminate);
            if (onTerminate)
                onTerminate(*thread);
        },
        TStepFailure::StaysOnMainThread);
}
