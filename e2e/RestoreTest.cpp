#include "e2e/AppFixture.h"
#include "e2e/Driver.h"
#include "platform/tests/support/TestData.h"
#include "platform/tests/support/TestRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace AppFixture;
using namespace Driver;

const std::string Backups = "Software\\Brenvik\\Quillmere\\Backups\\";


std::uint32_t StoredType(const std::string& key, const std::string& name)
{
    std::uint32_t type = 0;
    std::string data;
    return TestRegistry::Read(key, name, type, data) ? type : REG_NONE;
}

// The dialog's lists, in the order they were made: the backups, then the chosen one's entries.
HWND ListOf(HWND dialog, int n)
{
    HWND list = nullptr;
    for (int i = 0; i <= n; ++i)
        list = FindWindowExA(dialog, list, "ListBox", nullptr);
    return list;
}

class RestoreTest : public TAppTest {
protected:
    // Presses "Restore..." and waits for the dialog.
    static TBox OpenRestore(const TApp& app)
    {
        Click(FindButton(FindGroup(app.Window(), Preview), "Restore..."));
        return WaitForBox(app);
    }
    static void Dismiss(const TBox& box)
    {
        Acknowledge(box);
        EXPECT_TRUE(WaitFor([&] { return !IsWindow(box.Window); }));
    }
};

TEST_F(RestoreTest, SetPathKeepsWhatItReplacesAndRestorePutsItBack)
{
    TestRegistry::Plant(IdeKey("5.0"), "Search Path", REG_SZ, Sz("C:\\Five;"));
    TestRegistry::Plant(IdeKey("7.0"), "Search Path", REG_EXPAND_SZ, Sz("%SEVEN%\\Lib;C:\\Seven;"));
    TApp app;
    const HWND window = app.WaitForWindow();
    ASSERT_NE(window, nullptr);
    const HWND preview = FindGroup(window, Preview);
    // Delphi 5 is ticked at start, so its entry joined the search list.
    const TEntries searchList = {"$(DELPHI)\\BIN", "$(DELPHI)\\IMPORTS", "$(DELPHI)\\LIB", "C:\\Five"};
    EXPECT_EQ(SettledEntries(FindList(preview)), searchList);
    EXPECT_FALSE(Checked(FindButton(preview, "Delphi 7")));
    Click(FindButton(preview, "Delphi 7"));
    // Delphi 7's entries join the list once it is built again for the ticks.
    Click(FindButton(preview, "Scan"));
    const TEntries both = {"$(DELPHI)\\BIN", "$(DELPHI)\\IMPORTS", "$(DELPHI)\\LIB", "%SEVEN%\\Lib", "C:\\Five", "C:\\Seven"};
    EXPECT_EQ(SettledEntries(FindList(preview)), both);
    Click(FindButton(preview, "Set Path"));
    TBox box = WaitForBox(app);
    ASSERT_NE(box.Window, nullptr);
    EXPECT_EQ(box.Text, RestartNotice);
    Dismiss(box);

    const std::string written = "$(DELPHI)\\BIN;$(DELPHI)\\IMPORTS;$(DELPHI)\\LIB;%SEVEN%\\Lib;C:\\Five;C:\\Seven;";
    EXPECT_EQ(StoredText(IdeKey("5.0"), "Search Path"), written);
    EXPECT_EQ(StoredText(IdeKey("7.0"), "Search Path"), written);
    EXPECT_EQ(StoredText(Backups + "Delphi 5", "Count"), "1");
    EXPECT_EQ(StoredText(Backups + "Delphi 5", "Path0"), "C:\\Five;");
    EXPECT_EQ(StoredText(Backups + "Delphi 7", "Count"), "1");
    EXPECT_EQ(StoredText(Backups + "Delphi 7", "Path0"), "%SEVEN%\\Lib;C:\\Seven;");
    EXPECT_EQ(StoredType(Backups + "Delphi 7", "Path0"), static_cast<std::uint32_t>(REG_EXPAND_SZ));
    const std::string time = StoredText(Backups + "Delphi 7", "Time0");
    EXPECT_EQ(time.size(), 19u) << time;

    box = OpenRestore(app);
    ASSERT_NE(box.Window, nullptr);
    EXPECT_EQ(box.Title, "Restore Search Path");
    const HWND backups = ListOf(box.Window, 0);
    const HWND entries = ListOf(box.Window, 1);
    ASSERT_NE(entries, nullptr);
    const TEntries lines = Entries(backups);
    ASSERT_EQ(lines.size(), 2u);
    const int seven = lines[0].rfind("Delphi 7", 0) == 0 ? 0 : 1;
    EXPECT_EQ(lines[seven], "Delphi 7   " + time + "   2 entries");
    EXPECT_EQ(lines[1 - seven].rfind("Delphi 5   ", 0), 0u) << lines[1 - seven];
    const HWND restore = FindButton(box.Window, "Restore");
    ASSERT_NE(restore, nullptr);
    EXPECT_FALSE(IsWindowEnabled(restore));
    EXPECT_NE(FindButton(box.Window, "Cancel"), nullptr);
    ClickEntry(backups, seven);
    EXPECT_TRUE(WaitFor([&] { return Entries(entries) == TEntries{"%SEVEN%\\Lib", "C:\\Seven"}; }));
    EXPECT_TRUE(WaitFor([&] { return IsWindowEnabled(restore) != FALSE; }));
    Click(restore);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(box.Window); }));
    box = WaitForBox(app);
    ASSERT_NE(box.Window, nullptr);
    EXPECT_EQ(box.Text, RestartNotice);
    Dismiss(box);

    EXPECT_EQ(StoredText(IdeKey("7.0"), "Search Path"), "%SEVEN%\\Lib;C:\\Seven;");
    EXPECT_EQ(StoredType(IdeKey("7.0"), "Search Path"), static_cast<std::uint32_t>(REG_EXPAND_SZ));
    EXPECT_EQ(StoredText(IdeKey("5.0"), "Search Path"), written);
    // What the Restore replaced is kept too, so it can be undone.
    EXPECT_EQ(StoredText(Backups + "Delphi 7", "Count"), "2");
    EXPECT_EQ(StoredText(Backups + "Delphi 7", "Path0"), written);
    EXPECT_EQ(StoredText(Backups + "Delphi 7", "Path1"), "%SEVEN%\\Lib;C:\\Seven;");
    EXPECT_EQ(StoredText(Backups + "Delphi 5", "Count"), "1");
    Click(FindButton(preview, "Close"));
    EXPECT_EQ(app.WaitForExit(), 0);
}

// C++Builder 6 beside Delphi 7: one search list, each written with its own
// root macro, and C++Builder's value kept and put back on its own.
TEST_F(RestoreTest, CBuilderIsWrittenBesideDelphiAndRestoredFromItsOwnBackup)
{
    const std::string cb6 = "Software\\Borland\\C++Builder\\6.0\\Library";
    TestRegistry::Plant(IdeKey("7.0"), "Search Path", REG_SZ, Sz("C:\\Seven;"));
    TestRegistry::Plant(cb6, "Search Path", REG_SZ, Sz("$(BCB)\\Lib;C:\\Six;"));
    TApp app;
    const HWND window = app.WaitForWindow();
    ASSERT_NE(window, nullptr);
    const HWND preview = FindGroup(window, Preview);
    // A first start ticks the newest Delphi; C++Builder 5 is not installed.
    EXPECT_TRUE(Checked(FindButton(preview, "Delphi 7")));
    EXPECT_FALSE(Checked(FindButton(preview, "C++Builder 6")));
    EXPECT_TRUE(IsWindowEnabled(FindButton(preview, "C++Builder 6")));
    EXPECT_FALSE(IsWindowEnabled(FindButton(preview, "C++Builder 5")));
    Click(FindButton(preview, "C++Builder 6"));
    Click(FindButton(preview, "Scan"));
    // "$(BCB)\Lib" is the folder "$(DELPHI)\LIB" names: listed once.
    EXPECT_EQ(SettledEntries(FindList(preview)),
              (TEntries{"$(DELPHI)\\BIN", "$(DELPHI)\\IMPORTS", "$(DELPHI)\\LIB", "C:\\Seven", "C:\\Six"}));
    EXPECT_EQ(SetPath(app), "You need to restart Delphi and C++Builder for these changes to take effect.");
    EXPECT_EQ(StoredText(IdeKey("7.0"), "Search Path"),
              "$(DELPHI)\\BIN;$(DELPHI)\\IMPORTS;$(DELPHI)\\LIB;C:\\Seven;C:\\Six;");
    EXPECT_EQ(StoredText(cb6, "Search Path"), "$(BCB)\\BIN;$(BCB)\\IMPORTS;$(BCB)\\LIB;C:\\Seven;C:\\Six;");
    EXPECT_EQ(StoredText(Backups + "C++Builder 6", "Path0"), "$(BCB)\\Lib;C:\\Six;");
    EXPECT_EQ(StoredText(SettingsKey, "Versions"), "7,cb6");

    TBox box = OpenRestore(app);
    ASSERT_NE(box.Window, nullptr);
    const HWND backups = ListOf(box.Window, 0);
    const TEntries lines = Entries(backups);
    const auto builder = std::find_if(lines.begin(), lines.end(),
                                      [](const std::string& line) { return line.rfind("C++Builder 6   ", 0) == 0; });
    ASSERT_NE(builder, lines.end()) << lines.size();
    EXPECT_TRUE(builder->ends_with("   2 entries")) << *builder;
    ClickEntry(backups, static_cast<int>(builder - lines.begin()));
    EXPECT_TRUE(WaitFor([&] { return Entries(ListOf(box.Window, 1)) == TEntries{"$(BCB)\\Lib", "C:\\Six"}; }));
    const HWND restore = FindButton(box.Window, "Restore");
    EXPECT_TRUE(WaitFor([&] { return IsWindowEnabled(restore) != FALSE; }));
    Click(restore);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(box.Window); }));
    box = WaitForBox(app);
    ASSERT_NE(box.Window, nullptr);
    EXPECT_EQ(box.Text, "You need to restart C++Builder for these changes to take effect.");
    Dismiss(box);
    EXPECT_EQ(StoredText(cb6, "Search Path"), "$(BCB)\\Lib;C:\\Six;");
    EXPECT_EQ(StoredText(IdeKey("7.0"), "Search Path"),
              "$(DELPHI)\\BIN;$(DELPHI)\\IMPORTS;$(DELPHI)\\LIB;C:\\Seven;C:\\Six;");
    Click(FindButton(preview, "Close"));
    EXPECT_EQ(app.WaitForExit(), 0);

    // The command line names it cb6.
    const TConsoleRun set = RunCommandLine({"set-path", "--versions", "cb6", "--no-current"});
    EXPECT_EQ(set.ExitCode, 0) << set.Err;
    EXPECT_EQ(set.Out, "Search path written to C++Builder 6\r\n");
    EXPECT_EQ(StoredText(cb6, "Search Path"), "$(BCB)\\BIN;$(BCB)\\IMPORTS;$(BCB)\\LIB;");
    const TConsoleRun restored = RunCommandLine({"restore", "--version", "cb6"});
    EXPECT_EQ(restored.ExitCode, 0) << restored.Err;
    EXPECT_EQ(StoredText(cb6, "Search Path"), "$(BCB)\\Lib;C:\\Six;");
}

TEST_F(RestoreTest, WithoutBackupsTheDialogSaysSoAndOnlyCloses)
{
    TApp app;
    const HWND window = app.WaitForWindow();
    ASSERT_NE(window, nullptr);
    SettledEntries(FindList(FindGroup(window, Preview)));
    const TBox box = OpenRestore(app);
    ASSERT_NE(box.Window, nullptr);
    EXPECT_EQ(box.Title, "Restore Search Path");
    EXPECT_EQ(box.Text, "There are no backups yet. Set Path keeps one each time it replaces a search path.");
    EXPECT_EQ(ListOf(box.Window, 0), nullptr);
    EXPECT_EQ(FindButton(box.Window, "Restore"), nullptr);
    const HWND close = FindButton(box.Window, "Close");
    ASSERT_NE(close, nullptr);
    Click(close);
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(box.Window); }));
    EXPECT_FALSE(TestRegistry::KeyExists(Backups.substr(0, Backups.size() - 1)));
    Click(FindButton(FindGroup(window, Preview), "Close"));
    EXPECT_EQ(app.WaitForExit(), 0);
}

}  // namespace
