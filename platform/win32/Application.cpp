#include "platform/Application.h"

#include "platform/Controls.h"
#include "platform/MainThread.h"
#include "platform/win32/Window.h"

void TApplication::Initialize()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    Title = TitleFromFileName(path);
    // The folder chooser is a shell dialog and needs COM on this thread.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    InitMainThread();
    SetMainThreadFailureHandler([this](std::exception_ptr failure) { HandleException(failure); });
}

void TApplication::Run(TForm& mainForm)
{
    MainForm = &mainForm;
    mainForm.Show();
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        // Tab and the arrow keys move between the form's controls.
        const HWND form = WindowOf(mainForm);
        if (form != nullptr && IsDialogMessageA(form, &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    MainForm = nullptr;
}
