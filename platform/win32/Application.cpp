#include "platform/Application.h"

#include "platform/Controls.h"
#include "platform/MainThread.h"
#include "platform/win32/MainThreadLoop.h"
#include "platform/win32/SystemError.h"
#include "platform/win32/UniqueHandle.h"
#include "platform/win32/WideCase.h"
#include "platform/win32/Window.h"

#include <algorithm>
#include <chrono>
#include <iterator>
#include <thread>

// A named mutex in the session's own namespace ("Local\"): a second copy
// started by the same user finds it; other users' sessions have their own.
// Beside it the first copy publishes its process id: its form's class is
// also the main form's class of most programs made with the same class
// library, so the window to bring forward is found by its process.
struct TApplication::TInstanceLock {
    TUniqueHandle Mutex;
    TUniqueHandle Published;  // the process id and subject, shared
};

TApplication::TApplication() = default;

TApplication::~TApplication() = default;

namespace {

std::string PublishedName(const std::string& name) { return "Local\\" + name + ".ProcessId"; }

// What the first copy publishes: its process id, and what it works on. A
// copy of an earlier release publishes its process id alone, in a mapping
// of that size. Wine 8 maps a view of the whole page all the same, the rest
// zero, which would read as the subject ""; a system that refuses the
// larger view leaves the process id alone to read. The mark, which no
// earlier release writes, tells a subject published.
struct TPublished {
    DWORD ProcessId;
    DWORD SubjectLength;
    WCHAR Subject[256];
    DWORD Mark;
};
constexpr DWORD SubjectMark = 0x4A425553;  // "SUBJ"

TUniqueHandle Publish(const std::string& name, const std::u16string& subject)
{
    TUniqueHandle shared(CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(TPublished),
                                            PublishedName(name).c_str()));
    const TUniqueView view(shared ? MapViewOfFile(shared.get(), FILE_MAP_WRITE, 0, 0, sizeof(TPublished)) : nullptr);
    if (view) {
        auto* published = static_cast<volatile TPublished*>(view.get());
        const std::size_t length = std::min(subject.size(), std::size(published->Subject));
        for (std::size_t i = 0; i < length; ++i)
            published->Subject[i] = static_cast<WCHAR>(subject[i]);
        published->SubjectLength = static_cast<DWORD>(length);
        published->Mark = SubjectMark;
        // Last: a reader takes a process id as the sign that the rest is there.
        published->ProcessId = GetCurrentProcessId();
    }
    return shared;
}

// What the first copy published; a process id of 0 while there is nothing
// yet. The subject of a copy of an earlier release is unknown.
TPublished Published(const std::string& name, bool& subjectKnown)
{
    TPublished published{};
    subjectKnown = false;
    const TUniqueHandle shared(OpenFileMappingA(FILE_MAP_READ, FALSE, PublishedName(name).c_str()));
    if (!shared)
        return published;
    if (const TUniqueView view(MapViewOfFile(shared.get(), FILE_MAP_READ, 0, 0, sizeof(TPublished))); view) {
        published = *static_cast<const TPublished*>(view.get());
        subjectKnown = published.Mark == SubjectMark;
    } else if (const TUniqueView idOnly(MapViewOfFile(shared.get(), FILE_MAP_READ, 0, 0, sizeof(DWORD))); idOnly) {
        published.ProcessId = *static_cast<const DWORD*>(idOnly.get());
    }
    published.SubjectLength = std::min<DWORD>(published.SubjectLength, std::size(published.Subject));
    return published;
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

TApplication::TOtherCopy TApplication::ActivateRunningCopy(const std::string& name, const std::string& formClass,
                                                           const std::u16string& subject, std::u16string& otherSubject)
{
    TUniqueHandle mutex(CreateMutexA(nullptr, FALSE, ("Local\\" + name).c_str()));
    if (!mutex)
        return TOtherCopy::None;  // nothing to share the name with: run
    if (GetLastError() != ERROR_ALREADY_EXISTS) {
        InstanceLock = std::make_unique<TInstanceLock>(TInstanceLock{std::move(mutex), Publish(name, subject)});
        return TOtherCopy::None;
    }
    // The other copy makes its window first thing, but may have only just started.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    HWND window = nullptr;
    TPublished first{};
    bool subjectKnown = false;
    for (;;) {
        first = Published(name, subjectKnown);
        if (first.ProcessId != 0)
            window = ProcessWindow(first.ProcessId, formClass);
        if (window != nullptr || std::chrono::steady_clock::now() >= deadline)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (first.ProcessId != 0 && subjectKnown) {
        const std::wstring theirs(first.Subject, first.Subject + first.SubjectLength);
        // Letter case aside, as the registry names keys.
        if (!SameIgnoringCase(theirs, std::wstring(subject.begin(), subject.end()))) {
            otherSubject.assign(theirs.begin(), theirs.end());
            return TOtherCopy::OnOtherSubject;
        }
    } else if (!subject.empty()) {
        // Brought forward, it might be on another subject still.
        return TOtherCopy::OnUnknownSubject;
    }
    if (window != nullptr) {
        if (IsIconic(window))
            ShowWindow(window, SW_RESTORE);
        SetForegroundWindow(window);
    }
    return TOtherCopy::Activated;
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
