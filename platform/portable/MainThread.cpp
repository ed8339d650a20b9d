#include "platform/MainThreadQueue.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <new>

namespace {

// Without a message loop the main thread takes its calls in CheckSynchronize only.
struct PortableSync {
    struct Guard : std::unique_lock<std::mutex> {
        explicit Guard(PortableSync& sync) : std::unique_lock<std::mutex>(sync.Mutex) {}
    };

    template <class TReady>
    void WaitMain(Guard& guard, int timeoutMs, TReady ready)
    {
        Main.wait_for(guard, std::chrono::milliseconds(timeoutMs), ready);
    }
    void WaitWorker(Guard& guard) { Worker.wait(guard); }
    void NotifyMain() { Main.notify_one(); }
    void NotifyWorkers() { Worker.notify_all(); }
    void Wake() {}

    std::mutex Mutex;
    std::condition_variable Main;
    std::condition_variable Worker;
};

// Lives to the end of the process, never destroyed: a worker may still wait
// in it while the program's static objects are torn down at exit.
TMainThreadQueue<PortableSync>& Queue()
{
    alignas(TMainThreadQueue<PortableSync>) static unsigned char storage[sizeof(TMainThreadQueue<PortableSync>)];
    static auto* const queue = ::new (storage) TMainThreadQueue<PortableSync>;
    return *queue;
}

}  // namespace

void InitMainThread() { Queue(); }

void RunOnMainThread(const std::function<void()>& step, TStepFailure failure) { Queue().Run(step, failure); }

void RunLater(std::function<void()> step) { Queue().Later(std::move(step)); }

bool CheckSynchronize(int timeoutMs) { return Queue().Check(timeoutMs); }

// There is no message loop here, so every step runs from CheckSynchronize.
void SetMainThreadFailureHandler(std::function<void(std::exception_ptr)>) {}
