#pragma once

#include <exception>
#include <functional>

// Main-thread calls. A worker thread hands a step to the main thread and
// blocks until it has run; a failure raised by the step is raised again in
// the worker. The main thread runs such steps one at a time, only while it
// waits for events: in the message loop and modal boxes (Windows), or in
// CheckSynchronize. The main thread is the one that first uses these calls
// or creates a thread.

// Where a failure raised by a step goes.
enum class TStepFailure {
    BackToCaller,       // raised again in the thread that handed the step over
    StaysOnMainThread,  // raised on the main thread, from whatever ran the step
};

// Runs the step on the main thread and waits for it. Called on the main
// thread itself, it runs the step at once.
void RunOnMainThread(const std::function<void()>& step, TStepFailure failure = TStepFailure::BackToCaller);

// Queues a step for the main thread and returns at once; from the main thread
// itself, the step runs once the current one has returned. Its failure stays
// on the main thread.
void RunLater(std::function<void()> step);

// Main thread only: queues a step to run once delayMs have passed (on
// Windows at least the system's timer tick, 10 ms), after the steps queued
// by then. Its failure stays on the main thread.
void RunAfter(int delayMs, std::function<void()> step);

// Runs the pending steps, waiting up to timeoutMs for one to arrive; true when
// it ran any. For code without a message loop. Only on the main thread.
// A step's failure that stays on the main thread is raised from here.
bool CheckSynchronize(int timeoutMs = 0);

// Makes the calling thread the main thread, once, before any worker starts.
void InitMainThread();

// Receives failures that stay on the main thread when the message loop, not
// CheckSynchronize, ran the step. Until one is installed they are dropped.
void SetMainThreadFailureHandler(std::function<void(std::exception_ptr)> handler);
