#include "platform/Thread.h"

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <thread>

// Linux lets a user process lower a thread's priority but not raise it, so
// tpIdle becomes SCHED_IDLE, tpLowest and tpLower nice 10 and 5, and the four
// levels from tpNormal up run as ordinary threads. The level is applied when
// the thread starts.
struct TThread::TOsThread {};

void TThread::TOsThreadDeleter::operator()(TOsThread* os) const { std::default_delete<TOsThread>()(os); }

namespace {

void ApplyPriority(TThreadPriority priority)
{
    if (priority == tpIdle) {
        sched_param param{};
        pthread_setschedparam(pthread_self(), SCHED_IDLE, &param);
    } else if (priority == tpLowest || priority == tpLower) {
        setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), priority == tpLowest ? 10 : 5);
    }
}

}  // namespace

void TThread::SetPriority(TThreadPriority priority) { FPriority = priority; }

void TThread::ResumeOsThread()
{
    std::thread([this, priority = FPriority] {
        ApplyPriority(priority);
        ThreadMain(this);
    }).detach();
}
