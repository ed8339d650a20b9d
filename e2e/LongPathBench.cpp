// A long IDE search path under Wine: Delphi 5's value holds COUNT folders
// that do not exist, and the window starts with its entries taken over.
// Measured against a reference from the same run:
//   - from the window shown (the judging starts before it) until the status
//     bar counts every entry as not found (the last grey mark), against the
//     same file-system checks made in this process alone;
//   - meanwhile, the time the window takes to answer a message sent from
//     this process, and to give its list's count (the 99th percentile and
//     the most);
//   - the main thread's CPU over that time.
// Usage: long_path_bench COUNT  (QUILLMERE_EXE names the program)
#include "e2e/Driver.h"
#include "platform/tests/support/TestRegistry.h"
#include "platform/win32/UniqueHandle.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// Each answer's time, and when it was sent, in seconds from the window shown.
struct TAnswer {
    double Ms;
    double At;
};

void PrintSpread(const char* what, const std::vector<TAnswer>& answers)
{
    if (answers.empty())
        return;
    std::vector<double> times;
    for (const TAnswer& answer : answers)
        times.push_back(answer.Ms);
    std::sort(times.begin(), times.end());
    const auto slowest = std::max_element(answers.begin(), answers.end(),
                                          [](const TAnswer& a, const TAnswer& b) { return a.Ms < b.Ms; });
    std::printf("%s: 99th percentile %.1f ms, most %.1f ms at %.2f s (%zu sent)\n", what,
                times[times.size() * 99 / 100], slowest->Ms, slowest->At, times.size());
}

}  // namespace

int main(int argc, char** argv)
{
    const int count = argc == 2 ? std::atoi(argv[1]) : 0;
    if (count <= 0) {
        std::fprintf(stderr, "usage: long_path_bench COUNT\n");
        return 2;
    }
    std::vector<std::string> folders;
    std::string value;
    for (int i = 0; i < count; ++i) {
        folders.push_back("C:\\No Such Library\\Folder" + std::to_string(i));
        value += folders.back() + ";";
    }
    // The reference: the checks the window's judging makes, alone.
    auto start = Clock::now();
    int missing = 0;
    for (const std::string& folder : folders)
        missing += GetFileAttributesA(folder.c_str()) == INVALID_FILE_ATTRIBUTES ? 1 : 0;
    const double checks = Seconds(start);

    TestRegistry::DeleteKey("Software\\Brenvik");
    TestRegistry::DeleteKey("Software\\Borland");
    TestRegistry::Plant("Software\\Borland\\Delphi\\5.0\\Library", "Search Path", REG_SZ, value + '\0');
    const char* program = std::getenv("QUILLMERE_EXE");
    std::string commandLine = std::string("\"") + (program != nullptr ? program : "Quillmere.exe") + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    const auto launched = Clock::now();
    CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info);
    const TUniqueHandle process(info.hProcess);
    const TUniqueHandle mainThread(info.hThread);
    HWND form = nullptr;
    Driver::WaitFor([&] {
        form = FindWindowA("TForm1", nullptr);
        return form != nullptr && IsWindowVisible(form);
    });
    const double shown = Seconds(launched);
    start = Clock::now();
    const double startCpu = Driver::ThreadProcessorSeconds(mainThread.get());
    const HWND list = Driver::FindList(Driver::FindGroup(form, "Delphi Library Search List Preview"));
    // At rest with every entry judged: the built-in entries exist nowhere
    // here, as no Delphi is installed, so they are never grey.
    const std::string done = std::to_string(count + 3) + " entries, " + std::to_string(missing) + " not found";
    std::vector<TAnswer> answers, counts;
    const auto deadline = Clock::now() + std::chrono::seconds(600);
    bool judged = false;
    while (!judged && Clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        auto sent = Clock::now();
        DWORD_PTR result = 0;
        SendMessageTimeoutA(form, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &result);
        answers.push_back({Seconds(sent) * 1000, Seconds(start)});
        sent = Clock::now();
        SendMessageW(list, LB_GETCOUNT, 0, 0);
        counts.push_back({Seconds(sent) * 1000, Seconds(start)});
        judged = Driver::StatusText(form).rfind(done, 0) == 0;
    }
    const double marked = Seconds(start);
    const double cpu = Driver::ThreadProcessorSeconds(mainThread.get()) - startCpu;
    const std::string status = Driver::StatusText(form);
    TerminateProcess(process.get(), 0);
    TestRegistry::DeleteKey("Software\\Brenvik");
    TestRegistry::DeleteKey("Software\\Borland");
    if (!judged) {
        std::printf("the status bar never said \"%s\"; it says \"%s\"\n", done.c_str(), status.c_str());
        return 1;
    }
    std::printf("%d folders that do not exist in Delphi 5's search path\n", count);
    std::printf("window shown, from process start   %7.3f s\n", shown);
    std::printf("file-system checks alone           %7.3f s\n", checks);
    std::printf("last grey mark, from window shown  %7.3f s   %.1f x the checks alone\n", marked, marked / checks);
    std::printf("main thread's CPU meanwhile        %7.3f s\n", cpu);
    PrintSpread("answer to a sent message", answers);
    PrintSpread("answer to LB_GETCOUNT", counts);
    return 0;
}
