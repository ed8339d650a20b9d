#include "mainwindow/Form1.h"
#include "platform/tests/support/TestData.h"

#include "platform/Clipboard.h"
#include "platform/Exception.h"
#include "platform/tests/support/FailureMessage.h"
#include "platform/portable/MachineHive.h"
#include "mainwindow/tests/FormTestBase.h"
#include "platform/tests/support/ScanRecorder.h"
#include "platform/tests/support/TempTree.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

using TEntries = std::vector<std::string>;
const std::string SettingsKey = "Software\\Brenvik\\Quillmere";

// The list control of the group with that caption, at any depth; null when none.
TListControl* FindList(const TControl& root, const std::string& group)
{
    for (TControl* child : root.Controls()) {
        if (child->Kind() == ckListBox && root.Caption() == group)
            return static_cast<TListControl*>(child);
        if (TListControl* found = FindList(*child, group))
            return found;
    }
    return nullptr;
}

TListControl& ListOf(const TControl& root, const std::string& group)
{
    TListControl* list = FindList(root, group);
    if (list == nullptr)
        throw std::logic_error("no list in " + group);
    return *list;
}

class WindowFeaturesTest : public FormTestBase {
protected:
    void TearDown() override
    {
        MachineHive::Clear();
        FormTestBase::TearDown();
    }

    void PlantLists(const TEntries& fixed, const TEntries& folders)
    {
        Plant(SettingsKey, "Fixed Items", rdInteger, Dword(static_cast<std::int32_t>(fixed.size())));
        for (std::size_t i = 0; i < fixed.size(); ++i)
            Plant(SettingsKey, "Fixed" + std::to_string(i), rdString, Sz(fixed[i]));
        Plant(SettingsKey, "Folder Items", rdInteger, Dword(static_cast<std::int32_t>(folders.size())));
        for (std::size_t i = 0; i < folders.size(); ++i)
            Plant(SettingsKey, "Folder" + std::to_string(i), rdString, Sz(folders[i]));
    }
};

TEST_F(WindowFeaturesTest, StatusBarCountsTheEntriesAndThoseThatNameNoFolder)
{
    TTempTree tree;
    tree.File("src\\a.pas");
    tree.Folder("d5\\BIN");
    tree.Folder("fixed");
    MachineHive::Plant("\\Software\\Borland\\Delphi\\5.0", "RootDir", tree.Path("d5"));
    PlantKey("Software\\Borland\\Delphi\\5.0");
    PlantLists({"$(DELPHI)\\BIN", "$(DELPHI)\\LIB", tree.Path("fixed"), tree.Path("gone"), "relative\\gone"},
               {tree.Path("src")});
    TForm1 form;
    SettleScans(form.Scanner);
    struct TRow {
        std::string Entry;
        bool Greyed;
    };
    const TRow rows[] = {
        {"$(DELPHI)\\BIN", false}, {"$(DELPHI)\\LIB", true}, {tree.Path("fixed"), false},
        {tree.Path("gone"), true}, {"relative\\gone", false}, {tree.Path("src"), false},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Entry);
        EXPECT_EQ(form.Greyed(row.Entry), row.Greyed);
    }
    EXPECT_EQ(form.StatusText().rfind("6 entries, 2 not found; scan took ", 0), 0u) << form.StatusText();

    // Without a ticked version's record, $(DELPHI) is not judged.
    form.D5.SetChecked(false);
    form.DoScan();
    SettleScans(form.Scanner);
    EXPECT_FALSE(form.Greyed("$(DELPHI)\\LIB"));
    EXPECT_EQ(form.StatusText().rfind("6 entries, 1 not found; scan took ", 0), 0u) << form.StatusText();
}

TEST_F(WindowFeaturesTest, SetPathTellsWhichVersionsWereWritten)
{
    Plant("Software\\Borland\\Delphi\\4.0\\Library", "Search Path", rdString, Sz("a;"));
    Plant("Software\\Borland\\Delphi\\6.0\\Library", "Search Path", rdString, Sz("c;"));
    TForm1 form;
    SettleScans(form.Scanner);
    form.D4.SetChecked(true);
    form.D5.SetChecked(false);
    form.D6.SetChecked(true);
    form.SetPath();
    EXPECT_EQ(form.StatusText(), "Search path written to Delphi 4 and Delphi 6");
}

TEST_F(WindowFeaturesTest, DeleteKeyWorksAsTheListsDeleteButton)
{
    TTempTree tree;
    tree.File("one\\a.pas");
    tree.File("two\\b.pas");
    PlantLists({"C:\\Fixed", "C:\\Other"}, {tree.Path("one"), tree.Path("two")});
    TForm1 form;
    SettleScans(form.Scanner);
    const TEntries before = EntriesOf(form.LibList);

    // Fixed: the entry goes, and the search list stays until a scan.
    form.Fixed.SetItemIndex(0);
    ListOf(form, "Fixed Entries (Always Add These)").PressKey(TListKey::Delete);
    EXPECT_EQ(EntriesOf(form.Fixed), TEntries{"C:\\Other"});
    EXPECT_EQ(EntriesOf(form.LibList), before);

    // Folders: the entry goes, and the search list is rebuilt.
    form.Folders.SetItemIndex(1);
    ListOf(form, "Folders To Scan").PressKey(TListKey::Delete);
    SettleScans(form.Scanner);
    EXPECT_EQ(EntriesOf(form.Folders), TEntries{tree.Path("one")});
    EXPECT_EQ(EntriesOf(form.LibList), (TEntries{"C:\\Other", tree.Path("one")}));

    // Ignore with nothing selected: nothing goes, the search list is rebuilt.
    form.Ignore.Add("C:\\Other");
    ListOf(form, "Folders To Ignore").PressKey(TListKey::Delete);
    SettleScans(form.Scanner);
    EXPECT_EQ(EntriesOf(form.Ignore), TEntries{"C:\\Other"});
    EXPECT_EQ(EntriesOf(form.LibList), TEntries{tree.Path("one")});
}

TEST_F(WindowFeaturesTest, CtrlASelectsEverySearchListEntryAndCtrlCCopiesTheSelection)
{
    PlantLists({"C:\\b", "C:\\a", "$(DELPHI)\\Lib"}, {});
    TForm1 form;
    SettleScans(form.Scanner);
    TListControl& search = ListOf(form, "Delphi Library Search List Preview");
    SetClipboardText(u"before");
    search.PressKey(TListKey::Copy);
    EXPECT_TRUE(ClipboardText() == u"$(DELPHI)\\Lib;C:\\a;C:\\b;");
    form.LibList.SetSelected(2, true);
    search.PressKey(TListKey::Copy);
    EXPECT_TRUE(ClipboardText() == u"C:\\b;");
    search.PressKey(TListKey::SelectAll);
    EXPECT_EQ(form.LibList.SelCount(), 3);
    // Delete does nothing in the search list.
    search.PressKey(TListKey::Delete);
    EXPECT_EQ(form.LibList.Count(), 3);
}

TEST_F(WindowFeaturesTest, DroppedFoldersAreAddedAsBrowseAddsOneAndFilesAreLeftOut)
{
    TTempTree tree;
    tree.File("one\\a.pas");
    tree.Folder("two");
    tree.File("file.pas");
    const TEntries dropped = {tree.Path("two"), tree.Path("file.pas"), tree.Path("one"), tree.Path("gone")};
    for (const char* group : {"Fixed Entries (Always Add These)", "Folders To Scan", "Folders To Ignore"}) {
        SCOPED_TRACE(group);
        TForm1 form;
        SettleScans(form.Scanner);
        const TEntries before = EntriesOf(form.LibList);
        ListOf(form, group).Drop(dropped);
        SettleScans(form.Scanner);
        const TListBox& list = ListOf(form, group).Items;
        EXPECT_GE(list.IndexOf(tree.Path("one")), 0);
        EXPECT_GE(list.IndexOf(tree.Path("two")), 0);
        EXPECT_LT(list.IndexOf(tree.Path("file.pas")), 0);
        EXPECT_LT(list.IndexOf(tree.Path("gone")), 0);
        // No rescan, as after Browse.
        EXPECT_EQ(EntriesOf(form.LibList), before);
        TestRegistry::DeleteKey("Software\\Brenvik");
    }
    // The search list takes no drops.
    TForm1 form;
    SettleScans(form.Scanner);
    ListOf(form, "Delphi Library Search List Preview").Drop(dropped);
    EXPECT_EQ(form.LibList.IndexOf(tree.Path("one")), -1);
}

// The part of the list built so far, or a list whose scan failed, would pass
// for the whole list.
TEST_F(WindowFeaturesTest, CopyAndSetPathRefuseAListStillBeingBuiltOrIncomplete)
{
    TTempTree tree;
    for (int i = 0; i < 200; ++i)
        tree.File("big\\f" + std::to_string(i) + "\\u.pas");
    PlantLists({"C:\\Fixed"}, {tree.Path("big")});
    TForm1 form;
    TListControl& search = ListOf(form, "Delphi Library Search List Preview");
    ASSERT_TRUE(form.Scanner.IsScanning());
    SetClipboardText(u"before");
    EXPECT_EQ(FailureMessage([&] { search.PressKey(TListKey::Copy); }),
              "The search list is still being built; copy it once the scan has ended");
    EXPECT_TRUE(ClipboardText() == u"before");
    SettleScans(form.Scanner);

    form.Scanner.OnProcess = [&](std::uint32_t, std::uint32_t, const std::string& ACurrent, std::uint32_t,
                                 std::uint32_t) {
        if (ACurrent.ends_with("\\f7"))
            throw Exception("Unable to insert a line");
    };
    form.DoScan();
    SettleScans(form.Scanner);
    EXPECT_EQ(FailureMessage([&] { form.SetPath(); }),
              "The search list is incomplete, as its scan failed; scan again before setting the path");
    const std::function<const TControl*(const TControl&)> setPath = [&](const TControl& root) -> const TControl* {
        for (const TControl* child : root.Controls())
            if (const TControl* found = child->Caption() == "Set Path" ? child : setPath(*child))
                return found;
        return nullptr;
    };
    ASSERT_NE(setPath(form), nullptr);
    EXPECT_FALSE(setPath(form)->Enabled());
}

}  // namespace
