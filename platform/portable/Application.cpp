#include "platform/Application.h"

#include "platform/Controls.h"
#include "platform/MainThread.h"

#include <unistd.h>

#include <climits>

void TApplication::Initialize()
{
    char path[PATH_MAX] = {};
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    Title = TitleFromFileName(std::string(path, length > 0 ? static_cast<std::size_t>(length) : 0));
    InitMainThread();
}

// Headless there is no session to share: every copy runs.
struct TApplication::TInstanceLock {};

TApplication::TApplication() = default;

TApplication::~TApplication() = default;

TApplication::TOtherCopy TApplication::ActivateRunningCopy(const std::string&, const std::string&, const std::u16string&,
                                                           std::u16string&)
{
    return TOtherCopy::None;
}

// Headless there is no loop to run: the form is laid out, and the caller
// drives it and runs main-thread calls with CheckSynchronize.
void TApplication::Run(TForm& mainForm)
{
    MainForm = &mainForm;
    mainForm.Show();
}
