// Waits until the running program's main window shows its search list at
// rest (the status bar's text once the start-up scan has ended), so that a
// screenshot shows the finished window. Exit code 0 when it came, 1 when not
// within a minute. For tools/run.sh.
#include "e2e/Driver.h"

#include <chrono>
#include <cstdio>
#include <string>

int main()
{
    HWND window = nullptr;
    const bool atRest = Driver::WaitFor(
        [&] {
            window = FindWindowA("TForm1", nullptr);
            // The text at rest: "42 entries, 3 not found; scan took 1.2 s".
            return window != nullptr && Driver::StatusText(window).find("; scan took ") != std::string::npos;
        },
        std::chrono::seconds(60));
    if (!atRest)
        std::fprintf(stderr, "The window did not come to rest within a minute.\n");
    return atRest ? 0 : 1;
}
