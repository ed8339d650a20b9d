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
// Beside it the first copy publishes its process id: its form's class is
// also the main form's class of most programs made with the same class
// library, so the window to bring forward is found by its process.
struct TApplication::TInstanceLock {
    TUniqueHandle Mutex;
    TUniqueHandle ProcessId;  // a shared DWORD
};

TApplication::TApplication() = default;

TApplication::~TApplication() = default;

namespace {

using TUniqueView = TUniqueAny<UniqueHandleKinds::NullInvalid<LPVOID, UnmapViewOfFile>>;

std::string ProcessIdName(const std::string& name) { return "Local\\" + name + ".ProcessId"; }

TUniqueHandle PublishProcessId(const std::string& name)
{
    TUniqueHandle shared(
        CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(DWORD), ProcessIdName(name).c_str()));
    const TUniqueView view(shared ? MapViewOfFile(shared.get(), FILE_MAP_WRITE, 0, 0, sizeof(DWORD)) : nullptr);
    if (view)
        *static_cast<volatile DWORD*>(view.get()) = GetCurrentProcessId();
    return shared;
}

// The process id the first copy published; 0 while there is none yet.
DWORD PublishedProcessId(const std::string& name)
{
    const TUniqueHandle shared(OpenFileMappingA(FILE_MAP_READ, FALSE, ProcessIdName(name).c_str()));
    const TUniqueView view(shared ? MapViewOfFile(shared.get(), FILE_MAP_READ, 0, 0, sizeof(DWORD)) : nullptr);
    return view ? *static_cast<const volatile DWORD*>(view.get()) : 0;
}

// The process's top-level window of that class; null when it has none.
HWND ProcessWindow(DWORD processId, const std::string& windowClass)
{
    struct TSearch {
        DWORD ProcessId;
        const std::string& Class;
        HWND Found;
    } search{processId, windowClass, nullptr};
    EnumWindows(
        [](HWND window, LPARAM parameter) WINAPI -> BOOL {
            auto& s = *reinterpret_cast<TSearch*>(parameter);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            char name[256] = {};
            if (owner != s.ProcessId || GetClassNameA(window, name, sizeof name) == 0 ||
                lstrcmpiA(name, s.Class.c_str()) != 0)
                return TRUE;
            s.Found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.Found;
}

}  // namespace

bool TApplication::ActivateRunningCopy(const std::string& name, const std::string& formClass)
{
    TUniqueHandle mutex(CreateMutexA(nullptr, FALSE, ("Local\\" + name).c_str()));
    if (!mutex)
        return false;  // nothing to share the name with: run
    if (GetLastError() != ERROR_ALREADY_EXISTS) {
        InstanceLock = std::make_unique<TInstanceLock>(TInstanceLock{std::move(mutex), PublishProcessId(name)});
        return false;
    }
    // The other copy makes its window first thing, but may have only just started.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    HWND window = nullptr;
    for (;;) {
        if (const DWORD first = PublishedProcessId(name); first != 0)
            window = ProcessWindow(first, formClass);
        if (window != nullptr || std::chrono::steady_clock::now() >= deadline)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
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
