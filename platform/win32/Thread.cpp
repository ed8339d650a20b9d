#include "platform/Thread.h"

#include "platform/win32/UniqueHandle.h"

#include <process.h>

#include <cerrno>
#include <system_error>

struct TThread::TOsThread {
    TUniqueHandle Handle;
};

void TThread::TOsThreadDeleter::operator()(TOsThread* os) const { std::default_delete<TOsThread>()(os); }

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

void TThread::SetPriority(TThreadPriority priority)
{
    FPriority = priority;
    if (Os)
        SetThreadPriority(Os->Handle.get(), OsPriority(priority));
}

void TThread::ResumeOsThread()
{
    // _beginthreadex rather than CreateThread, so the C runtime sets up the thread.
    auto proc = [](void* thread) __stdcall -> unsigned {
        ThreadMain(static_cast<TThread*>(thread));
        return 0;
    };
    const auto handle = _beginthreadex(nullptr, 0, proc, this, CREATE_SUSPENDED, nullptr);
    if (handle == 0)
        throw std::system_error(errno, std::generic_category(), "thread creation");
    Os.reset(new TOsThread{TUniqueHandle(reinterpret_cast<HANDLE>(handle))});
    SetThreadPriority(Os->Handle.get(), OsPriority(FPriority));
    ResumeThread(Os->Handle.get());
}
