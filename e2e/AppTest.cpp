#include "e2e/Driver.h"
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
std::string Sz(const std::string& text) { return text + '\0'; }
std::string Dword(std::int32_t value) { return std::string(reinterpret_cast<const char*>(&value), 4); }

// A stored value as text: a REG_DWORD as its number, a string up to its NUL.
std::string Stored(const std::string& key, const std::string& name)
{
    std::uint32_t type = 0;
    std::string data;
    if (!TestRegistry::Read(key, name, type, data))
        return "<none>";
    if (type == REG_DWORD)
        return std::to_string(*reinterpret_cast<const std::int32_t*>(data.data()));
    return data.substr(0, data.find('\0'));
}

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
    EXPECT_EQ(Stored(SettingsKey, "Fixed Items"), "3");
    EXPECT_EQ(Stored(SettingsKey, "Fixed0"), "$(DELPHI)\\BIN");
    EXPECT_EQ(Stored(SettingsKey, "Fixed1"), "$(DELPHI)\\IMPORTS");
    EXPECT_EQ(Stored(SettingsKey, "Fixed2"), "$(DELPHI)\\LIB");
    EXPECT_EQ(Stored(SettingsKey, "Ignore Items"), "0");
    EXPECT_EQ(Stored(SettingsKey, "Folder Items"), "0");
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
    EXPECT_EQ(Stored(SettingsKey, "Folder Items"), "2");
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
    EXPECT_EQ(Stored(IdeKey("4.0"), "Search Path"), written);
    EXPECT_EQ(Stored(IdeKey("5.0"), "Search Path"), "C:\\Old;");
    EXPECT_EQ(Stored(IdeKey("6.0"), "Search Path"), written);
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
    EXPECT_EQ(Stored(SettingsKey, "Fixed Items"), "3");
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
    EXPECT_EQ(Stored(SettingsKey, "Folder Items"), "1");
    EXPECT_EQ(Stored(SettingsKey, "Folder0"), "Z:\\usr");
}

}  // namespace
