#include "platform/Application.h"
#include "platform/Dialogs.h"

#include <windows.h>

namespace {

// Without an owner the box is centred on the screen; task-modal, it disables
// the program's other windows while it is open. Its own message loop runs the
// main-thread calls.
void Show(const std::string& text, const std::string& title, UINT icon)
{
    MessageBoxA(nullptr, text.c_str(), title.c_str(), MB_OK | MB_TASKMODAL | MB_SETFOREGROUND | icon);
}

}  // namespace

void ShowMessage(const std::string& text) { Show(text, Application().Title, 0); }

void ShowInformation(const std::string& text) { Show(text, "Information", MB_ICONINFORMATION); }

void ShowError(const std::string& text) { Show(text, Application().Title, MB_ICONERROR); }
