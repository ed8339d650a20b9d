// Waits until the running program's main window shows its search list at
// rest (the status bar's text once the start-up scan has ended) and painted
// on the screen, then prints where the window is as WIDTHxHEIGHT+X+Y, so
// that a screenshot shows the finished window. Exit code 0 when it came, 1
// when not within a minute. For tools/run.sh.
#include "e2e/Driver.h"

#include <chrono>
#include <cstdio>
#include <string>

int main()
{
    using namespace std::chrono_literals;
    HWND window = nullptr;
    const bool atRest = Driver::WaitFor(
        [&] {
            window = FindWindowA("TForm1", nullptr);
            // The text at rest: "42 entries, 3 not found; scan took 1.2 s".
            return window != nullptr && Driver::StatusText(window).find("; scan took ") != std::string::npos;
        },
        60s);
    if (!atRest) {
        std::fprintf(stderr, "The window did not come to rest within a minute.\n");
        return 1;
    }
    // Paints every control now (sent, so done on return), then waits for the
    // search list's rows to reach the screen: an emulated program draws late.
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    const HWND list = Driver::FindList(Driver::FindGroup(window, "Delphi Library Search List Preview"));
    if (list == nullptr) {
        std::fprintf(stderr, "The window has no search list.\n");
        return 1;
    }
    const bool painted = Driver::WaitFor([&] { return Driver::ListShownOnScreen(list); }, 20s);
    if (!painted) {
        std::fprintf(stderr, "The search list was not painted within 20 seconds.\n");
        return 1;
    }
    RECT frame{};
    GetWindowRect(window, &frame);
    std::printf("%ldx%ld+%ld+%ld\n", frame.right - frame.left, frame.bottom - frame.top, frame.left, frame.top);
    return 0;
}
