#include "platform/MainThreadQueue.h"
#include "platform/portable/ConditionSync.h"

#include <new>

namespace {

// Lives to the end of the process, never destroyed: a worker may still wait
// in it while the program's static objects are torn down at exit.
TMainThreadQueue<TConditionSync>& Queue()
{
    alignas(TMainThreadQueue<TConditionSync>) static unsigned char storage[sizeof(TMainThreadQueue<TConditionSync>)];
    static auto* const queue = ::new (storage) TMainThreadQueue<TConditionSync>;
    return *queue;
}

}  // namespace

void InitMainThread() { Queue(); }

void RunOnMainThread(const std::function<void()>& step, TStepFailure failure) { Queue().Run(step, failure); }

void RunLater(std::function<void()> step) { Queue().Later(std::move(step)); }

void RunAfter(int delayMs, std::function<void()> step) { Queue().After(delayMs, std::move(step)); }

bool CheckSynchronize(int timeoutMs) { return Queue().Check(timeoutMs); }

// There is no message loop here, so every step runs from CheckSynchronize.
void SetMainThreadFailureHandler(std::function<void(std::exception_ptr)>) {}
