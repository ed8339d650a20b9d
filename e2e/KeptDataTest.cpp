#include "e2e/AppFixture.h"
#include "e2e/Driver.h"
#include "platform/Clipboard.h"
#include "platform/CodePage.h"
#include "platform/tests/support/TempTree.h"
#include "platform/tests/support/TestData.h"
#include "platform/tests/support/TestRegistry.h"

#include <gtest/gtest.h>

namespace {

using namespace AppFixture;
using namespace Driver;

using KeptDataTest = TAppTest;

// The stored text of a value in UTF-16, "<none>" when there is none.
std::u16string StoredExact(const std::string& key, const std::string& name)
{
    std::uint32_t type = 0;
    std::u16string text;
    if (!TestRegistry::ReadUnrepresentable(key, name, type, text))
        return u"<none>";
    return text;
}

// Names stored through the wide calls, as a .reg file or another tool
// stores them, reach the IDE, the backup and the settings exactly: never as
// "?" nor as near characters of the code page.
TEST_F(KeptDataTest, NamesOutsideTheCodePageAreWrittenExactly)
{
    const std::u16string library = u"C:\\\u0411\u0438\u0431\u043B\u0438\u043E\u0442\u0435\u043A\u0430";
    const std::u16string lodz = u"C:\\\u0141\u00F3d\u017A\\Lib";
    const std::u16string japan = u"C:\\\u65E5\u672C";
    const std::u16string old = library + u";" + lodz + u";C:\\Keep;";
    TestRegistry::CreateKey(IdeKey("5.0"));
    TestRegistry::PlantUnrepresentable(IdeKey("5.0"), "Search Path", REG_SZ, old);
    TestRegistry::Plant(SettingsKey, "Fixed Items", REG_DWORD, Dword(2));
    TestRegistry::Plant(SettingsKey, "Fixed0", REG_SZ, Sz("$(DELPHI)\\LIB"));
    TestRegistry::PlantUnrepresentable(SettingsKey, "Fixed1", REG_SZ, japan);
    TApp app;
    const HWND window = app.WaitForWindow();
    ASSERT_NE(window, nullptr) << app.State();
    const HWND preview = FindGroup(window, Preview);
    EXPECT_EQ(SettledEntries(FindList(preview)).size(), 5u);
    const std::u16string listed = u"$(DELPHI)\\LIB;" + japan + u";" + library + u";" + lodz + u";C:\\Keep;";
    SetClipboardText(u"");
    PressCtrl(FindList(preview), 'C');
    EXPECT_TRUE(WaitFor([&] { return ClipboardText() == listed; })) << ToUtf8(ClipboardText());
    Click(FindButton(preview, "Set Path"));
    const TBox notice = WaitForBox(app);
    EXPECT_EQ(notice.Text, RestartNotice);
    Acknowledge(notice);
    // In the list's order, each entry with its own text.
    EXPECT_EQ(StoredExact(IdeKey("5.0"), "Search Path"), listed);
    EXPECT_EQ(StoredExact(SettingsKey + "\\Backups\\Delphi 5", "Path0"), old);
    CloseAndWait(app);
    EXPECT_EQ(StoredExact(SettingsKey, "Fixed1"), japan);
}

// Entries stored without their count are the user's, not a first run.
TEST_F(KeptDataTest, EntriesWithoutTheirCountAreToldAndKept)
{
    for (int i = 0; i < 4; ++i)
        TestRegistry::Plant(SettingsKey, "Fixed" + std::to_string(i), REG_SZ, Sz("C:\\Mine" + std::to_string(i)));
    TApp app;
    const TBox box = WaitForBox(app);
    ASSERT_NE(box.Window, nullptr) << app.State();
    EXPECT_EQ(box.Text, "The count 'Fixed Items' is missing.");
    Acknowledge(box);
    const HWND window = app.WaitForWindow();
    ASSERT_NE(window, nullptr) << app.State();
    EXPECT_EQ(Entries(FindList(FindGroup(window, "Fixed Entries (Always Add These)"))),
              (TEntries{"C:\\Mine0", "C:\\Mine1", "C:\\Mine2", "C:\\Mine3"}));
    CloseAndWait(app);
    EXPECT_EQ(StoredText(SettingsKey, "Fixed Items"), "<none>");
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(StoredText(SettingsKey, "Fixed" + std::to_string(i)), "C:\\Mine" + std::to_string(i));
}

// A version uninstalled while the window is open does not keep the others
// from being written, and the user is told which were written and which not.
TEST_F(KeptDataTest, SetPathWritesEveryVersionItCanAndTellsOfTheOthers)
{
    TestRegistry::CreateKey("Software\\Borland\\Delphi\\4.0");
    TestRegistry::Plant(IdeKey("5.0"), "Search Path", REG_SZ, Sz("C:\\Old5;"));
    TestRegistry::Plant(IdeKey("6.0"), "Search Path", REG_SZ, Sz("C:\\Old6;"));
    TApp app;
    const HWND window = app.WaitForWindow();
    ASSERT_NE(window, nullptr) << app.State();
    const HWND preview = FindGroup(window, Preview);
    const HWND option = FindButton(FindGroup(window, "Options"), "Add Current Entries Not In Path To Fixed Entries");
    Click(option);
    Click(FindButton(preview, "Scan"));
    EXPECT_EQ(SettledEntries(FindList(preview)), BuiltIn);
    Click(FindButton(preview, "Delphi 4"));
    Click(FindButton(preview, "Delphi 6"));
    TestRegistry::DeleteKey("Software\\Borland\\Delphi\\4.0");
    Click(FindButton(preview, "Set Path"));
    const TBox error = WaitForBox(app);
    EXPECT_EQ(error.Text, "The search path was not written into:\n"
                          "Delphi 4 is not installed for this user (no key '\\Software\\Borland\\Delphi\\4.0'); "
                          "its search path was not set\n\n"
                          "It was written into Delphi 5, Delphi 6.");
    Acknowledge(error);
    const TBox notice = WaitForBox(app);
    EXPECT_EQ(notice.Text, RestartNotice);
    Acknowledge(notice);
    EXPECT_EQ(StatusText(window), "Search path written to Delphi 5 and Delphi 6; not to Delphi 4");
    const std::string written = "$(DELPHI)\\BIN;$(DELPHI)\\IMPORTS;$(DELPHI)\\LIB;";
    EXPECT_EQ(StoredText(IdeKey("5.0"), "Search Path"), written);
    EXPECT_EQ(StoredText(IdeKey("6.0"), "Search Path"), written);
    EXPECT_FALSE(TestRegistry::KeyExists(IdeKey("4.0")));
    CloseAndWait(app);
}

// Such a folder would be two entries of the search path.
TEST_F(KeptDataTest, ADroppedFolderHoldingASemicolonIsNamedAndNotAdded)
{
    TTempTree tree;
    tree.Folder("Odd;Name");
    tree.Folder("Plain");
    TApp app;
    const HWND window = app.WaitForWindow();
    ASSERT_NE(window, nullptr) << app.State();
    const HWND fixed = FindList(FindGroup(window, "Fixed Entries (Always Add These)"));
    ASSERT_TRUE(DropFiles(app, fixed, {tree.Path("Odd;Name"), tree.Path("Plain")}));
    const TBox box = WaitForBox(app);
    EXPECT_EQ(box.Text, "These folders were not added, as \";\" separates the entries of a search path:\n" +
                            tree.Path("Odd;Name") + ".");
    Acknowledge(box);
    TEntries expected = BuiltIn;
    expected.push_back(tree.Path("Plain"));
    EXPECT_EQ(Entries(fixed), expected);
    // Saved with the drop, before Close.
    EXPECT_EQ(StoredText(SettingsKey, "Fixed Items"), "4");
    EXPECT_EQ(StoredText(SettingsKey, "Fixed3"), tree.Path("Plain"));
    CloseAndWait(app);
    EXPECT_EQ(StoredText(SettingsKey, "Fixed Items"), "4");
}

// Every edit is saved at once: a deleted entry's value goes with it, so that
// a count lost later never brings it back.
TEST_F(KeptDataTest, ADeletedEntryLeavesNothingStoredBehind)
{
    TestRegistry::Plant(SettingsKey, "Fixed Items", REG_DWORD, Dword(3));
    for (int i = 0; i < 3; ++i)
        TestRegistry::Plant(SettingsKey, "Fixed" + std::to_string(i), REG_SZ, Sz("C:\\Mine" + std::to_string(i)));
    TApp app;
    const HWND window = app.WaitForWindow();
    ASSERT_NE(window, nullptr) << app.State();
    const HWND group = FindGroup(window, "Fixed Entries (Always Add These)");
    ClickEntry(FindList(group), 2);
    Click(FindButton(group, "Delete"));
    EXPECT_TRUE(WaitFor([&] { return StoredText(SettingsKey, "Fixed Items") == "2"; }));
    EXPECT_EQ(StoredText(SettingsKey, "Fixed2"), "<none>");
    CloseAndWait(app);
    EXPECT_EQ(StoredText(SettingsKey, "Fixed Items"), "2");
    EXPECT_EQ(StoredText(SettingsKey, "Fixed1"), "C:\\Mine1");
    EXPECT_EQ(StoredText(SettingsKey, "Fixed2"), "<none>");
}

}  // namespace
