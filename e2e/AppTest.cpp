#include "e2e/Driver.h"
#include "platform/tests/support/TestData.h"
#include "platform/tests/support/TempTree.h"
#include "platform/tests/support/TestRegistry.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using TEntries = std::vector<std::string>;
using namespace Driver;

const std::string SettingsKey = "Software\\Brenvik\\Quillmere";
const TEntries BuiltIn = {"$(DELPHI)\\BIN", "$(DELPHI)\\IMPORTS", "$(DELPHI)\\LIB"};
const char* const Preview = "Delphi Library Search List Preview";
const char* const RestartNotice = "You need to restart Delphi for these changes to take effect.";

std::string IdeKey(const char* version) { return std::string("Software\\Borland\\Delphi\\") + version + "\\Library"; }


class AppTest : public testing::Test {
protected:
    void SetUp() override
    {
        TestRegistry::DeleteKey("Software\\Brenvik");
        TestRegistry::DeleteKey("Software\\Borland");
    }
    void TearDown() override { SetUp(); }

    void CloseAndWait(TApp& app)
    {
        Click(FindButton(FindGroup(app.Window(), Preview), "Close"));
        EXPECT_EQ(app.WaitForExit(), 0);
    }
};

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
    TestRegistry::Plant(SettingsKey, "Fixed Items", REG_DWORD, Dword(1));
    TestRegistry::Plant(SettingsKey, "Fixed0", REG_SZ, Sz("C:\\Fixed"));
    TestRegistry::Plant(SettingsKey, "Folder Items", REG_DWORD, Dword(2));
    TestRegistry::Plant(SettingsKey, "Folder0", REG_SZ, Sz(tree.Path("src")));
    TestRegistry::Plant(SettingsKey, "Folder1", REG_SZ, Sz(tree.Path("lib")));
    TestRegistry::Plant(SettingsKey, "Ignore Items", REG_DWORD, Dword(1));
    TestRegistry::Plant(SettingsKey, "Ignore0", REG_SZ, Sz(tree.Path("SRC\\SKIP")));
    TApp app;
    const HWND window = app.WaitForWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(SettledEntries(FindList(FindGroup(window, Preview))),
              (TEntries{"C:\\Fixed", tree.Path("lib"), tree.Path("src"), tree.Path("src\\units")}));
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
    TApp app;
    const HWND window = app.WaitForWindow();
    ASSERT_NE(window, nullptr);
    const HWND preview = FindGroup(window, Preview);
    EXPECT_EQ(SettledEntries(FindList(preview)),
              (TEntries{"$(DELPHI)\\BIN", "$(DELPHI)\\IMPORTS", "$(DELPHI)\\LIB", "C:\\Old"}));
    Click(FindButton(preview, "Delphi 4"));
    Click(FindButton(preview, "Delphi 5"));
    Click(FindButton(preview, "Delphi 6"));
    Click(FindButton(preview, "Set Path"));
    const TBox box = WaitForBox(app);
    ASSERT_NE(box.Window, nullptr);
    EXPECT_EQ(box.Title, "Information");
    EXPECT_EQ(box.Text, RestartNotice);
    EXPECT_TRUE(box.HasIcon);
    Acknowledge(box);
    CloseAndWait(app);
    const std::string written = "$(DELPHI)\\BIN;$(DELPHI)\\IMPORTS;$(DELPHI)\\LIB;C:\\Old;";
    EXPECT_EQ(StoredText(IdeKey("4.0"), "Search Path"), written);
    EXPECT_EQ(StoredText(IdeKey("5.0"), "Search Path"), "C:\\Old;");
    EXPECT_EQ(StoredText(IdeKey("6.0"), "Search Path"), written);
}

TEST_F(AppTest, StoredCountOfTheWrongTypeIsShownAndTheWindowOpens)
{
    TestRegistry::Plant(SettingsKey, "Fixed Items", REG_SZ, Sz("3"));
    TApp app;
    const TBox box = WaitForBox(app);
    ASSERT_NE(box.Window, nullptr);
    EXPECT_EQ(box.Title, "Quillmere");
    EXPECT_EQ(box.Text, "Invalid data type for 'Fixed Items'");
    EXPECT_TRUE(box.HasIcon);
    Acknowledge(box);
    const HWND window = app.WaitForWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Entries(FindList(FindGroup(window, "Fixed Entries (Always Add These)"))), BuiltIn);
    CloseAndWait(app);
    EXPECT_EQ(StoredText(SettingsKey, "Fixed Items"), "3");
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
    typedAdd(foldersGroup, "Add Folder", "New Folder To Scan", "C:\\Dup", true);
    typedAdd(foldersGroup, "Add Folder", "New Folder To Scan", "c:\\dup", true);
    typedAdd(ignoreGroup, "Add Folder", "New Folder To Ignore", "C:\\Cancelled", false);
    typedAdd(fixedGroup, "Add Fixed", "New Fixed Item", std::string(300, 'x'), true);
    const std::string longest(255, 'x');
    EXPECT_EQ(Entries(fixed), (TEntries{"$(DELPHI)\\BIN", "$(DELPHI)\\IMPORTS", "$(DELPHI)\\LIB", "C:\\Typed ", longest}));
    EXPECT_EQ(Entries(folders), (TEntries{"   ", "C:\\Dup", "c:\\dup"}));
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
    EXPECT_EQ(Entries(folders), (TEntries{"   ", "c:\\dup"}));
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

}  // namespace
