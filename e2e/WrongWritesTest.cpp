#include "e2e/AppFixture.h"
#include "e2e/Driver.h"
#include "platform/tests/support/TempTree.h"
#include "platform/tests/support/TestData.h"
#include "platform/tests/support/TestRegistry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

namespace {

using namespace AppFixture;
using namespace Driver;

using WrongWritesTest = TAppTest;

const std::string Backups = "Software\\Brenvik\\Quillmere\\Backups\\";
const std::string StaleRefusal = "The lists have changed since the last scan, so the search list is out of date; "
                                 "press Scan, check the preview, then set the path; no search path was written.";

struct TStored {
    std::uint32_t Type = REG_NONE;
    std::string Data;
    bool operator==(const TStored&) const = default;
};

std::ostream& operator<<(std::ostream& out, const TStored& stored)
{
    return out << "type " << stored.Type << ", " << testing::PrintToString(stored.Data);
}

TStored Stored(const std::string& key, const std::string& name)
{
    TStored stored;
    TestRegistry::Read(key, name, stored.Type, stored.Data);
    return stored;
}

// A value the IDE's own format does not have may still be the user's only
// copy of its search path: it is kept exactly, and Restore puts it back.
TEST_F(WrongWritesTest, AValueThatIsNotTextIsKeptAndRestoredWithItsType)
{
    const TStored multi{REG_MULTI_SZ, std::string("C:\\M1\0C:\\M2\0\0", 13)};
    TestRegistry::Plant(IdeKey("5.0"), "Search Path", multi.Type, multi.Data);
    TApp app;
    const TBox unread = WaitForBox(app);
    EXPECT_EQ(unread.Text.rfind("The search path of these IDE versions could not be read", 0), 0u) << unread.Text;
    Acknowledge(unread);
    const HWND window = app.WaitForWindow();
    ASSERT_NE(window, nullptr) << app.State();
    EXPECT_EQ(SettledEntries(FindList(FindGroup(window, Preview))), BuiltIn);
    EXPECT_EQ(SetPath(app), RestartNotice);
    EXPECT_EQ(StoredText(IdeKey("5.0"), "Search Path"), "$(DELPHI)\\BIN;$(DELPHI)\\IMPORTS;$(DELPHI)\\LIB;");
    // Kept as data beside its type, which earlier versions pass over.
    EXPECT_EQ(Stored(Backups + "Delphi 5", "Type0"), (TStored{REG_DWORD, Dword(REG_MULTI_SZ)}));
    EXPECT_EQ(Stored(Backups + "Delphi 5", "Path0").Type, static_cast<std::uint32_t>(REG_BINARY));

    Click(FindButton(FindGroup(window, Preview), "Restore..."));
    const TBox dialog = WaitForBox(app);
    ASSERT_EQ(dialog.Title, "Restore Search Path");
    const HWND backups = FindWindowExA(dialog.Window, nullptr, "ListBox", nullptr);
    const HWND entries = FindWindowExA(dialog.Window, backups, "ListBox", nullptr);
    const TEntries lines = Entries(backups);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("not a search path (REG_MULTI_SZ)"), std::string::npos) << lines[0];
    ClickEntry(backups, 0);
    EXPECT_TRUE(WaitFor([&] { return Entries(entries) == TEntries{"C:\\M1", "C:\\M2"}; }));
    const HWND restore = FindButton(dialog.Window, "Restore");
    EXPECT_TRUE(WaitFor([&] { return IsWindowEnabled(restore) != FALSE; }));
    Click(restore);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(dialog.Window); }));
    const TBox notice = WaitForBox(app);
    EXPECT_EQ(notice.Text, RestartNotice);
    Acknowledge(notice);
    EXPECT_EQ(Stored(IdeKey("5.0"), "Search Path"), multi);
    EXPECT_EQ(StoredText(Backups + "Delphi 5", "Path0"), "$(DELPHI)\\BIN;$(DELPHI)\\IMPORTS;$(DELPHI)\\LIB;");
    CloseAndWait(app);
}

// What Set Path writes is what the lists and ticks give now: an entry just
// ignored, or another version's entries, never reach an IDE.
TEST_F(WrongWritesTest, SetPathRefusesAnOutOfDateListAndWritesTheRebuiltOne)
{
    TestRegistry::Plant(IdeKey("4.0"), "Search Path", REG_SZ, Sz("C:\\Old4;"));
    TestRegistry::Plant(IdeKey("5.0"), "Search Path", REG_SZ, Sz("C:\\Old5;"));
    TApp app;
    const HWND window = app.WaitForWindow();
    ASSERT_NE(window, nullptr) << app.State();
    const HWND preview = FindGroup(window, Preview);
    const HWND search = FindList(preview);
    SettledEntries(search);

    Click(FindButton(FindGroup(window, "Fixed Entries (Always Add These)"), "Add Fixed"));
    AnswerPrompt(WaitForBox(app), "C:\\NewFixed", true);
    const TEntries listed = SettledEntries(search);
    const auto added = std::find(listed.begin(), listed.end(), "C:\\NewFixed");
    ASSERT_NE(added, listed.end());
    ClickEntry(search, static_cast<int>(added - listed.begin()));
    Click(FindButton(FindGroup(window, "Folders To Ignore"), "Add Selected"));
    EXPECT_EQ(SetPath(app), StaleRefusal);
    EXPECT_EQ(StoredText(IdeKey("5.0"), "Search Path"), "C:\\Old5;");

    // A scan tells of the fixed entry now ignored, and leaves it out.
    const auto scan = [&] {
        Click(FindButton(preview, "Scan"));
        const TBox ignored = WaitForBox(app);
        EXPECT_EQ(ignored.Text, "C:\\NewFixed");
        Acknowledge(ignored);
        SettledEntries(search);
    };
    // With the IDE's entries taken over, a tick changes the list too.
    Click(FindButton(preview, "Delphi 4"));
    scan();
    Click(FindButton(preview, "Delphi 4"));
    EXPECT_EQ(SetPath(app), StaleRefusal);
    Click(FindButton(preview, "Delphi 4"));
    EXPECT_EQ(SetPath(app), StaleRefusal);
    scan();
    EXPECT_EQ(SetPath(app), RestartNotice);
    const std::string written = "$(DELPHI)\\BIN;$(DELPHI)\\IMPORTS;$(DELPHI)\\LIB;C:\\Old4;C:\\Old5;";
    EXPECT_EQ(StoredText(IdeKey("4.0"), "Search Path"), written);
    EXPECT_EQ(StoredText(IdeKey("5.0"), "Search Path"), written);
    CloseAndWait(app);
}

// The compiler reads an empty entry as its current folder.
TEST_F(WrongWritesTest, EmptyAndBlankEntriesOfTheIdeAreNotWrittenBack)
{
    TestRegistry::Plant(IdeKey("5.0"), "Search Path", REG_SZ, Sz(";;  ;C:\\Keep;;"));
    TApp app;
    const HWND window = app.WaitForWindow();
    ASSERT_NE(window, nullptr) << app.State();
    SettledEntries(FindList(FindGroup(window, Preview)));
    EXPECT_EQ(SetPath(app), RestartNotice);
    EXPECT_EQ(StoredText(IdeKey("5.0"), "Search Path"), "$(DELPHI)\\BIN;$(DELPHI)\\IMPORTS;$(DELPHI)\\LIB;C:\\Keep;");
    CloseAndWait(app);
}

// Every folder the scan leaves out is named with its reason, in a box that
// fits the screen however deep the tree.
TEST_F(WrongWritesTest, FoldersLeftOutAreNamedInABoxThatFitsTheScreen)
{
    TTempTree tree;
    tree.File("libs\\kept\\k.pas");
    const std::filesystem::path unnameable = tree.Native("libs\\cyrillic") / std::filesystem::path(u8"\u042E\u043D\u0438\u0442.pas");
    std::filesystem::create_directories(unnameable.parent_path());
    std::ofstream(unnameable).put('x');
    std::string deep = "libs";
    for (int level = 0; level < 200; ++level)
        deep += "\\d";
    tree.File(deep + "\\u.pas");
    const std::string locked = LockedTreePath();
    TestRegistry::Plant(SettingsKey, "Folder Items", REG_DWORD, Dword(3));
    TestRegistry::Plant(SettingsKey, "Folder0", REG_SZ, Sz(tree.Path("libs")));
    TestRegistry::Plant(SettingsKey, "Folder1", REG_SZ, Sz(locked));
    TestRegistry::Plant(SettingsKey, "Folder2", REG_SZ, Sz(tree.Path("Componentz")));
    TApp app;
    const TBox box = WaitForBox(app, std::chrono::seconds(60));
    ASSERT_NE(box.Window, nullptr) << app.State();
    for (const std::string& named :
         {"These folders to scan do not exist or are not folders, so nothing was found there:\n" +
              tree.Path("Componentz"),
          "so nothing in them is in the search list:\n" + locked + "\\locked",
          "as the names of their units cannot be written in the system's code page:\n" + tree.Path("libs\\cyrillic"),
          std::string("These folders were not scanned, as their paths are too long for the system's file calls:\n")})
        EXPECT_NE(box.Text.find(named), std::string::npos) << named << "\nnot in:\n" << box.Text;
    RECT bounds{};
    GetWindowRect(box.Window, &bounds);
    EXPECT_LE(bounds.right - bounds.left, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_LE(bounds.bottom - bounds.top, GetSystemMetrics(SM_CYSCREEN));
    Acknowledge(box);
    const HWND window = app.WaitForWindow();
    ASSERT_NE(window, nullptr) << app.State();
    const TEntries listed = SettledEntries(FindList(FindGroup(window, Preview)));
    EXPECT_NE(std::find(listed.begin(), listed.end(), tree.Path("libs\\kept")), listed.end());
    EXPECT_NE(std::find(listed.begin(), listed.end(), locked + "\\kept"), listed.end());
    CloseAndWait(app);
}

// Clicks that no user can make, posted by another program: on Set Path while
// one of the program's boxes is open (here the start-up box naming a fixed
// entry that is ignored), and on a disabled version box. Neither does anything.
TEST_F(WrongWritesTest, ClicksNoUserCanMakeDoNothing)
{
    TestRegistry::Plant(SettingsKey, "Fixed Items", REG_DWORD, Dword(2));
    TestRegistry::Plant(SettingsKey, "Fixed0", REG_SZ, Sz("C:\\Kept"));
    TestRegistry::Plant(SettingsKey, "Fixed1", REG_SZ, Sz("C:\\Both"));
    TestRegistry::Plant(SettingsKey, "Ignore Items", REG_DWORD, Dword(1));
    TestRegistry::Plant(SettingsKey, "Ignore0", REG_SZ, Sz("c:\\both"));
    TestRegistry::Plant(SettingsKey, "Versions", REG_SZ, Sz("5"));
    TestRegistry::Plant(IdeKey("5.0"), "Search Path", REG_SZ, Sz("C:\\Old5;"));
    TApp app;
    const TBox box = WaitForBox(app);
    ASSERT_NE(box.Window, nullptr);
    // The window is made but not shown while the box is open.
    const HWND hidden = FindWindowA("TForm1", nullptr);
    ASSERT_NE(hidden, nullptr);
    const HWND preview = FindGroup(hidden, Preview);
    PostMessageA(FindButton(preview, "Set Path"), BM_CLICK, 0, 0);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    EXPECT_EQ(StoredText(IdeKey("5.0"), "Search Path"), "C:\\Old5;");
    Acknowledge(box);
    ASSERT_EQ(app.WaitForWindow(), hidden);
    SettledEntries(FindList(preview));
    EXPECT_EQ(WaitForBox(app, std::chrono::seconds(1)).Window, nullptr);
    EXPECT_EQ(StoredText(IdeKey("5.0"), "Search Path"), "C:\\Old5;");
    // The same with the search list complete, while the Restore dialog is open.
    Click(FindButton(preview, "Restore..."));
    const TBox restore = WaitForBox(app);
    ASSERT_EQ(restore.Title, "Restore Search Path");
    PostMessageA(FindButton(preview, "Set Path"), BM_CLICK, 0, 0);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    EXPECT_EQ(StoredText(IdeKey("5.0"), "Search Path"), "C:\\Old5;");
    Cancel(restore);
    EXPECT_EQ(WaitForBox(app, std::chrono::seconds(1)).Window, nullptr);

    const HWND d7 = FindButton(preview, "Delphi 7");
    ASSERT_FALSE(IsWindowEnabled(d7));
    PostMessageA(d7, BM_CLICK, 0, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_FALSE(Checked(d7));
    EXPECT_EQ(StoredText(SettingsKey, "Versions"), "5");
    CloseAndWait(app);
}

}  // namespace
