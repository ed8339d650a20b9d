#include "platform/win32/MainThreadLoop.h"

#include "platform/MainThreadQueue.h"
#include "platform/win32/KernelSync.h"
#include "platform/win32/SystemError.h"
#include "platform/win32/UniqueHandle.h"

#include <new>
#include <utility>

// The lock and conditions are the system's (TKernelSync). An idle message
// loop is roused by a message posted to a message-only window of the main
// thread, at most one at a time, or, once input and painting are done, by the
// program's own loop (ResumeMainThreadCalls) or else a timer of that window.
// Steps due later come with another timer of that window, set for the
// earliest.
namespace {

constexpr UINT WakeMessage = WM_APP + 1;
constexpr UINT_PTR IdleTimer = 1;
constexpr UINT_PTR TimedStepTimer = 2;

LRESULT CALLBACK WakeWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

struct Win32Sync : TKernelSync {
    Win32Sync()
    {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = WakeWindowProc;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "QuillmereMainThreadCalls";
        // Without the window a wake-up would go to the worker's own queue and
        // the main thread would never run the step.
        if (RegisterClassA(&windowClass) == 0) {
            const DWORD error = GetLastError();
            if (error != ERROR_CLASS_ALREADY_EXISTS)
                throw SystemError("Unable to register the window class for main-thread calls", error);
        }
        Window.reset(CreateWindowExA(0, windowClass.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                     windowClass.hInstance, nullptr));
        if (!Window) {
            const DWORD error = GetLastError();
            throw SystemError("Unable to create the window for main-thread calls", error);
        }
    }
    Win32Sync(const Win32Sync&) = delete;
    Win32Sync& operator=(const Win32Sync&) = delete;

    void Wake() { PostMessageA(Window.get(), WakeMessage, 0, 0); }
    // When input, painting or a due timer (a list box's redraw) waits, a
    // timer: WM_TIMER comes only once they are done. Otherwise the loop may
    // go on at once.
    void WakeWhenIdle()
    {
        if (HIWORD(GetQueueStatus(QS_INPUT | QS_PAINT | QS_TIMER)) != 0) {
            ResumeWhenIdle = true;
            SetTimer(Window.get(), IdleTimer, USER_TIMER_MINIMUM, nullptr);
        } else {
            Wake();
        }
    }
    // The idle timer is set; the program's message loop may resume before it
    // comes. Main thread only.
    bool ResumeWhenIdle = false;
    // The timer of the steps due later is set. Main thread only.
    bool TimedStepTimerSet = false;

    TUniqueWindow Window;
};

// Lives to the end of the process, never destroyed: a worker may still wait
// in it while the program's static objects are torn down at exit.
TMainThreadQueue<Win32Sync>& Queue()
{
    alignas(TMainThreadQueue<Win32Sync>) static unsigned char storage[sizeof(TMainThreadQueue<Win32Sync>)];
    static auto* const queue = ::new (storage) TMainThreadQueue<Win32Sync>;
    return *queue;
}

std::function<void(std::exception_ptr)>& FailureHandler()
{
    static std::function<void(std::exception_ptr)> handler;
    return handler;
}

// Sets the timer of the steps due later for the earliest of them, or stops
// it. Every wake-up comes here, most with no step due later: then nothing
// is asked of the system.
void SetTimedStepTimer()
{
    Win32Sync& sync = Queue().Sync;
    if (const int due = Queue().NextTimedMs(); due >= 0)
        sync.TimedStepTimerSet = SetTimer(sync.Window.get(), TimedStepTimer, static_cast<UINT>(due), nullptr) != 0;
    else if (std::exchange(sync.TimedStepTimerSet, false))
        KillTimer(sync.Window.get(), TimedStepTimer);
}

// Runs the steps the wake-up or a timer came for. Nothing may escape
// through a window procedure or the message loop.
void ServeWoken()
{
    Win32Sync& sync = Queue().Sync;
    if (std::exchange(sync.ResumeWhenIdle, false))
        KillTimer(sync.Window.get(), IdleTimer);
    try {
        Queue().Woken();
    } catch (...) {
        if (FailureHandler())
            FailureHandler()(std::current_exception());
    }
    SetTimedStepTimer();
}

LRESULT CALLBACK WakeWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WakeMessage && !(message == WM_TIMER && (wParam == IdleTimer || wParam == TimedStepTimer)))
        return DefWindowProcA(window, message, wParam, lParam);
    ServeWoken();
    return 0;
}

}  // namespace

void InitMainThread() { Queue(); }

void RunOnMainThread(const std::function<void()>& step, TStepFailure failure) { Queue().Run(step, failure); }

void RunLater(std::function<void()> step) { Queue().Later(std::move(step)); }

void RunAfter(int delayMs, std::function<void()> step)
{
    Queue().After(delayMs, std::move(step));
    SetTimedStepTimer();
}

bool CheckSynchronize(int timeoutMs)
{
    // Also when a step's failure leaves early.
    struct Reset {
        ~Reset() { SetTimedStepTimer(); }
    } reset;
    return Queue().Check(timeoutMs);
}

bool ResumeMainThreadCalls()
{
    if (!Queue().Sync.ResumeWhenIdle)
        return false;
    ServeWoken();
    return true;
}

void SetMainThreadFailureHandler(std::function<void(std::exception_ptr)> handler)
{
    FailureHandler() = std::move(handler);
}
