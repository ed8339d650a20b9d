#pragma once

#include "platform/MainThread.h"

#include <atomic>
#include <exception>
#include <functional>
#include <memory>

// The seven scheduling levels of a thread, lowest first.
enum TThreadPriority { tpIdle, tpLowest, tpLower, tpNormal, tpHigher, tpHighest, tpTimeCritical };

// A worker thread. It is created suspended; Start resumes it and hands it
// ownership of itself. When Execute has ended, however it ended, OnTerminate
// runs on the main thread and then the object frees itself there. The stop
// flag is the only state that other threads may touch while it runs.
class TThread {
public:
    TThread();
    virtual ~TThread();
    TThread(const TThread&) = delete;
    TThread& operator=(const TThread&) = delete;

    // Resumes a suspended thread, which from then on owns itself.
    static void Start(std::unique_ptr<TThread> thread);

    // Asks the body to stop by setting the stop flag; does not wait.
    void Terminate() { StopFlag.store(true, std::memory_order_relaxed); }
    bool Terminated() const { return StopFlag.load(std::memory_order_relaxed); }

    void SetPriority(TThreadPriority priority);
    TThreadPriority Priority() const { return FPriority; }

    // Runs on the main thread after the body; a failure it raises stays on the
    // main thread.
    std::function<void(TThread& sender)> OnTerminate;

    // A failure that ended the body; readable in OnTerminate.
    std::exception_ptr FatalException() const { return FFatalException; }

    // Thread objects alive now. Main thread only.
    static int InstanceCount() { return Instances; }

protected:
    virtual void Execute() = 0;

    // Runs the step on the main thread and waits; its failure is raised here.
    static void Synchronize(const std::function<void()>& step) { RunOnMainThread(step); }

private:
    struct TOsThread;  // the backend's hold on the running thread
    struct TOsThreadDeleter {
        void operator()(TOsThread* os) const;
    };

    void ResumeOsThread();
    static void ThreadMain(TThread* thread);

    static inline int Instances = 0;

    std::atomic<bool> StopFlag{false};
    TThreadPriority FPriority = tpNormal;
    std::exception_ptr FFatalException;
    std::unique_ptr<TThread> Self;
    std::unique_ptr<TOsThread, TOsThreadDeleter> Os;
};
