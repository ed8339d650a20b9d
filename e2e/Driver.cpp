#include "e2e/Driver.h"

#include <commctrl.h>
#include <shlobj.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cctype>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

namespace Driver {

bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

namespace {

std::string ClassOf(HWND window)
{
    char name[256] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

std::string TextOf(HWND window)
{
    char text[4096] = {};
    SendMessageA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    return text;
}

// The visible top-level windows of the process (any process for 0) with that class.
std::vector<HWND> TopWindows(DWORD processId, const std::string& windowClass)
{
    struct TSearch {
        DWORD ProcessId;
        std::string Class;
        std::vector<HWND> Found;
    } search{processId, windowClass, {}};
    EnumWindows(
        [](HWND window, LPARAM parameter) WINAPI -> BOOL {
            auto& s = *reinterpret_cast<TSearch*>(parameter);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if ((s.ProcessId == 0 || owner == s.ProcessId) && IsWindowVisible(window) && _stricmp(ClassOf(window).c_str(), s.Class.c_str()) == 0)
                s.Found.push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.Found;
}

HWND FindDescendant(HWND parent, const std::function<bool(HWND)>& fits)
{
    struct TSearch {
        const std::function<bool(HWND)>& Fits;
        HWND Found;
    } search{fits, nullptr};
    EnumChildWindows(
        parent,
        [](HWND window, LPARAM parameter) WINAPI -> BOOL {
            auto& s = *reinterpret_cast<TSearch*>(parameter);
            if (s.Fits(window)) {
                s.Found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.Found;
}

}  // namespace

namespace {

// Text of the code page, as the "A" calls take it.
std::wstring Wide(const std::string& text)
{
    std::wstring wide(text.size(), L'\0');
    wide.resize(static_cast<std::size_t>(
        MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), static_cast<int>(wide.size()))));
    return wide;
}

std::u16string Exact(const std::string& text)
{
    const std::wstring wide = Wide(text);
    return std::u16string(wide.begin(), wide.end());
}

}  // namespace

TApp::TApp(const std::string& arguments) : TApp(Exact(arguments)) {}

TApp::TApp(const std::u16string& arguments)
{
    const char* program = std::getenv("QUILLMERE_EXE");
    Program = program != nullptr ? program : "quillmere.exe";
    std::wstring commandLine = L"\"" + Wide(Program) + L"\"" +
                               (arguments.empty() ? L"" : L" " + std::wstring(arguments.begin(), arguments.end()));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started))
        return;
    MainThread.reset(started.hThread);
    Process.reset(started.hProcess);
    Id = started.dwProcessId;
}

TApp::~TApp()
{
    if (Process && WaitForSingleObject(Process.get(), 0) == WAIT_TIMEOUT) {
        TerminateProcess(Process.get(), 1);
        WaitForSingleObject(Process.get(), 5000);
    }
}

HWND TApp::Window() const
{
    const auto windows = TopWindows(Id, "TForm1");
    return windows.empty() ? nullptr : windows.front();
}

HWND TApp::WaitForWindow()
{
    WaitFor([&] { return Window() != nullptr; });
    const HWND window = Window();
    if (window == nullptr)
        std::fprintf(stderr, "the program shows no main window: %s\n", State().c_str());
    return window;
}

double ThreadProcessorSeconds(HANDLE thread)
{
    FILETIME created, exited, kernel, user;
    if (!GetThreadTimes(thread, &created, &exited, &kernel, &user))
        return 0;
    const auto seconds = [](const FILETIME& time) {
        return static_cast<double>((static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime) / 1e7;
    };
    return seconds(kernel) + seconds(user);
}

namespace {

std::string ReadAll(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The Linux process that runs the program: Wine sets its command line to the
// program's path; an emulator that runs 32-bit Wine keeps its own, with the
// program's path among its arguments.
bool RunsProgram(const std::string& commandLine, const std::string& program)
{
    std::istringstream arguments(commandLine);
    for (std::string argument; std::getline(arguments, argument, '\0');)
        if (_stricmp(argument.c_str(), program.c_str()) == 0)
            return true;
    return false;
}

std::string LinuxProcessFolder(const std::string& program)
{
    WIN32_FIND_DATAA entry;
    const TUniqueFindHandle search(FindFirstFileA("Z:\\proc\\*", &entry));
    if (!search)
        return "";
    do {
        const std::string folder = std::string("Z:\\proc\\") + entry.cFileName;
        if (std::isdigit(static_cast<unsigned char>(entry.cFileName[0])) &&
            RunsProgram(ReadAll(folder + "\\cmdline"), program))
            return folder;
    } while (FindNextFileA(search.get(), &entry));
    return "";
}

}  // namespace

std::optional<TApp::TUsage> TApp::Usage() const
{
    const std::string folder = LinuxProcessFolder(Program);
    if (folder.empty())
        return std::nullopt;
    // utime and stime, the 14th and 15th fields, in the kernel's clock ticks
    // (100 a second); the name before them may hold blanks, not ")".
    const std::string stat = ReadAll(folder + "\\stat");
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    long long ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i)
        if (i >= 14)
            ticks += std::stoll(field);
    TUsage usage{std::chrono::milliseconds(ticks * 10), 0};
    WIN32_FIND_DATAA entry;
    const TUniqueFindHandle tasks(FindFirstFileA((folder + "\\task\\*").c_str(), &entry));
    if (!tasks)
        return std::nullopt;
    do {
        if (!std::isdigit(static_cast<unsigned char>(entry.cFileName[0])))
            continue;
        std::istringstream status(ReadAll(folder + "\\task\\" + entry.cFileName + "\\status"));
        for (std::string line; std::getline(status, line);)
            if (line.find("ctxt_switches:") != std::string::npos)
                usage.WakeUps += std::stol(line.substr(line.find(':') + 1));
    } while (FindNextFileA(tasks.get(), &entry));
    return usage;
}

std::string TApp::State() const
{
    if (!Process)
        return "it could not be started";
    DWORD code = 0;
    if (WaitForSingleObject(Process.get(), 0) == WAIT_OBJECT_0 && GetExitCodeProcess(Process.get(), &code))
        return "it ended with exit code " + std::to_string(code);
    // What it shows instead, such as a message box.
    struct TSearch {
        DWORD ProcessId;
        std::string Found;
    } search{Id, {}};
    EnumWindows(
        [](HWND window, LPARAM parameter) WINAPI -> BOOL {
            auto& s = *reinterpret_cast<TSearch*>(parameter);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            // The caption as the system keeps it: no message to a program that may hang.
            char caption[256] = {};
            if (owner == s.ProcessId && GetWindowTextA(window, caption, sizeof caption) >= 0)
                s.Found += " [" + ClassOf(window) + (IsWindowVisible(window) ? ", visible" : ", hidden") + ": \"" +
                           caption + "\"]";
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return "it runs; its top-level windows:" + (search.Found.empty() ? std::string(" none") : search.Found);
}

int TApp::WaitForExit(std::chrono::milliseconds timeout)
{
    if (WaitForSingleObject(Process.get(), static_cast<DWORD>(timeout.count())) != WAIT_OBJECT_0)
        return -1;
    DWORD code = 0;
    GetExitCodeProcess(Process.get(), &code);
    return static_cast<int>(code);
}

TBox WaitForBox(const TApp& app, std::chrono::milliseconds timeout)
{
    TBox box;
    WaitFor(
        [&] {
            const auto boxes = TopWindows(app.ProcessId(), "#32770");
            if (boxes.empty())
                return false;
            box.Window = boxes.front();
            return true;
        },
        timeout);
    if (box.Window == nullptr)
        return box;
    box.Title = TextOf(box.Window);
    char text[4096] = {};
    GetDlgItemTextA(box.Window, 0xFFFF, text, sizeof text);
    box.Text = text;
    // Every box has an icon control; only one with an icon answers STM_GETICON.
    box.HasIcon = FindDescendant(box.Window, [](HWND child) {
                      return ClassOf(child) == "Static" && SendMessageA(child, STM_GETICON, 0, 0) != 0;
                  }) != nullptr;
    return box;
}

void Acknowledge(const TBox& box)
{
    PostMessageA(GetDlgItem(box.Window, IDOK), BM_CLICK, 0, 0);
    WaitFor([&] { return !IsWindow(box.Window) || !IsWindowVisible(box.Window); });
}

HWND FindGroup(HWND window, const std::string& caption)
{
    return FindDescendant(window, [&](HWND child) {
        return ClassOf(child) == "Button" && (GetWindowLongA(child, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX &&
               TextOf(child) == caption;
    });
}

HWND FindButton(HWND group, const std::string& caption)
{
    return FindDescendant(group, [&](HWND child) { return ClassOf(child) == "Button" && TextOf(child) == caption; });
}

HWND FindList(HWND group)
{
    return FindDescendant(group, [](HWND child) { return ClassOf(child) == "ListBox"; });
}

std::vector<std::string> Entries(HWND list)
{
    // Wine hands list box texts to another process as UTF-16 only.
    std::vector<std::string> entries;
    const auto count = SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        // Entries may be of any length.
        std::wstring wide(static_cast<std::size_t>(SendMessageW(list, LB_GETTEXTLEN, i, 0)) + 1, L'\0');
        const LRESULT length = SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(wide.data()));
        wide.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
        std::string text(static_cast<std::size_t>(WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()),
                                                                      nullptr, 0, nullptr, nullptr)),
                         '\0');
        WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), text.data(),
                            static_cast<int>(text.size()), nullptr, nullptr);
        entries.push_back(std::move(text));
    }
    return entries;
}

std::vector<std::string> SettledEntries(HWND list)
{
    std::vector<std::string> last = Entries(list);
    int stable = 0;
    WaitFor([&] {
        const auto now = Entries(list);
        stable = now == last ? stable + 1 : 0;
        last = now;
        return stable >= 25;
    });
    return last;
}

void Click(HWND control)
{
    PostMessageA(control, BM_CLICK, 0, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

void ClickEntry(HWND list, int index, WPARAM keys)
{
    const auto height = static_cast<int>(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
    const auto top = static_cast<int>(SendMessageA(list, LB_GETTOPINDEX, 0, 0));
    const LPARAM point = MAKELPARAM(5, (index - top) * height + height / 2);
    PostMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON | keys, point);
    PostMessageA(list, WM_LBUTTONUP, keys, point);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
}

std::vector<int> SelectedEntries(HWND list)
{
    std::vector<int> selected;
    const auto count = SendMessageA(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i)
        if (SendMessageA(list, LB_GETSEL, static_cast<WPARAM>(i), 0) > 0)
            selected.push_back(static_cast<int>(i));
    return selected;
}

void AnswerPrompt(const TBox& prompt, const std::string& text, bool ok)
{
    HWND edit = nullptr;
    WaitFor([&] { return (edit = FindDescendant(prompt.Window, [](HWND child) { return ClassOf(child) == "Edit"; })); });
    for (char c : text)
        PostMessageA(edit, WM_CHAR, static_cast<unsigned char>(c), 0);
    WaitFor([&] { return static_cast<std::size_t>(SendMessageA(edit, WM_GETTEXTLENGTH, 0, 0)) >= std::min<std::size_t>(text.size(), 255); });
    if (ok) {
        PostMessageA(GetDlgItem(prompt.Window, IDOK), BM_CLICK, 0, 0);
    } else {
        PostMessageA(edit, WM_KEYDOWN, VK_ESCAPE, 0);
        PostMessageA(edit, WM_KEYUP, VK_ESCAPE, 0);
    }
    WaitFor([&] { return !IsWindow(prompt.Window) || !IsWindowVisible(prompt.Window); });
}

void Answer(const TBox& box, bool yes)
{
    PostMessageA(GetDlgItem(box.Window, yes ? IDYES : IDNO), BM_CLICK, 0, 0);
    WaitFor([&] { return !IsWindow(box.Window) || !IsWindowVisible(box.Window); });
}

void Cancel(const TBox& box)
{
    PostMessageA(GetDlgItem(box.Window, IDCANCEL), BM_CLICK, 0, 0);
    WaitFor([&] { return !IsWindow(box.Window) || !IsWindowVisible(box.Window); });
}

bool Checked(HWND checkBox) { return SendMessageA(checkBox, BM_GETCHECK, 0, 0) == BST_CHECKED; }

int CountWindows(const std::string& windowClass) { return static_cast<int>(TopWindows(0, windowClass).size()); }

bool EndSession()
{
    std::string commandLine = "wineboot.exe --end-session";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return false;
    const TUniqueHandle thread(process.hThread);
    const TUniqueHandle ended(process.hProcess);
    return WaitForSingleObject(ended.get(), 60000) == WAIT_OBJECT_0;
}

std::string ShownHint(const TApp& app)
{
    const std::vector<HWND> hints = TopWindows(app.ProcessId(), TOOLTIPS_CLASSA);
    return hints.empty() ? "" : TextOf(hints.front());
}

std::string StatusText(HWND window)
{
    return TextOf(FindDescendant(window, [](HWND child) { return _stricmp(ClassOf(child).c_str(), STATUSCLASSNAMEA) == 0; }));
}

LRESULT EntryMark(HWND list, int index) { return SendMessageA(list, LB_GETITEMDATA, static_cast<WPARAM>(index), 0); }

void PressKey(HWND control, WPARAM virtualKey)
{
    PostMessageA(control, WM_KEYDOWN, virtualKey, 1);
    PostMessageA(control, WM_KEYUP, virtualKey, 0xC0000001);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
}

void PressCtrl(HWND control, char letter)
{
    PostMessageA(control, WM_CHAR, static_cast<WPARAM>(letter - '@'), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
}

bool DropFiles(const TApp& app, HWND target, const std::vector<std::string>& paths)
{
    // The block: the header, then each path with its NUL, then one more NUL.
    std::string block(sizeof(DROPFILES), '\0');
    DROPFILES header{};
    header.pFiles = sizeof(DROPFILES);
    std::memcpy(block.data(), &header, sizeof header);
    for (const std::string& path : paths)
        block += path + '\0';
    block += '\0';
    const TUniqueHandle process(OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, app.ProcessId()));
    // The block stays with the program, which ends the drop with DragFinish.
    void* remote = process ? VirtualAllocEx(process.get(), nullptr, block.size(), MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE)
                           : nullptr;
    if (remote == nullptr || !WriteProcessMemory(process.get(), remote, block.data(), block.size(), nullptr))
        return false;
    PostMessageA(target, WM_DROPFILES, reinterpret_cast<WPARAM>(remote), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    return true;
}

TScreenArea ScreenArea(const RECT& area)
{
    TScreenArea shot;
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    const TUniqueWindowDc screen(nullptr);
    const TUniqueMemoryDc memory(CreateCompatibleDC(screen.get()));
    shot.Header = {sizeof(BITMAPINFOHEADER), width, height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    BITMAPINFO info{shot.Header, {}};
    void* bits = nullptr;
    const TUniqueBitmap bitmap(CreateDIBSection(screen.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!screen || !memory || !bitmap)
        return shot;
    const HGDIOBJ previous = SelectObject(memory.get(), bitmap.get());
    BitBlt(memory.get(), 0, 0, width, height, screen.get(), area.left, area.top, SRCCOPY);
    SelectObject(memory.get(), previous);
    const auto* first = static_cast<const unsigned char*>(bits);
    shot.Pixels.assign(first, first + static_cast<std::size_t>(shot.RowBytes()) * height);
    return shot;
}

bool TScreenArea::ShowsOtherThan(COLORREF background) const
{
    // A screen that could not be read shows nothing that can be told.
    if (Header.biWidth <= 0 || Header.biHeight <= 0 ||
        Pixels.size() < static_cast<std::size_t>(RowBytes()) * static_cast<std::size_t>(Header.biHeight))
        return false;
    for (LONG row = 0; row < Header.biHeight; ++row)
        for (LONG column = 0; column < Header.biWidth; ++column) {
            const unsigned char* pixel = &Pixels[static_cast<std::size_t>(row) * RowBytes() + column * 3];
            if (RGB(pixel[2], pixel[1], pixel[0]) != background)
                return true;
        }
    return false;
}

bool ListShownOnScreen(HWND list)
{
    const LRESULT count = list != nullptr && IsWindow(list) ? SendMessageA(list, LB_GETCOUNT, 0, 0) : LB_ERR;
    if (count == LB_ERR)
        return false;
    if (count == 0)
        return true;
    // The rows, without the list's border, in screen coordinates.
    RECT rows{};
    GetClientRect(list, &rows);
    MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&rows), 2);
    return ScreenArea(rows).ShowsOtherThan(GetSysColor(COLOR_WINDOW));
}

bool SaveScreenshot(HWND window, const std::string& path)
{
    RECT area;
    if (!GetWindowRect(window, &area))
        return false;
    const TScreenArea shot = ScreenArea(area);
    if (shot.Pixels.empty())
        return false;
    const auto pixelBytes = static_cast<DWORD>(shot.Pixels.size());
    BITMAPFILEHEADER file{0x4D42, static_cast<DWORD>(sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) + pixelBytes),
                          0, 0, sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER)};
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(&file), sizeof file);
    out.write(reinterpret_cast<const char*>(&shot.Header), sizeof shot.Header);
    out.write(reinterpret_cast<const char*>(shot.Pixels.data()), pixelBytes);
    return out.good();
}

namespace {

// An inheritable file for a child's standard handle; removed when closed.
TUniqueFile OutputFile(const std::string& path)
{
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    return TUniqueFile(CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                   &inherit, CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE,
                                   nullptr));
}

std::string ReadBack(const TUniqueFile& file)
{
    std::string text(GetFileSize(file.get(), nullptr), '\0');
    SetFilePointer(file.get(), 0, nullptr, FILE_BEGIN);
    DWORD read = 0;
    ReadFile(file.get(), text.data(), static_cast<DWORD>(text.size()), &read, nullptr);
    text.resize(read);
    return text;
}

}  // namespace

TConsoleRun RunCommandLine(const std::vector<std::string>& arguments, bool outputClosed)
{
    std::vector<std::u16string> exact;
    for (const std::string& argument : arguments)
        exact.push_back(Exact(argument));
    return RunCommandLine(exact, outputClosed);
}

TConsoleRun RunCommandLine(const std::vector<std::u16string>& arguments, bool outputClosed)
{
    const char* program = std::getenv("QUILLMERE_CMD_EXE");
    std::wstring commandLine = L"\"" + Wide(program != nullptr ? program : "QuillmereCmd.exe") + L"\"";
    for (const std::u16string& exact : arguments) {
        const std::wstring argument(exact.begin(), exact.end());
        commandLine += argument.find(L' ') == std::wstring::npos && !argument.empty() ? L" " + argument
                                                                                      : L" \"" + argument + L"\"";
    }
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    const std::string stem = std::string(folder) + "quillmere-cmd-" + std::to_string(GetCurrentProcessId());
    const TUniqueFile out = OutputFile(stem + ".out");
    const TUniqueFile err = OutputFile(stem + ".err");
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = out.get();
    startup.hStdError = err.get();
    TUniqueHandle closedPipe;
    if (outputClosed) {
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        // The reading end is closed when this block ends, before the program
        // starts and could inherit it: its writes then find no reader.
        TUniqueHandle reading;
        if (!CreatePipe(reading.put(), closedPipe.put(), &inherit, 0))
            return {};
        startup.hStdOutput = closedPipe.get();
    }
    PROCESS_INFORMATION started{};
    TConsoleRun run;
    if (!out || !err ||
        !CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &started))
        return run;
    const TUniqueHandle process(started.hProcess);
    const TUniqueHandle thread(started.hThread);
    DWORD code = 0;
    if (WaitForSingleObject(process.get(), 60000) == WAIT_OBJECT_0 && GetExitCodeProcess(process.get(), &code))
        run.ExitCode = static_cast<int>(code);
    run.Out = ReadBack(out);
    run.Err = ReadBack(err);
    return run;
}

}  // namespace Driver
