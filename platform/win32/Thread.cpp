#include "platform/Thread.h"

#include <process.h>
#include <windows.h>

#include <cerrno>
#include <system_error>

struct TThread::TOsThread {
    explicit TOsThread(HANDLE handle) : Handle(handle) {}
    ~TOsThread() { CloseHandle(Handle); }
    TOsThread(const TOsThread&) = delete;
    TOsThread& operator=(const TOsThread&) = delete;
    const HANDLE Handle;
};

namespace {

int OsPriority(TThreadPriority priority)
{
    static constexpr int levels[] = {THREAD_PRIORITY_IDLE,         THREAD_PRIORITY_LOWEST,
                                     THREAD_PRIORITY_BELOW_NORMAL, THREAD_PRIORITY_NORMAL,
                                     THREAD_PRIORITY_ABOVE_NORMAL, THREAD_PRIORITY_HIGHEST,
                                     THREAD_PRIORITY_TIME_CRITICAL};
    return levels[priority];
}

}  // namespace

TThread::TThread()
{
    InitMainThread();
    ++Instances;
}

TThread::~TThread() { --Instances; }

void TThread::SetPriority(TThreadPriority priority)
{
    FPriority = priority;
    if (Os)
        SetThreadPriority(Os->Handle, OsPriority(priority));
}

void TThread::ResumeOsThread()
{
    // _beginthreadex rather than CreateThread, so the C runtime sets up the thread.
    auto proc = [](void* thread) -> unsigned {
        ThreadMain(static_cast<TThread*>(thread));
        return 0;
    };
    const auto handle = _beginthreadex(nullptr, 0, proc, this, CREATE_SUSPENDED, nullptr);
    if (handle == 0)
        throw std::system_error(errno, std::generic_category(), "thread creation");
    Os = std::make_unique<TOsThread>(reinterpret_cast<HANDLE>(handle));
    SetThreadPriority(Os->Handle, OsPriority(FPriority));
    ResumeThread(Os->Handle);
}
