#include "e2e/AppFixture.h"
#include "e2e/Driver.h"
#include "platform/tests/support/TempTree.h"
#include "platform/tests/support/TestData.h"
#include "platform/tests/support/TestRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

namespace {

using namespace AppFixture;
using namespace Driver;

using RobustnessTest = TAppTest;

// Texts far too long to print whole: a failure tells each one's length and
// where it first differs.
testing::AssertionResult SameTexts(const TEntries& actual, const TEntries& expected)
{
    if (actual.size() != expected.size())
        return testing::AssertionFailure() << actual.size() << " texts, not " << expected.size();
    for (std::size_t i = 0; i < actual.size(); ++i) {
        if (actual[i] == expected[i])
            continue;
        const auto differ = std::mismatch(actual[i].begin(), actual[i].end(), expected[i].begin(), expected[i].end());
        return testing::AssertionFailure() << "text " << i << ": " << actual[i].size() << " characters, not "
                                           << expected[i].size() << "; they differ from character "
                                           << differ.first - actual[i].begin();
    }
    return testing::AssertionSuccess();
}

// Far longer than any path, and than what the window draws of an entry.
TEST_F(RobustnessTest, VeryLongEntriesAreShownAndKeptExactly)
{
    const std::string fixed(5000, 'F');
    const std::string ide(100000, 'F');
    const std::string idePath = "C:\\Keep;" + ide + ";";
    TestRegistry::Plant(SettingsKey, "Fixed Items", REG_DWORD, Dword(1));
    TestRegistry::Plant(SettingsKey, "Fixed0", REG_SZ, Sz(fixed));
    TestRegistry::Plant(IdeKey("5.0"), "Search Path", REG_SZ, Sz(idePath));
    TApp app;
    const HWND window = app.WaitForWindow();
    ASSERT_NE(window, nullptr);
    const HWND search = FindList(FindGroup(window, Preview));
    const TEntries shown = SettledEntries(search);
    // Drawn scrolled to the far end as well.
    SendMessageA(search, WM_HSCROLL, SB_RIGHT, 0);
    RedrawWindow(search, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    ASSERT_EQ(app.WaitForExit(std::chrono::milliseconds(500)), -1) << app.State();
    EXPECT_TRUE(SameTexts(Entries(FindList(FindGroup(window, "Fixed Entries (Always Add These)"))), {fixed}));
    EXPECT_TRUE(SameTexts(shown, {"C:\\Keep", fixed, ide}));
    CloseAndWait(app);
    EXPECT_EQ(StoredText(SettingsKey, "Fixed Items"), "1");
    EXPECT_TRUE(SameTexts({StoredText(SettingsKey, "Fixed0"), StoredText(IdeKey("5.0"), "Search Path")},
                          {fixed, idePath}));
}

// Another program made with the same class library: a top-level window of
// the class TForm1 with a caption of its own, here in this process.
class TOtherProgram {
public:
    TOtherProgram()
    {
        Thread = std::thread([this] {
            WNDCLASSA windowClass{};
            windowClass.lpfnWndProc = [](HWND window, UINT message, WPARAM wParam, LPARAM lParam) WINAPI -> LRESULT {
                if (message == WM_DESTROY)
                    PostQuitMessage(0);
                return DefWindowProcA(window, message, wParam, lParam);
            };
            windowClass.hInstance = GetModuleHandleA(nullptr);
            windowClass.lpszClassName = "TForm1";
            RegisterClassA(&windowClass);
            Window = CreateWindowExA(0, "TForm1", "Another Program", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200,
                                     nullptr, nullptr, windowClass.hInstance, nullptr);
            // Its window answers as a running program's does.
            MSG message;
            while (GetMessageA(&message, nullptr, 0, 0) > 0)
                DispatchMessageA(&message);
        });
        WaitFor([this] { return Window.load() != nullptr; });
    }
    ~TOtherProgram()
    {
        PostMessageA(Window, WM_CLOSE, 0, 0);
        Thread.join();
    }
    TOtherProgram(const TOtherProgram&) = delete;
    TOtherProgram& operator=(const TOtherProgram&) = delete;

    std::atomic<HWND> Window{nullptr};

private:
    std::thread Thread;
};

TEST_F(RobustnessTest, SecondStartBringsForwardTheFirstCopyAndNoOtherProgramsForm)
{
    TApp first;
    const HWND window = first.WaitForWindow();
    ASSERT_NE(window, nullptr);
    // Made after the first copy's window, so the first of its class a search finds.
    TOtherProgram other;
    ASSERT_NE(other.Window.load(), nullptr);
    for (const HWND minimised : {window, other.Window.load()}) {
        ShowWindow(minimised, SW_MINIMIZE);
        ASSERT_TRUE(WaitFor([&] { return IsIconic(minimised) != FALSE; }));
    }
    TApp second;
    EXPECT_EQ(second.WaitForExit(), 0);
    EXPECT_TRUE(WaitFor([&] { return IsIconic(window) == FALSE; }));
    EXPECT_TRUE(IsIconic(other.Window.load()));
    CloseAndWait(first);
}

// At rest the window takes no processor time and is never woken: no timer
// or watch goes on once the scans, the list's redraws and the steps handed
// over are done. (A timer of 10 ms alone takes about 80 ms in 6 s under Wine.)
TEST_F(RobustnessTest, WindowAtRestTakesNoProcessorTime)
{
    TTempTree tree;
    tree.File("one\\a.pas");
    tree.File("two\\b.pas");
    TestRegistry::Plant(SettingsKey, "Folder Items", REG_DWORD, Dword(1));
    TestRegistry::Plant(SettingsKey, "Folder0", REG_SZ, Sz(tree.Path()));
    TApp app;
    const HWND window = app.WaitForWindow();
    ASSERT_NE(window, nullptr);
    const HWND preview = FindGroup(window, Preview);
    const HWND search = FindList(preview);
    const auto atRest = [&] {
        return WaitFor([&] { return StatusText(window).find("; scan took ") != std::string::npos; });
    };
    ASSERT_TRUE(atRest()) << StatusText(window);
    // The list gets input, and a scan fills it again.
    ClickEntry(search, 1);
    Click(FindButton(preview, "Scan"));
    SettledEntries(search);
    ASSERT_TRUE(atRest()) << StatusText(window);
    // The whole process, Wine's threads with the program's: a thread woken
    // a hundred times a second costs a few per cent of a core, even when
    // each wake-up finds nothing to do.
    const auto expectAtRest = [&](const char* where) {
        SCOPED_TRACE(where);
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const auto start = app.Usage();
        ASSERT_TRUE(start) << "the program's Linux process is not in /proc";
        std::this_thread::sleep_for(std::chrono::seconds(6));
        const auto end = app.Usage();
        ASSERT_TRUE(end);
        EXPECT_LE((end->Processor - start->Processor).count(), 30);
        EXPECT_LE(end->WakeUps - start->WakeUps, 12);
    };
    // A person's pointer rests on the window, here on the button just
    // pressed. Under Wine a button that follows the pointer's leaving polls
    // for it about a hundred times a second.
    const auto restOn = [](HWND control) {
        RECT area{};
        GetWindowRect(control, &area);
        SetCursorPos((area.left + area.right) / 2, (area.top + area.bottom) / 2);
    };
    restOn(FindButton(preview, "Scan"));
    expectAtRest("on a button");
    // On a disabled version box (no IDE is installed here), whose hint tells why.
    const HWND d5 = FindButton(preview, "Delphi 5");
    ASSERT_FALSE(IsWindowEnabled(d5));
    restOn(d5);
    EXPECT_TRUE(WaitFor([&] { return ShownHint(app) == "Delphi 5 is not installed for this user"; })) << ShownHint(app);
    // The hint goes after a while, and does not come back while the pointer rests.
    EXPECT_TRUE(WaitFor([&] { return ShownHint(app).empty(); }));
    expectAtRest("on a disabled box");
    EXPECT_EQ(ShownHint(app), "");
    // Once the pointer has been on another control, the box's hint shows again.
    restOn(FindButton(preview, "Scan"));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    restOn(d5);
    EXPECT_TRUE(WaitFor([&] { return ShownHint(app) == "Delphi 5 is not installed for this user"; })) << ShownHint(app);
    CloseAndWait(app);
}

}  // namespace
