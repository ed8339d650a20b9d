#include "e2e/AppFixture.h"
#include "e2e/Driver.h"
#include "platform/Clipboard.h"
#include "platform/CodePage.h"
#include "platform/tests/support/TestData.h"
#include "platform/tests/support/TempTree.h"
#include "platform/tests/support/TestRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace AppFixture;
using namespace Driver;

const char* const FixedGroup = "Fixed Entries (Always Add These)";
const char* const FoldersGroup = "Folders To Scan";

class WindowFeaturesTest : public TAppTest {
protected:
    static void PlantList(const char* count, const char* entry, const TEntries& entries)
    {
        TestRegistry::Plant(SettingsKey, count, REG_DWORD, Dword(static_cast<std::int32_t>(entries.size())));
        for (std::size_t i = 0; i < entries.size(); ++i)
            TestRegistry::Plant(SettingsKey, entry + std::to_string(i), REG_SZ, Sz(entries[i]));
    }
};

bool StartsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

int ClientWidth(HWND list)
{
    RECT client{};
    GetClientRect(list, &client);
    return client.right;
}

int Extent(HWND list) { return static_cast<int>(SendMessageA(list, LB_GETHORIZONTALEXTENT, 0, 0)); }

int IndexIn(const TEntries& entries, const std::string& entry)
{
    const auto found = std::find(entries.begin(), entries.end(), entry);
    return found != entries.end() ? static_cast<int>(found - entries.begin()) : -1;
}

TEST_F(WindowFeaturesTest, StatusBarShowsTheScanWhileItRunsThenCountsTheEntriesAndTheGreyOnes)
{
    // A tree large enough for the scan to be seen running.
    const std::string big = "Z:\\usr\\share\\fpcsrc";
    PlantList("Fixed Items", "Fixed", {"C:\\Gone\\Nowhere", "C:\\windows"});
    PlantList("Folder Items", "Folder", {big});
    TApp app;
    std::string seen;
    EXPECT_TRUE(WaitFor([&] {
        seen = app.Window() != nullptr ? StatusText(app.Window()) : "";
        return StartsWith(seen, "Scanning " + big);
    })) << seen;
    EXPECT_NE(seen.find(" found)"), std::string::npos) << seen;
    const HWND window = app.WaitForWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(WaitFor([&] { return StatusText(window).find("; scan took ") != std::string::npos; },
                        std::chrono::minutes(2)))
        << StatusText(window);
    const HWND search = FindList(FindGroup(window, Preview));
    const TEntries entries = SettledEntries(search);
    EXPECT_TRUE(StartsWith(StatusText(window), std::to_string(entries.size()) + " entries, 1 not found; scan took "))
        << StatusText(window);
    const int gone = IndexIn(entries, "C:\\Gone\\Nowhere");
    const int there = IndexIn(entries, "C:\\windows");
    ASSERT_GE(gone, 0);
    ASSERT_GE(there, 0);
    EXPECT_EQ(EntryMark(search, gone), 1);
    EXPECT_EQ(EntryMark(search, there), 0);
    EXPECT_EQ(EntryMark(search, static_cast<int>(entries.size()) - 1), 0);
    CloseAndWait(app);
}

TEST_F(WindowFeaturesTest, DelphiEntriesAreJudgedUnderTheTickedVersionsInstallationFolder)
{
    TTempTree tree;
    tree.Folder("d5\\BIN");
    // Where Delphi's 32-bit installer keeps its record, seen from any program.
    const char* const record = "Software\\Borland\\Delphi\\5.0";
    // Gone after the test, also when it fails half-way.
    struct TRecordRemover {
        const char* Record;
        ~TRecordRemover() { RegDeleteKeyExA(HKEY_LOCAL_MACHINE, Record, KEY_WOW64_32KEY, 0); }
    } remover{record};
    TUniqueKey key;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, record, 0, nullptr, 0, KEY_WRITE | KEY_WOW64_32KEY, nullptr,
                              key.put(), nullptr),
              ERROR_SUCCESS);
    const std::string root = tree.Path("d5");
    RegSetValueExA(key.get(), "RootDir", 0, REG_SZ, reinterpret_cast<const BYTE*>(root.c_str()),
                   static_cast<DWORD>(root.size() + 1));
    key.reset();
    TestRegistry::CreateKey("Software\\Borland\\Delphi\\5.0");
    TApp app;
    const HWND window = app.WaitForWindow();
    ASSERT_NE(window, nullptr);
    const HWND search = FindList(FindGroup(window, Preview));
    EXPECT_EQ(SettledEntries(search), BuiltIn);
    EXPECT_TRUE(WaitFor([&] { return StartsWith(StatusText(window), "3 entries, 2 not found; scan took "); }))
        << StatusText(window);
    EXPECT_EQ(EntryMark(search, 0), 0);  // BIN
    EXPECT_EQ(EntryMark(search, 1), 1);
    EXPECT_EQ(EntryMark(search, 2), 1);
    CloseAndWait(app);
}

TEST_F(WindowFeaturesTest, LongEntriesScrollSidewaysAndDeleteWorksAsTheDeleteButton)
{
    TTempTree tree;
    tree.File("one\\a.pas");
    tree.File("two\\b.pas");
    const std::string wide = "C:\\" + std::string(200, 'w');
    PlantList("Fixed Items", "Fixed", {"C:\\a", wide});
    PlantList("Folder Items", "Folder", {tree.Path("one"), tree.Path("two")});
    TApp app;
    const HWND window = app.WaitForWindow();
    ASSERT_NE(window, nullptr);
    const HWND fixed = FindList(FindGroup(window, FixedGroup));
    const HWND folders = FindList(FindGroup(window, FoldersGroup));
    const HWND search = FindList(FindGroup(window, Preview));
    const TEntries built = {"C:\\a", tree.Path("one"), tree.Path("two"), wide};
    EXPECT_EQ(SettledEntries(search), built);
    EXPECT_GT(Extent(fixed), ClientWidth(fixed));
    EXPECT_GT(Extent(search), ClientWidth(search));

    // Fixed: the entry goes, the scroll bar with it, and no scan runs.
    ClickEntry(fixed, 1);
    PressKey(fixed, VK_DELETE);
    EXPECT_TRUE(WaitFor([&] { return Entries(fixed) == TEntries{"C:\\a"}; }));
    EXPECT_LE(Extent(fixed), ClientWidth(fixed));
    EXPECT_EQ(SettledEntries(search), built);

    // Folders: the entry goes and the search list is rebuilt.
    ClickEntry(folders, 1);
    PressKey(folders, VK_DELETE);
    EXPECT_TRUE(WaitFor([&] { return Entries(folders) == TEntries{tree.Path("one")}; }));
    EXPECT_TRUE(WaitFor([&] { return Entries(search) == TEntries{"C:\\a", tree.Path("one")}; }));
    CloseAndWait(app);
}

TEST_F(WindowFeaturesTest, CtrlASelectsTheSearchListAndCtrlCCopiesTheSelectionOrAll)
{
    TApp app;
    const HWND window = app.WaitForWindow();
    ASSERT_NE(window, nullptr);
    const HWND search = FindList(FindGroup(window, Preview));
    ASSERT_EQ(SettledEntries(search), BuiltIn);
    SetClipboardText(u"");
    PressCtrl(search, 'C');
    EXPECT_TRUE(WaitFor([] { return ClipboardText() == u"$(DELPHI)\\BIN;$(DELPHI)\\IMPORTS;$(DELPHI)\\LIB;"; }))
        << ToUtf8(ClipboardText());
    // Opened without an owner, the clipboard may refuse the text.
    EXPECT_EQ(GetClipboardOwner(), window);
    ClickEntry(search, 1);
    PressCtrl(search, 'C');
    EXPECT_TRUE(WaitFor([] { return ClipboardText() == u"$(DELPHI)\\IMPORTS;"; })) << ToUtf8(ClipboardText());
    PressCtrl(search, 'A');
    EXPECT_TRUE(WaitFor([&] { return SelectedEntries(search) == std::vector<int>{0, 1, 2}; }));
    CloseAndWait(app);
}

TEST_F(WindowFeaturesTest, DroppingTwoFoldersAndAFileAddsTheFoldersWithoutAScan)
{
    TTempTree tree;
    tree.File("one\\a.pas");
    tree.Folder("two");
    tree.File("file.pas");
    TApp app;
    const HWND window = app.WaitForWindow();
    ASSERT_NE(window, nullptr);
    const HWND folders = FindList(FindGroup(window, FoldersGroup));
    const HWND search = FindList(FindGroup(window, Preview));
    ASSERT_EQ(SettledEntries(search), BuiltIn);
    ASSERT_TRUE(DropFiles(app, folders, {tree.Path("two"), tree.Path("file.pas"), tree.Path("one")}));
    EXPECT_TRUE(WaitFor([&] { return Entries(folders) == TEntries{tree.Path("one"), tree.Path("two")}; }))
        << Entries(folders).size();
    // As after Browse: "one" holds a unit, and a scan would have found it.
    EXPECT_EQ(SettledEntries(search), BuiltIn);
    CloseAndWait(app);
}

}  // namespace
