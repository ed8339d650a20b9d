#include "e2e/AppFixture.h"
#include "e2e/Driver.h"
#include "ide/tests/UnitBytes.h"
#include "platform/AsciiCase.h"
#include "platform/tests/support/TestData.h"
#include "platform/tests/support/TempTree.h"
#include "platform/tests/support/TestRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

using namespace AppFixture;
using namespace Driver;


using AppTest = TAppTest;

TEST_F(AppTest, FirstStartShowsAndSavesTheBuiltInEntries)
{
    TApp app;
    const HWND window = app.WaitForWindow();
    ASSERT_NE(window, nullptr);
    char caption[256];
    GetWindowTextA(window, caption, sizeof caption);
    EXPECT_EQ(std::string(caption).rfind("Quillmere Delphi Library Path Expert", 0), 0u);
    EXPECT_EQ(Entries(FindList(FindGroup(window, "Fixed Entries (Always Add These)"))), BuiltIn);
    EXPECT_EQ(SettledEntries(FindList(FindGroup(window, Preview))), BuiltIn);
    // No buttons and no window menu in the title bar.
    EXPECT_EQ(GetWindowLongA(window, GWL_STYLE) & WS_SYSMENU, 0);
    CloseAndWait(app);
    EXPECT_EQ(StoredText(SettingsKey, "Fixed Items"), "3");
    EXPECT_EQ(StoredText(SettingsKey, "Fixed0"), "$(DELPHI)\\BIN");
    EXPECT_EQ(StoredText(SettingsKey, "Fixed1"), "$(DELPHI)\\IMPORTS");
    EXPECT_EQ(StoredText(SettingsKey, "Fixed2"), "$(DELPHI)\\LIB");
    EXPECT_EQ(StoredText(SettingsKey, "Ignore Items"), "0");
    EXPECT_EQ(StoredText(SettingsKey, "Folder Items"), "0");
}

TEST_F(AppTest, StartUpScanBuildsTheSearchList)
{
    TTempTree tree;
    tree.File("src\\Unit1.PAS");
    tree.File("src\\units\\a.dcu");
    tree.File("src\\units\\b.Pas");
    tree.File("src\\docs\\readme.txt");
    tree.File("src\\skip\\c.pas");
    tree.File("lib\\d.DCU");
    tree.File("src\\d7\\Grids.dcu", UnitOf(3));  // Delphi 7's: a note names it
    TestRegistry::Plant(SettingsKey, "Fixed Items", REG_DWORD, Dword(1));
    TestRegistry::Plant(SettingsKey, "Fixed0", REG_SZ, Sz("C:\\Fixed"));
    TestRegistry::Plant(SettingsKey, "Folder Items", REG_DWORD, Dword(2));
    TestRegistry::Plant(SettingsKey, "Folder0", REG_SZ, Sz(tree.Path("src")));
    TestRegistry::Plant(SettingsKey, "Folder1", REG_SZ, Sz(tree.Path("lib")));
    TestRegistry::Plant(SettingsKey, "Ignore Items", REG_DWORD, Dword(1));
    TestRegistry::Plant(SettingsKey, "Ignore0", REG_SZ, Sz(tree.Path("SRC\\SKIP")));
    // Delphi 5, 7, 2007 and XE and C++Builder 6 installed, none started yet: the picture shows every kind of box.
    for (const char* key : {"Borland\\Delphi\\5.0", "Borland\\Delphi\\7.0", "Borland\\C++Builder\\6.0",
                            "Borland\\BDS\\5.0", "Embarcadero\\BDS\\8.0"})
        TestRegistry::CreateKey(std::string("Software\\") + key);
    TestRegistry::Plant(SettingsKey, "Versions", REG_SZ, Sz("5,7,2007"));
    TApp app;
    const HWND window = app.WaitForWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(SettledEntries(FindList(FindGroup(window, Preview))),
              (TEntries{"C:\\Fixed", tree.Path("lib"), tree.Path("src"), tree.Path("src\\d7"), tree.Path("src\\units")}));
    if (const char* shot = std::getenv("QUILLMERE_SCREENSHOT")) {
        EXPECT_TRUE(SaveScreenshot(window, shot));
    }
    CloseAndWait(app);
    EXPECT_EQ(StoredText(SettingsKey, "Folder Items"), "2");
}

TEST_F(AppTest, FixedEntryThatIsIgnoredIsShownBeforeTheWindow)
{
    TestRegistry::Plant(SettingsKey, "Fixed Items", REG_DWORD, Dword(2));
    TestRegistry::Plant(SettingsKey, "Fixed0", REG_SZ, Sz("C:\\Kept"));
    TestRegistry::Plant(SettingsKey, "Fixed1", REG_SZ, Sz("C:\\Both"));
    TestRegistry::Plant(SettingsKey, "Ignore Items", REG_DWORD, Dword(1));
    TestRegistry::Plant(SettingsKey, "Ignore0", REG_SZ, Sz("c:\\both"));
    TApp app;
    const TBox box = WaitForBox(app);
    ASSERT_NE(box.Window, nullptr);
    EXPECT_EQ(app.Window(), nullptr);
    EXPECT_EQ(box.Title, "Quillmere");
    EXPECT_EQ(box.Text, "c:\\both");
    EXPECT_FALSE(box.HasIcon);
    Acknowledge(box);
    const HWND window = app.WaitForWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(SettledEntries(FindList(FindGroup(window, Preview))), TEntries{"C:\\Kept"});
    CloseAndWait(app);
}

TEST_F(AppTest, CurrentIdeEntriesAreMergedOnlyWhenTheOptionIsTicked)
{
    TestRegistry::Plant(IdeKey("5.0"), "Search Path", REG_SZ, Sz("C:\\Ide;$(DELPHI)\\LIB;c:\\ide;"));
    TApp app;
    const HWND window = app.WaitForWindow();
    ASSERT_NE(window, nullptr);
    const HWND list = FindList(FindGroup(window, Preview));
    EXPECT_EQ(SettledEntries(list), (TEntries{"$(DELPHI)\\BIN", "$(DELPHI)\\IMPORTS", "$(DELPHI)\\LIB", "C:\\Ide"}));
    const HWND option = FindButton(FindGroup(window, "Options"), "Add Current Entries Not In Path To Fixed Entries");
    Click(option);
    EXPECT_FALSE(Checked(option));
    Click(FindButton(FindGroup(window, Preview), "Scan"));
    EXPECT_EQ(SettledEntries(list), BuiltIn);
    CloseAndWait(app);
}

TEST_F(AppTest, SetPathWritesTheTickedVersions)
{
    for (const char* version : {"4.0", "5.0", "6.0"})
        TestRegistry::Plant(IdeKey(version), "Search Path", REG_SZ, Sz("C:\\Old;"));
    TestRegistry::Plant(IdeKey("6.0"), "Search Path", REG_SZ, Sz("C:\\Old;C:\\Old6;"));
    TApp app;
    const HWND window = app.WaitForWindow();
    ASSERT_NE(window, nullptr);
    const HWND preview = FindGroup(window, Preview);
    EXPECT_EQ(SettledEntries(FindList(preview)),
              (TEntries{"$(DELPHI)\\BIN", "$(DELPHI)\\IMPORTS", "$(DELPHI)\\LIB", "C:\\Old"}));
    Click(FindButton(preview, "Delphi 4"));
    Click(FindButton(preview, "Delphi 5"));
    Click(FindButton(preview, "Delphi 6"));
    // The ticks decide which versions' entries are taken over: the list is
    // built again for them before it is written.
    Click(FindButton(preview, "Scan"));
    EXPECT_EQ(SettledEntries(FindList(preview)),
              (TEntries{"$(DELPHI)\\BIN", "$(DELPHI)\\IMPORTS", "$(DELPHI)\\LIB", "C:\\Old", "C:\\Old6"}));
    Click(FindButton(preview, "Set Path"));
    const TBox box = WaitForBox(app);
    ASSERT_NE(box.Window, nullptr);
    EXPECT_EQ(box.Title, "Information");
    EXPECT_EQ(box.Text, RestartNotice);
    EXPECT_TRUE(box.HasIcon);
    Acknowledge(box);
    CloseAndWait(app);
    const std::string written = "$(DELPHI)\\BIN;$(DELPHI)\\IMPORTS;$(DELPHI)\\LIB;C:\\Old;C:\\Old6;";
    EXPECT_EQ(StoredText(IdeKey("4.0"), "Search Path"), written);
    EXPECT_EQ(StoredText(IdeKey("5.0"), "Search Path"), "C:\\Old;");
    EXPECT_EQ(StoredText(IdeKey("6.0"), "Search Path"), written);
}

// Only the versions installed for this user can be ticked; where Delphi 5
// is not, a first start ticks the newest; the ticks are kept.
TEST_F(AppTest, OnlyInstalledVersionsCanBeTickedAndTheTicksAreKept)
{
    TestRegistry::Plant(IdeKey("7.0"), "Search Path", REG_SZ, Sz("C:\\Seven;"));
    {
        TApp app;
        const HWND window = app.WaitForWindow();
        ASSERT_NE(window, nullptr);
        const HWND preview = FindGroup(window, Preview);
        EXPECT_EQ(SettledEntries(FindList(preview)),
                  (TEntries{"$(DELPHI)\\BIN", "$(DELPHI)\\IMPORTS", "$(DELPHI)\\LIB", "C:\\Seven"}));
        for (const char* caption : {"Delphi 4", "Delphi 5", "Delphi 6"}) {
            SCOPED_TRACE(caption);
            EXPECT_FALSE(IsWindowEnabled(FindButton(preview, caption)));
            EXPECT_FALSE(Checked(FindButton(preview, caption)));
        }
        const HWND d7 = FindButton(preview, "Delphi 7");
        EXPECT_TRUE(IsWindowEnabled(d7));
        EXPECT_TRUE(Checked(d7));
        // The pointer resting on a disabled box tells why.
        RECT d4{};
        GetWindowRect(FindButton(preview, "Delphi 4"), &d4);
        SetCursorPos((d4.left + d4.right) / 2, (d4.top + d4.bottom) / 2);
        EXPECT_TRUE(WaitFor([&] { return ShownHint(app) == "Delphi 4 is not installed for this user"; }))
            << ShownHint(app);
        EXPECT_EQ(SetPath(app), RestartNotice);
        // Unticked and ticked again, as a user's second thoughts.
        Click(d7);
        Click(d7);
        CloseAndWait(app);
    }
    EXPECT_EQ(StoredText(IdeKey("7.0"), "Search Path"), "$(DELPHI)\\BIN;$(DELPHI)\\IMPORTS;$(DELPHI)\\LIB;C:\\Seven;");
    EXPECT_FALSE(TestRegistry::KeyExists("Software\\Borland\\Delphi\\5.0"));
    EXPECT_EQ(StoredText(SettingsKey, "Versions"), "7");

    // Delphi 5 installed since: the ticks kept hold, not a first start's.
    TestRegistry::CreateKey("Software\\Borland\\Delphi\\5.0");
    TApp again;
    const HWND window = again.WaitForWindow();
    ASSERT_NE(window, nullptr);
    const HWND preview = FindGroup(window, Preview);
    EXPECT_TRUE(IsWindowEnabled(FindButton(preview, "Delphi 5")));
    EXPECT_FALSE(Checked(FindButton(preview, "Delphi 5")));
    EXPECT_TRUE(Checked(FindButton(preview, "Delphi 7")));
    CloseAndWait(again);
}

// Quillmere.exe -rTeamA edits the search paths of the IDE's profile TeamA,
// as delphi32.exe -rTeamA keeps them, and nothing of the IDE's own settings;
// QuillmereCmd --profile TeamA does the same.
TEST_F(AppTest, AProfileIsWrittenAndRestoredInItsOwnKeysAlone)
{
    // A profile's version counts where its product is installed on the machine.
    struct TDelphi7Record {
        TDelphi7Record() { TestRegistry::PlantMachineText("Software\\Borland\\Delphi\\7.0", "RootDir", "C:\\D7"); }
        ~TDelphi7Record() { TestRegistry::PlantMachineText("Software\\Borland\\Delphi\\7.0", "RootDir", ""); }
    } record;
    const std::string team = "Software\\Borland\\TeamA\\7.0\\Library";
    TestRegistry::Plant(team, "Search Path", REG_SZ, Sz("C:\\Team;"));
    TestRegistry::Plant(IdeKey("7.0"), "Search Path", REG_SZ, Sz("C:\\Own;"));
    TestRegistry::Plant(IdeKey("5.0"), "Search Path", REG_SZ, Sz("C:\\Five;"));
    // Ticks as a hand edits them.
    TestRegistry::Plant(SettingsKey, "Versions", REG_SZ, Sz("5, ,7"));
    {
        TApp app("-rTeamA");
        const HWND window = app.WaitForWindow();
        ASSERT_NE(window, nullptr) << app.State();
        char title[256] = {};
        GetWindowTextA(window, title, sizeof title);
        EXPECT_STREQ(title, "Quillmere Delphi Library Path Expert - (C) 2026 Brenvik - profile TeamA");
        const HWND preview = FindGroup(window, Preview);
        EXPECT_EQ(SettledEntries(FindList(preview)),
                  (TEntries{"$(DELPHI)\\BIN", "$(DELPHI)\\IMPORTS", "$(DELPHI)\\LIB", "C:\\Team"}));
        // In the profile only Delphi 7 is installed.
        EXPECT_FALSE(IsWindowEnabled(FindButton(preview, "Delphi 5")));
        const HWND d7 = FindButton(preview, "Delphi 7");
        EXPECT_TRUE(Checked(d7));
        EXPECT_EQ(SetPath(app), RestartNotice);
        // Second thoughts on Delphi 7 leave Delphi 5's kept tick alone.
        Click(d7);
        Click(d7);
        CloseAndWait(app);
    }
    EXPECT_EQ(StoredText(SettingsKey, "Versions"), "5,7");
    EXPECT_EQ(StoredText(team, "Search Path"), "$(DELPHI)\\BIN;$(DELPHI)\\IMPORTS;$(DELPHI)\\LIB;C:\\Team;");
    EXPECT_EQ(StoredText(IdeKey("7.0"), "Search Path"), "C:\\Own;");
    EXPECT_EQ(StoredText(IdeKey("5.0"), "Search Path"), "C:\\Five;");
    EXPECT_EQ(StoredText(SettingsKey + "\\Backups\\Profiles\\TeamA\\Delphi 7", "Path0"), "C:\\Team;");
    EXPECT_FALSE(TestRegistry::KeyExists(SettingsKey + "\\Backups\\Delphi 7"));

    const TConsoleRun backups = RunCommandLine({"backups"});
    EXPECT_EQ(backups.Out, "");
    const TConsoleRun restored = RunCommandLine({"restore", "--profile", "TeamA", "--version", "7"});
    EXPECT_EQ(restored.ExitCode, 0) << restored.Err;
    EXPECT_EQ(StoredText(team, "Search Path"), "C:\\Team;");
    EXPECT_EQ(StoredText(IdeKey("7.0"), "Search Path"), "C:\\Own;");
    const TConsoleRun set = RunCommandLine({"set-path", "--profile", "TeamA", "--versions", "5", "--no-current"});
    EXPECT_EQ(set.ExitCode, 3);
    EXPECT_EQ(set.Err, "Delphi 5 is not installed for this user (no key '\\Software\\Borland\\TeamA\\5.0')\r\n"
                       "Nothing was scanned or written.\r\n");
}

// A profile name is used exactly as the command line gives it, also beyond
// the code page; one that cannot be a profile's (a product's own key name, a
// name too long for a key) is refused with its reason, before anything is
// read or written: exit code 2, or a box and no window.
TEST_F(AppTest, AProfileNameIsUsedExactlyOrRefusedWithItsReason)
{
    struct TRecords {
        TRecords()
        {
            TestRegistry::PlantMachineText("Software\\Borland\\Delphi\\6.0", "RootDir", "C:\\D6");
            TestRegistry::PlantMachineText("Software\\Borland\\Delphi\\7.0", "RootDir", "C:\\D7");
            TestRegistry::PlantMachineText("Software\\Borland\\C++Builder\\6.0", "RootDir", "C:\\CB6");
        }
        ~TRecords()
        {
            for (const char* record : {"Delphi\\6.0", "Delphi\\7.0", "C++Builder\\6.0"})
                TestRegistry::PlantMachineText(std::string("Software\\Borland\\") + record, "RootDir", "");
        }
    } records;
    TestRegistry::Plant(IdeKey("6.0"), "Search Path", REG_SZ, Sz("$(DELPHI)\\Lib;C:\\D6Only;"));
    TestRegistry::Plant("Software\\Borland\\C++Builder\\6.0\\Library", "Search Path", REG_SZ, Sz("$(BCB)\\Lib;"));
    const std::u16string team = u"\u041A\u043E\u043C\u0430\u043D\u0434\u0430";
    const std::wstring teamKey = L"Software\\Borland\\" + std::wstring(team.begin(), team.end()) + L"\\7.0\\Library";
    TUniqueKey key;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, teamKey.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, key.put(), nullptr),
              ERROR_SUCCESS);
    const std::wstring old = L"C:\\Team;";
    RegSetValueExW(key.get(), L"Search Path", 0, REG_SZ, reinterpret_cast<const BYTE*>(old.c_str()),
                   static_cast<DWORD>((old.size() + 1) * sizeof(wchar_t)));

    const struct {
        std::u16string Name;
        std::u16string Versions;
        std::string Reason;
    } refused[] = {
        {u"Delphi", u"cb6", "'Delphi' is no profile name: \\Software\\Borland\\Delphi holds the IDE's own settings"},
        {u"C++Builder", u"6", "'C++Builder' is no profile name: \\Software\\Borland\\C++Builder holds the IDE's own settings"},
        {std::u16string(300, u'x'), u"7", "The profile name is 300 characters long; a key's name holds at most 255"},
    };
    for (const auto& row : refused) {
        SCOPED_TRACE(row.Reason);
        const TConsoleRun run = RunCommandLine({u"set-path", u"--profile", row.Name, u"--versions", row.Versions});
        EXPECT_EQ(run.ExitCode, 2);
        EXPECT_EQ(run.Err.rfind("QuillmereCmd: " + row.Reason, 0), 0u) << run.Err;
    }
    EXPECT_EQ(StoredText(IdeKey("6.0"), "Search Path"), "$(DELPHI)\\Lib;C:\\D6Only;");
    for (const auto& [arguments, reason] : {std::pair<std::u16string, std::string>{u"-rDelphi", refused[0].Reason},
                                            {u"-r", "A profile needs a name"}}) {
        SCOPED_TRACE(reason);
        TApp refusedWindow(arguments);
        const TBox box = WaitForBox(refusedWindow);
        ASSERT_NE(box.Window, nullptr);
        EXPECT_EQ(box.Text.rfind(reason, 0), 0u) << box.Text;
        EXPECT_EQ(refusedWindow.Window(), nullptr);
        Acknowledge(box);
        EXPECT_EQ(refusedWindow.WaitForExit(), 1);
    }

    const TConsoleRun exact = RunCommandLine({u"set-path", u"--profile", team, u"--versions", u"7", u"--no-current"});
    EXPECT_EQ(exact.ExitCode, 0) << exact.Err;
    wchar_t written[256] = {};
    DWORD size = sizeof written;
    ASSERT_EQ(RegQueryValueExW(key.get(), L"Search Path", nullptr, nullptr, reinterpret_cast<BYTE*>(written), &size),
              ERROR_SUCCESS);
    EXPECT_EQ(std::wstring(written), L"$(DELPHI)\\BIN;$(DELPHI)\\IMPORTS;$(DELPHI)\\LIB;");
    TApp app(u"-r" + team);
    const HWND window = app.WaitForWindow();
    ASSERT_NE(window, nullptr) << app.State();
    const HWND preview = FindGroup(window, Preview);
    EXPECT_TRUE(IsWindowEnabled(FindButton(preview, "Delphi 7")));
    EXPECT_FALSE(IsWindowEnabled(FindButton(preview, "Delphi 6")));
    CloseAndWait(app);
}

// The count is named once at start; the lists load what is stored, the
// start-up scan runs, and Close leaves every stored value as it was.
TEST_F(AppTest, DamagedCountIsNamedAndNothingStoredIsLostOnClose)
{
    TTempTree tree;
    tree.File("one\\a.pas");
    tree.File("two\\b.pas");
    const std::vector<std::pair<std::string, std::string>> stored = {
        {"Fixed0", "C:\\Fixed0"}, {"Fixed1", "C:\\Fixed1"}, {"Ignore Items", "2"},  {"Ignore0", "C:\\Ignore0"},
        {"Ignore1", "C:\\Ignore1"}, {"Folder Items", "2"}, {"Folder0", tree.Path("one")}, {"Folder1", tree.Path("two")},
    };
    TestRegistry::Plant(SettingsKey, "Fixed Items", REG_SZ, Sz("2"));
    for (const auto& [name, text] : stored) {
        if (name.find("Items") != std::string::npos)
            TestRegistry::Plant(SettingsKey, name, REG_DWORD, Dword(std::stoi(text)));
        else
            TestRegistry::Plant(SettingsKey, name, REG_SZ, Sz(text));
    }
    TApp app;
    const TBox box = WaitForBox(app);
    ASSERT_NE(box.Window, nullptr);
    EXPECT_EQ(box.Title, "Quillmere");
    EXPECT_NE(box.Text.find("Invalid data type for 'Fixed Items'"), std::string::npos) << box.Text;
    EXPECT_TRUE(box.HasIcon);
    Acknowledge(box);
    const HWND window = app.WaitForWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Entries(FindList(FindGroup(window, "Fixed Entries (Always Add These)"))),
              (TEntries{"C:\\Fixed0", "C:\\Fixed1"}));
    EXPECT_EQ(SettledEntries(FindList(FindGroup(window, Preview))),
              (TEntries{"C:\\Fixed0", "C:\\Fixed1", tree.Path("one"), tree.Path("two")}));
    CloseAndWait(app);
    std::uint32_t type = 0;
    std::string data;
    ASSERT_TRUE(TestRegistry::Read(SettingsKey, "Fixed Items", type, data));
    EXPECT_EQ(type, static_cast<std::uint32_t>(REG_SZ));
    EXPECT_EQ(data, Sz("2"));
    for (const auto& [name, text] : stored) {
        SCOPED_TRACE(name);
        EXPECT_EQ(StoredText(SettingsKey, name), text);
    }
}

TEST_F(AppTest, ListsAreEditedAsAPersonWould)
{
    TApp app;
    const HWND window = app.WaitForWindow();
    ASSERT_NE(window, nullptr);
    const HWND fixedGroup = FindGroup(window, "Fixed Entries (Always Add These)");
    const HWND foldersGroup = FindGroup(window, "Folders To Scan");
    const HWND ignoreGroup = FindGroup(window, "Folders To Ignore");
    const HWND preview = FindGroup(window, Preview);
    const HWND fixed = FindList(fixedGroup), folders = FindList(foldersGroup), ignore = FindList(ignoreGroup);
    const HWND search = FindList(preview);
    SettledEntries(search);

    auto typedAdd = [&](HWND group, const char* button, const char* title, const std::string& text, bool ok) {
        Click(FindButton(group, button));
        const TBox prompt = WaitForBox(app);
        ASSERT_NE(prompt.Window, nullptr);
        EXPECT_EQ(prompt.Title, title);
        AnswerPrompt(prompt, text, ok);
    };
    typedAdd(fixedGroup, "Add Fixed", "New Fixed Item", "C:\\Typed ", true);
    typedAdd(foldersGroup, "Add Folder", "New Folder To Scan", "   ", true);
    // The same folder in two spellings; it exists, so no scan names it as missing.
    TTempTree tree;
    tree.Folder("Dup");
    const std::string dup = tree.Path("Dup");
    const std::string upper = UpperCase(dup);
    typedAdd(foldersGroup, "Add Folder", "New Folder To Scan", dup, true);
    typedAdd(foldersGroup, "Add Folder", "New Folder To Scan", upper, true);
    typedAdd(ignoreGroup, "Add Folder", "New Folder To Ignore", "C:\\Cancelled", false);
    typedAdd(fixedGroup, "Add Fixed", "New Fixed Item", std::string(300, 'x'), true);
    const std::string longest(255, 'x');
    EXPECT_EQ(Entries(fixed), (TEntries{"$(DELPHI)\\BIN", "$(DELPHI)\\IMPORTS", "$(DELPHI)\\LIB", "C:\\Typed ", longest}));
    EXPECT_EQ(Entries(folders), (TEntries{"   ", dup, upper}));
    EXPECT_TRUE(Entries(ignore).empty());
    // Each typed add ran a scan: the fixed entries are in the search list.
    EXPECT_EQ(SettledEntries(search), Entries(fixed));

    // A selection made as a person makes it: click, Shift+click, Ctrl+click.
    ClickEntry(search, 0);
    ClickEntry(search, 2, MK_SHIFT);
    ClickEntry(search, 1, MK_CONTROL);
    EXPECT_EQ(SelectedEntries(search), (std::vector<int>{0, 2}));
    // Delete with nothing selected: Fixed does nothing, Ignore rebuilds the search list.
    Click(FindButton(fixedGroup, "Delete"));
    EXPECT_EQ(SelectedEntries(search), (std::vector<int>{0, 2}));
    Click(FindButton(preview, "Scan"));
    EXPECT_TRUE(WaitFor([&] { return SelectedEntries(search).empty(); }));
    ClickEntry(search, 0);
    ClickEntry(search, 2, MK_SHIFT);
    ClickEntry(search, 1, MK_CONTROL);
    Click(FindButton(ignoreGroup, "Add Selected"));
    EXPECT_EQ(Entries(ignore), (TEntries{"$(DELPHI)\\BIN", "$(DELPHI)\\LIB"}));
    EXPECT_EQ(SelectedEntries(search), (std::vector<int>{0, 2}));
    Click(FindButton(ignoreGroup, "Add Selected"));
    EXPECT_EQ(Entries(ignore).size(), 2u);

    // Deleting a folder to scan rebuilds the search list: both entries just
    // ignored are asked about, one box each.
    ClickEntry(folders, 1);
    Click(FindButton(foldersGroup, "Delete"));
    for (const char* ignored : {"$(DELPHI)\\BIN", "$(DELPHI)\\LIB"}) {
        const TBox box = WaitForBox(app);
        ASSERT_NE(box.Window, nullptr);
        EXPECT_EQ(box.Text, ignored);
        Acknowledge(box);
    }
    EXPECT_EQ(Entries(folders), (TEntries{"   ", upper}));
    ClickEntry(ignore, 0);
    Click(FindButton(ignoreGroup, "Delete"));
    EXPECT_EQ(Entries(ignore), TEntries{"$(DELPHI)\\LIB"});
    // The ignored fixed entry was asked about and left the search list.
    const TBox box = WaitForBox(app);
    ASSERT_NE(box.Window, nullptr);
    EXPECT_EQ(box.Text, "$(DELPHI)\\LIB");
    Acknowledge(box);
    EXPECT_EQ(SettledEntries(search), (TEntries{"$(DELPHI)\\BIN", "$(DELPHI)\\IMPORTS", "C:\\Typed ", longest}));

    Click(FindButton(fixedGroup, "Browse"));
    const TBox chooser = WaitForBox(app);
    ASSERT_NE(chooser.Window, nullptr);
    EXPECT_EQ(chooser.Title, "Browse for Folder") << chooser.Text;
    Cancel(chooser);
    EXPECT_EQ(Entries(fixed).size(), 5u);

    CloseAndWait(app);
    EXPECT_EQ(StoredText(SettingsKey, "Fixed Items"), "5");
    EXPECT_EQ(StoredText(SettingsKey, "Fixed3"), "C:\\Typed ");
    EXPECT_EQ(StoredText(SettingsKey, "Folder Items"), "2");
    EXPECT_EQ(StoredText(SettingsKey, "Folder0"), "   ");
    EXPECT_EQ(StoredText(SettingsKey, "Ignore Items"), "1");
    EXPECT_EQ(StoredText(SettingsKey, "Ignore0"), "$(DELPHI)\\LIB");
}

TEST_F(AppTest, CloseDuringALongScanEndsPromptlyAndSaves)
{
    TestRegistry::Plant(SettingsKey, "Folder Items", REG_DWORD, Dword(1));
    TestRegistry::Plant(SettingsKey, "Folder0", REG_SZ, Sz("Z:\\usr"));
    TApp app;
    const HWND window = app.WaitForWindow();
    ASSERT_NE(window, nullptr);
    Click(FindButton(FindGroup(window, Preview), "Close"));
    EXPECT_EQ(app.WaitForExit(std::chrono::seconds(10)), 0);
    EXPECT_EQ(StoredText(SettingsKey, "Folder Items"), "1");
    EXPECT_EQ(StoredText(SettingsKey, "Folder0"), "Z:\\usr");
}

TEST_F(AppTest, SetPathIsRefusedForAnEmptySearchList)
{
    // The only fixed entry is ignored: the search list ends up empty.
    TestRegistry::Plant(SettingsKey, "Fixed Items", REG_DWORD, Dword(1));
    TestRegistry::Plant(SettingsKey, "Fixed0", REG_SZ, Sz("C:\\Only"));
    TestRegistry::Plant(SettingsKey, "Ignore Items", REG_DWORD, Dword(1));
    TestRegistry::Plant(SettingsKey, "Ignore0", REG_SZ, Sz("C:\\Only"));
    TestRegistry::Plant(IdeKey("5.0"), "Search Path", REG_SZ, Sz(""));
    TApp app;
    const TBox ignored = WaitForBox(app);
    ASSERT_NE(ignored.Window, nullptr);
    EXPECT_EQ(ignored.Text, "C:\\Only");
    Acknowledge(ignored);
    const HWND window = app.WaitForWindow();
    ASSERT_NE(window, nullptr);
    const HWND preview = FindGroup(window, Preview);
    EXPECT_TRUE(SettledEntries(FindList(preview)).empty());
    Click(FindButton(preview, "Set Path"));
    const TBox box = WaitForBox(app);
    ASSERT_NE(box.Window, nullptr);
    EXPECT_EQ(box.Title, "Quillmere");
    EXPECT_EQ(box.Text, "The search list is empty; no search path was written.");
    EXPECT_TRUE(box.HasIcon);
    Acknowledge(box);
    // No restart notice follows.
    EXPECT_EQ(WaitForBox(app, std::chrono::seconds(1)).Window, nullptr);
    CloseAndWait(app);
    EXPECT_EQ(StoredText(IdeKey("5.0"), "Search Path"), "");
}

// A disabled button does nothing, also for a click another program posts.
TEST_F(AppTest, SetPathIsDisabledDuringAScanAndAClickOnItDoesNothing)
{
    TestRegistry::Plant(SettingsKey, "Folder Items", REG_DWORD, Dword(1));
    TestRegistry::Plant(SettingsKey, "Folder0", REG_SZ, Sz("Z:\\usr"));
    TestRegistry::Plant(IdeKey("5.0"), "Search Path", REG_SZ, Sz("C:\\Old;"));
    TApp app;
    const HWND window = app.WaitForWindow();
    ASSERT_NE(window, nullptr);
    const HWND setPath = FindButton(FindGroup(window, Preview), "Set Path");
    EXPECT_FALSE(IsWindowEnabled(setPath));
    PostMessageA(window, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(setPath), BN_CLICKED), reinterpret_cast<LPARAM>(setPath));
    PostMessageA(setPath, BM_CLICK, 0, 0);
    EXPECT_EQ(WaitForBox(app, std::chrono::seconds(1)).Window, nullptr);
    CloseAndWait(app);
    EXPECT_EQ(StoredText(IdeKey("5.0"), "Search Path"), "C:\\Old;");
}

TEST_F(AppTest, FolderDeletedDuringItsScanNeverReachesTheSearchPath)
{
    TTempTree tree;
    tree.File("small\\a.pas");
    TestRegistry::Plant(SettingsKey, "Folder Items", REG_DWORD, Dword(2));
    TestRegistry::Plant(SettingsKey, "Folder0", REG_SZ, Sz(tree.Path("small")));
    // Big enough to be still scanning when the test acts, with units early on.
    TestRegistry::Plant(SettingsKey, "Folder1", REG_SZ, Sz("Z:\\usr\\share"));
    TestRegistry::Plant(IdeKey("5.0"), "Search Path", REG_SZ, Sz("C:\\Old;"));
    TApp app;
    const HWND window = app.WaitForWindow();
    ASSERT_NE(window, nullptr);
    const HWND foldersGroup = FindGroup(window, "Folders To Scan");
    const HWND preview = FindGroup(window, Preview);
    const HWND search = FindList(preview);
    auto fromUsr = [&] {
        const auto entries = Entries(search);
        return std::count_if(entries.begin(), entries.end(),
                             [](const std::string& entry) { return entry.rfind("Z:\\usr", 0) == 0; });
    };
    ASSERT_TRUE(WaitFor([&] { return fromUsr() > 0; }, std::chrono::seconds(60)));
    ASSERT_EQ(Entries(FindList(foldersGroup)), (TEntries{tree.Path("small"), "Z:\\usr\\share"}));
    const HWND setPath = FindButton(preview, "Set Path");
    ASSERT_FALSE(IsWindowEnabled(setPath));
    ClickEntry(FindList(foldersGroup), 1);
    Click(FindButton(foldersGroup, "Delete"));
    EXPECT_EQ(Entries(FindList(foldersGroup)), TEntries{tree.Path("small")});
    ASSERT_TRUE(WaitFor([&] { return IsWindowEnabled(setPath) != FALSE; }));
    EXPECT_EQ(SettledEntries(search), (TEntries{"$(DELPHI)\\BIN", "$(DELPHI)\\IMPORTS", "$(DELPHI)\\LIB", "C:\\Old",
                                                tree.Path("small")}));
    Click(setPath);
    const TBox box = WaitForBox(app);
    ASSERT_NE(box.Window, nullptr);
    EXPECT_EQ(box.Text, RestartNotice);
    Acknowledge(box);
    CloseAndWait(app);
    EXPECT_EQ(StoredText(IdeKey("5.0"), "Search Path"),
              "$(DELPHI)\\BIN;$(DELPHI)\\IMPORTS;$(DELPHI)\\LIB;C:\\Old;" + tree.Path("small") + ";");
}

TEST_F(AppTest, WrongTypedIdeValueIsReportedAndTheIgnoredEntryIsNotWritten)
{
    TestRegistry::Plant(IdeKey("5.0"), "Search Path", REG_DWORD, Dword(5));
    TestRegistry::Plant(SettingsKey, "Ignore Items", REG_DWORD, Dword(1));
    TestRegistry::Plant(SettingsKey, "Ignore0", REG_SZ, Sz("$(DELPHI)\\LIB"));
    TApp app;
    // The Ignore step comes first, then the versions that could not be read.
    const TBox ignored = WaitForBox(app);
    ASSERT_NE(ignored.Window, nullptr);
    EXPECT_EQ(ignored.Text, "$(DELPHI)\\LIB");
    Acknowledge(ignored);
    const TBox unread = WaitForBox(app);
    ASSERT_NE(unread.Window, nullptr);
    EXPECT_EQ(unread.Title, "Quillmere");
    EXPECT_EQ(unread.Text, "The search path of these IDE versions could not be read, so their entries are not in "
                           "the search list:\nDelphi 5: Invalid data type for 'Search Path'");
    EXPECT_TRUE(unread.HasIcon);
    Acknowledge(unread);
    const HWND window = app.WaitForWindow();
    ASSERT_NE(window, nullptr);
    const HWND preview = FindGroup(window, Preview);
    EXPECT_EQ(SettledEntries(FindList(preview)), (TEntries{"$(DELPHI)\\BIN", "$(DELPHI)\\IMPORTS"}));
    Click(FindButton(preview, "Set Path"));
    const TBox box = WaitForBox(app);
    ASSERT_NE(box.Window, nullptr);
    EXPECT_EQ(box.Text, RestartNotice);
    Acknowledge(box);
    CloseAndWait(app);
    EXPECT_EQ(StoredText(IdeKey("5.0"), "Search Path"), "$(DELPHI)\\BIN;$(DELPHI)\\IMPORTS;");
}

TEST_F(AppTest, SecondStartBringsTheFirstWindowForward)
{
    TApp first;
    const HWND window = first.WaitForWindow();
    ASSERT_NE(window, nullptr);
    ShowWindow(window, SW_MINIMIZE);
    ASSERT_TRUE(WaitFor([&] { return IsIconic(window) != FALSE; }));
    TApp second;
    EXPECT_EQ(second.WaitForExit(), 0);
    EXPECT_TRUE(WaitFor([&] { return IsIconic(window) == FALSE; }));
    EXPECT_EQ(CountWindows("TForm1"), 1);
    CloseAndWait(first);
}

// A second start with another profile than the running window's is not
// taken for the first: its own box names both, and nothing changes. The same
// profile in another letter case is the same key, so the same window.
TEST_F(AppTest, ASecondStartWithAnotherProfileSaysSoAndChangesNothing)
{
    TestRegistry::Plant(IdeKey("7.0"), "Search Path", REG_SZ, Sz("C:\\Own;"));
    TApp first;
    const HWND window = first.WaitForWindow();
    ASSERT_NE(window, nullptr);
    {
        TApp second("-rTeamB");
        const TBox box = WaitForBox(second);
        ASSERT_NE(box.Window, nullptr);
        EXPECT_EQ(box.Text, "Quillmere runs already on the IDE's own settings, and this start asked for profile TeamB. "
                            "One window runs at a time: close it, then start Quillmere again; nothing was changed.");
        EXPECT_EQ(second.Window(), nullptr);
        Acknowledge(box);
        EXPECT_EQ(second.WaitForExit(), 1);
    }
    EXPECT_EQ(CountWindows("TForm1"), 1);
    EXPECT_EQ(StoredText(IdeKey("7.0"), "Search Path"), "C:\\Own;");
    CloseAndWait(first);

    // The other way round, and one letter case for another.
    TApp team("-rTeamA");
    ASSERT_NE(team.WaitForWindow(), nullptr);
    {
        TApp own;
        const TBox box = WaitForBox(own);
        ASSERT_NE(box.Window, nullptr);
        EXPECT_EQ(box.Text.rfind("Quillmere runs already on profile TeamA, and this start asked for the IDE's own settings.", 0), 0u)
            << box.Text;
        Acknowledge(box);
        EXPECT_EQ(own.WaitForExit(), 1);
    }
    TApp sameKey("-rteama");
    EXPECT_EQ(sameKey.WaitForExit(), 0);
    CloseAndWait(team);
}

// A copy of an earlier release publishes its process id alone (the test
// stands in for one: it holds the name and publishes its own id as such a
// copy did). A start on a profile cannot tell whether that copy edits the
// same: its own box says so and nothing changes. A start without a profile
// is taken for that copy's, as before.
TEST_F(AppTest, ASecondStartOnAProfileBesideAnEarlierReleaseSaysThatProfileIsUnknown)
{
    TestRegistry::Plant(IdeKey("7.0"), "Search Path", REG_SZ, Sz("C:\\Own;"));
    const TUniqueHandle name(CreateMutexA(nullptr, FALSE, "Local\\Brenvik.Quillmere"));
    ASSERT_TRUE(name);
    const TUniqueHandle shared(CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(DWORD),
                                                  "Local\\Brenvik.Quillmere.ProcessId"));
    ASSERT_TRUE(shared);
    const TUniqueView view(MapViewOfFile(shared.get(), FILE_MAP_WRITE, 0, 0, sizeof(DWORD)));
    ASSERT_TRUE(view);
    *static_cast<volatile DWORD*>(view.get()) = GetCurrentProcessId();
    {
        TApp team("-rTeamB");
        const TBox box = WaitForBox(team);
        ASSERT_NE(box.Window, nullptr);
        EXPECT_EQ(box.Text, "Quillmere runs already on an unknown profile (a copy of an earlier release does not tell "
                            "which), and this start asked for profile TeamB. One window runs at a time: close it, "
                            "then start Quillmere again; nothing was changed.");
        EXPECT_EQ(team.Window(), nullptr);
        Acknowledge(box);
        EXPECT_EQ(team.WaitForExit(), 1);
    }
    TApp own;
    EXPECT_EQ(own.WaitForExit(), 0);
    EXPECT_EQ(CountWindows("TForm1"), 0);
    EXPECT_EQ(StoredText(IdeKey("7.0"), "Search Path"), "C:\\Own;");
}

// Last: the session's end also ends Wine's own background programs.
TEST_F(AppTest, EndOfTheSessionSavesTheEditsMade)
{
    TApp app;
    const HWND window = app.WaitForWindow();
    ASSERT_NE(window, nullptr);
    const HWND fixedGroup = FindGroup(window, "Fixed Entries (Always Add These)");
    Click(FindButton(fixedGroup, "Add Fixed"));
    const TBox prompt = WaitForBox(app);
    ASSERT_NE(prompt.Window, nullptr);
    AnswerPrompt(prompt, "C:\\Session", true);
    ASSERT_EQ(Entries(FindList(fixedGroup)).size(), 4u);
    ASSERT_TRUE(EndSession());
    EXPECT_NE(app.WaitForExit(std::chrono::seconds(30)), -1);
    EXPECT_EQ(StoredText(SettingsKey, "Fixed Items"), "4");
    EXPECT_EQ(StoredText(SettingsKey, "Fixed3"), "C:\\Session");
}

}  // namespace
