#include "cmdline/Console.h"

#include "platform/Application.h"

#include <algorithm>

void ShowProgress(TConsole& console, const std::string& text)
{
    if (!console.ErrIsConsole)
        return;
    // A console line is 80 characters; the 80th would wrap.
    std::string line = text.size() > 79 ? text.substr(0, 38) + "..." + text.substr(text.size() - 38) : text;
    const std::size_t shown = line.size();
    line.resize(std::max(shown, console.ProgressWidth), ' ');
    console.Err << '\r' << line << std::flush;
    console.ProgressWidth = shown;
}

void ClearProgress(TConsole& console)
{
    if (console.ProgressWidth == 0)
        return;
    console.Err << '\r' << std::string(console.ProgressWidth, ' ') << '\r' << std::flush;
    console.ProgressWidth = 0;
}

void Tell(TConsole& console, const std::string& message)
{
    ClearProgress(console);
    console.Err << ErrorBoxText(message) << '\n';
}
