// Start-up figures under Wine, with the Free Pascal sources (or another tree)
// as the one folder to scan, each against a reference from the same run:
//   - from process start to the window shown with the start-up scan
//     complete, against a bare Win32 window shown;
//   - that scan's part, against a plain FindFirstFileA walk of the tree that
//     finds the same folders;
//   - while the window fills: the time the window takes to answer a message
//     sent from this process (99th percentile), and the main thread's CPU
//     per folder found in the first and the second half of the list, which
//     tells whether adding a folder costs more as the list grows.
// Usage: startup_bench TREE BARE_WINDOW_EXE  (QUILLMERE_EXE names the program)
#include "e2e/Driver.h"
#include "platform/AsciiCase.h"
#include "platform/tests/support/TestRegistry.h"
#include "platform/win32/UniqueHandle.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

bool Fits(const char* name)
{
    const std::size_t length = std::strlen(name);
    return length >= 4 && (_stricmp(name + length - 4, ".pas") == 0 || _stricmp(name + length - 4, ".dcu") == 0);
}

void Walk(const std::string& folder, std::set<std::string>& folders)
{
    WIN32_FIND_DATAA entry;
    const TUniqueFindHandle search(FindFirstFileA((folder + "\\*.*").c_str(), &entry));
    if (!search)
        return;
    do {
        if (std::strcmp(entry.cFileName, ".") == 0 || std::strcmp(entry.cFileName, "..") == 0)
            continue;
        if ((entry.dwFileAttributes & FILE_ATTRIBUTE_ARCHIVE) && Fits(entry.cFileName))
            folders.insert(UpperCase(folder));
        if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && !(entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
            Walk(folder + "\\" + entry.cFileName, folders);
    } while (FindNextFileA(search.get(), &entry));
}

// From process start until the program's main window is shown.
double TimeToWindow(const std::string& program, const char* windowClass, TUniqueHandle& process,
                    TUniqueHandle& mainThread)
{
    std::string commandLine = "\"" + program + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    const auto start = Clock::now();
    CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info);
    mainThread.reset(info.hThread);
    process.reset(info.hProcess);
    Driver::WaitFor([&] {
        const HWND window = FindWindowA(windowClass, nullptr);
        return window != nullptr && IsWindowVisible(window);
    });
    return Seconds(start);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: startup_bench TREE BARE_WINDOW_EXE\n");
        return 2;
    }
    const std::string tree = argv[1];
    std::set<std::string> folders;
    Walk(tree, folders);  // warms the caches for both contenders
    folders.clear();
    auto start = Clock::now();
    Walk(tree, folders);
    const double walk = Seconds(start);

    TUniqueHandle bare, bareThread;
    const double bareWindow = TimeToWindow(argv[2], "BareWindow", bare, bareThread);
    TerminateProcess(bare.get(), 0);
    bare.reset();

    TestRegistry::DeleteKey("Software\\Brenvik");
    TestRegistry::DeleteKey("Software\\Borland");
    const std::string settings = "Software\\Brenvik\\Quillmere";
    const std::int32_t one = 1;
    TestRegistry::Plant(settings, "Folder Items", REG_DWORD, std::string(reinterpret_cast<const char*>(&one), 4));
    TestRegistry::Plant(settings, "Folder0", REG_SZ, tree + '\0');
    const char* program = std::getenv("QUILLMERE_EXE");
    TUniqueHandle quillmere, mainThread;
    start = Clock::now();
    const double window = TimeToWindow(program != nullptr ? program : "Quillmere.exe", "TForm1", quillmere, mainThread);
    const HWND form = FindWindowA("TForm1", nullptr);
    const HWND list = Driver::FindList(Driver::FindGroup(form, "Delphi Library Search List Preview"));
    // Complete: the three built-in fixed entries and every folder found.
    const auto expected = static_cast<LRESULT>(folders.size() + 3);
    const auto half = static_cast<LRESULT>(folders.size() / 2 + 3);
    std::vector<double> answers;
    LRESULT shown = SendMessageW(list, LB_GETCOUNT, 0, 0), halfCount = 0;
    const double shownCpu = Driver::ThreadProcessorSeconds(mainThread.get());
    double halfCpu = 0;
    const auto deadline = Clock::now() + std::chrono::seconds(600);
    for (LRESULT count = shown; count < expected && Clock::now() < deadline;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const auto sent = Clock::now();
        DWORD_PTR result = 0;
        SendMessageTimeoutA(form, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &result);
        answers.push_back(Seconds(sent) * 1000);
        count = SendMessageW(list, LB_GETCOUNT, 0, 0);
        if (halfCount == 0 && count >= half) {
            halfCount = count;
            halfCpu = Driver::ThreadProcessorSeconds(mainThread.get());
        }
    }
    const double scanned = Seconds(start);
    const double endCpu = Driver::ThreadProcessorSeconds(mainThread.get());
    const bool complete = SendMessageW(list, LB_GETCOUNT, 0, 0) >= expected;
    TerminateProcess(quillmere.get(), 0);
    quillmere.reset();
    TestRegistry::DeleteKey("Software\\Brenvik");
    if (!complete) {
        std::printf("the search list never reached %ld entries\n", static_cast<long>(expected));
        return 1;
    }

    std::printf("%s: %zu folders hold *.pas or *.dcu\n", tree.c_str(), folders.size());
    std::printf("bare window shown                  %7.3f s\n", bareWindow);
    std::printf("Quillmere window shown             %7.3f s   %.2f x bare window\n", window, window / bareWindow);
    std::printf("... and its start-up scan complete %7.3f s   %.2f x bare window\n", scanned, scanned / bareWindow);
    std::printf("plain FindFirstFileA walk          %7.3f s\n", walk);
    std::printf("scan complete, against bare window + plain walk: %.2f x\n", scanned / (bareWindow + walk));
    if (!answers.empty()) {
        std::sort(answers.begin(), answers.end());
        std::printf("answer to a sent message while the list fills: 99th percentile %.1f ms, most %.1f ms (%zu sent)\n",
                    answers[answers.size() * 99 / 100], answers.back(), answers.size());
    }
    // Folders shown with the window are left out: their cost is in the start-up.
    if (halfCount > shown && expected > halfCount) {
        const double first = (halfCpu - shownCpu) * 1000 / static_cast<double>(halfCount - shown);
        const double second = (endCpu - halfCpu) * 1000 / static_cast<double>(expected - halfCount);
        std::printf("main thread's CPU per folder found: %.3f ms up to %ld entries, %.3f ms after: %.2f x\n", first,
                    static_cast<long>(halfCount), second, second / first);
    }
    return 0;
}
