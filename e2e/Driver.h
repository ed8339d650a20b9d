#pragma once

#include "platform/win32/UniqueHandle.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Works the real program from a second process, through its windows, as a
// person would: buttons by their caption within a group, lists by their
// group's caption, message boxes by their title and text.
namespace Driver {

// Waits until the condition holds; false after the timeout.
bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout = std::chrono::seconds(20));

// The program under test, started from QUILLMERE_EXE.
class TApp {
public:
    // Starts the program with these arguments after its name.
    explicit TApp(const std::string& arguments = "");
    // Arguments as the command line keeps them (UTF-16).
    explicit TApp(const std::u16string& arguments);
    ~TApp();  // ends the program if it still runs
    TApp(const TApp&) = delete;
    TApp& operator=(const TApp&) = delete;

    // The main window ("TForm1"), once it is shown; null when it never was.
    HWND WaitForWindow();
    HWND Window() const;
    // Waits for the program to end; its exit code, or -1 when it did not.
    int WaitForExit(std::chrono::milliseconds timeout = std::chrono::seconds(20));
    DWORD ProcessId() const { return Id; }
    // What its whole Linux process has used so far, every thread of it
    // (Wine's own among them), as /proc tells through drive Z:: processor
    // time, and how often a thread of it gave up its core (to sleep, or
    // taken from it): each wake-up costs one.
    struct TUsage {
        std::chrono::milliseconds Processor{};
        long WakeUps = 0;
    };
    // Nothing when the process cannot be found there.
    std::optional<TUsage> Usage() const;
    // For a failure's message: whether it runs, and what windows it shows.
    std::string State() const;

private:
    TUniqueHandle Process;
    TUniqueHandle MainThread;
    DWORD Id = 0;
    std::string Program;
};

// The processor time the thread has taken so far (user and kernel), in seconds.
double ThreadProcessorSeconds(HANDLE thread);

struct TBox {
    HWND Window = nullptr;
    std::string Title;
    std::string Text;
    bool HasIcon = false;
};

// Presses Yes or No in a box that asks.
void Answer(const TBox& box, bool yes);

// The next message box the program shows; Window is null when none came.
TBox WaitForBox(const TApp& app, std::chrono::milliseconds timeout = std::chrono::seconds(20));
// Presses the box's OK button and waits until it is gone.
void Acknowledge(const TBox& box);

HWND FindGroup(HWND window, const std::string& caption);
HWND FindButton(HWND group, const std::string& caption);
HWND FindList(HWND group);
std::vector<std::string> Entries(HWND list);
// Entries once they stopped changing for a while (a scan has settled).
std::vector<std::string> SettledEntries(HWND list);
// Presses a button or ticks a check box, as a click does.
void Click(HWND control);
// Clicks a list entry with the mouse, holding MK_SHIFT or MK_CONTROL if given.
void ClickEntry(HWND list, int index, WPARAM keys = 0);
std::vector<int> SelectedEntries(HWND list);
// Answers a text prompt: types the text key by key (as a person, so the
// field's limit holds), then OK, or Esc to cancel.
void AnswerPrompt(const TBox& prompt, const std::string& text, bool ok);
// Presses the box's Cancel button and waits until it is gone.
void Cancel(const TBox& box);
bool Checked(HWND checkBox);
// The visible top-level windows of that class, of every process.
int CountWindows(const std::string& windowClass);
// Ends the user's session as a log-off does ("wineboot --end-session"), and
// waits until that is done; false when it could not be run.
bool EndSession();

// The text of the window's status bar.
std::string StatusText(HWND window);
// The text of the hint the program shows now; "" when it shows none.
std::string ShownHint(const TApp& app);
// The program's own mark on a list entry (its item data): 1 for an entry last drawn grey.
LRESULT EntryMark(HWND list, int index);
// Presses a key in the control (a posted key-down), or Ctrl with a letter
// (the character that makes: Ctrl+A is 1).
void PressKey(HWND control, WPARAM virtualKey);
void PressCtrl(HWND control, char letter);
// Drops files and folders onto the window as the file manager does: a
// DROPFILES block written into the program's memory, with WM_DROPFILES.
bool DropFiles(const TApp& app, HWND target, const std::vector<std::string>& paths);

// A console program's run: its exit code (-1 when it could not start or did
// not end within a minute) and what it wrote to standard output and error.
struct TConsoleRun {
    int ExitCode = -1;
    std::string Out, Err;
};
// Runs QUILLMERE_CMD_EXE with the arguments (quoted where they hold
// blanks), its output and errors to files as a build script's redirection
// would, and waits for it. With outputClosed its output goes into a pipe
// whose reading end is closed, as into "| more" that ended.
TConsoleRun RunCommandLine(const std::vector<std::string>& arguments, bool outputClosed = false);
// The same with arguments as the command line keeps them (UTF-16).
TConsoleRun RunCommandLine(const std::vector<std::u16string>& arguments, bool outputClosed = false);

// What the screen shows in an area (screen coordinates): 24-bit rows,
// bottom row first.
struct TScreenArea {
    BITMAPINFOHEADER Header{};
    std::vector<unsigned char> Pixels;  // empty when the screen could not be read
    LONG RowBytes() const { return (Header.biWidth * 3 + 3) & ~3; }
    // False where the area could not be read.
    bool ShowsOtherThan(COLORREF background) const;
};
TScreenArea ScreenArea(const RECT& area);
// A list box's rows have reached the screen: true for an empty list, which
// has none to paint; false where there is no list or the screen cannot be read.
bool ListShownOnScreen(HWND list);

// Saves a picture of the window as a BMP file.
bool SaveScreenshot(HWND window, const std::string& path);

}  // namespace Driver
