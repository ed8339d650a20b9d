#include "platform/Application.h"

#include "platform/Controls.h"
#include "platform/MainThread.h"
#include "platform/win32/MainThreadLoop.h"
#include "platform/win32/SystemError.h"
#include "platform/win32/UniqueHandle.h"
#include "platform/win32/Window.h"

#include <chrono>
#include <thread>

// A named mutex in the session's own namespace ("Local\"): a second copy
// started by the same user finds it; other users' sessions have their own.
struct TApplication::TInstanceLock {
    TUniqueHandle Mutex;
};

TApplication::TApplication() = default;

TApplication::~TApplication() = default;

bool TApplication::ActivateRunningCopy(const std::string& name, const std::string& formClass)
{
    TUniqueHandle mutex(CreateMutexA(nullptr, FALSE, ("Local\\" + name).c_str()));
    if (!mutex)
        return false;  // nothing to share the name with: run
    if (GetLastError() != ERROR_ALREADY_EXISTS) {
        InstanceLock = std::make_unique<TInstanceLock>(TInstanceLock{std::move(mutex)});
        return false;
    }
    // The other copy makes its window first thing, but may have only just started.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    HWND window = FindWindowA(formClass.c_str(), nullptr);
    while (window == nullptr && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        window = FindWindowA(formClass.c_str(), nullptr);
    }
    if (window != nullptr) {
        if (IsIconic(window))
            ShowWindow(window, SW_RESTORE);
        SetForegroundWindow(window);
    }
    return true;
}

void TApplication::Initialize()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    Title = TitleFromFileName(path);
    // The folder chooser is a shell dialog and needs COM on this thread for
    // as long as the window may open it, so to the end of the program.
    static const TComScope com(COINIT_APARTMENTTHREADED);
    if (FAILED(com.Status()))
        throw SystemError("Unable to start COM", static_cast<DWORD>(com.Status()));
    InitMainThread();
    SetMainThreadFailureHandler([this](std::exception_ptr failure) { HandleException(failure); });
}

void TApplication::Run(TForm& mainForm)
{
    MainForm = &mainForm;
    mainForm.Show();
    MSG message;
    for (;;) {
        if (!PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (ResumeMainThreadCalls())
                continue;
            if (GetMessageA(&message, nullptr, 0, 0) <= 0)
                break;
        } else if (message.message == WM_QUIT) {
            break;
        }
        // Tab and the arrow keys move between the form's controls.
        const HWND form = WindowOf(mainForm);
        if (form != nullptr && IsDialogMessageA(form, &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    MainForm = nullptr;
}
