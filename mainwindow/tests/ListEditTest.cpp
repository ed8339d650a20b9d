#include "mainwindow/Form1.h"
#include "platform/tests/support/TestData.h"

#include "platform/Application.h"
#include "platform/portable/ScriptedDialogs.h"
#include "mainwindow/tests/FormTestBase.h"
#include "platform/tests/support/ScanRecorder.h"
#include "platform/tests/support/TempTree.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>

namespace {

using TEntries = std::vector<std::string>;
using ScriptedDialogs::TPromptAnswer;


class ListEditTest : public FormTestBase {
protected:
    void SetUp() override
    {
        FormTestBase::SetUp();
        Form = std::make_unique<TForm1>();
    }
    void TearDown() override
    {
        Form.reset();
        FormTestBase::TearDown();
    }

    // Runs the command and tells whether it rebuilt the search list.
    bool Scanned(const std::function<void()>& command)
    {
        Form->LibList.Add("<marker>");
        command();
        return Form->LibList.IndexOf("<marker>") < 0;
    }

    std::unique_ptr<TForm1> Form;
};

TEST_F(ListEditTest, TypedAddsTakeTheTextAsTypedAndAlwaysScan)
{
    struct Case {
        const char* What;
        void (TForm1::*Command)();
        TListBox TForm1::*List;
        TPromptAnswer Answer;
        const char* Title;
        TEntries Added;
    };
    const std::string tooLong(300, 'x');
    const Case cases[] = {
        {"trailing blank", &TForm1::AddFixed, &TForm1::Fixed, {true, "C:\\Lib "}, "New Fixed Item", {"C:\\Lib "}},
        {"blanks only", &TForm1::AddFolder, &TForm1::Folders, {true, "   "}, "New Folder To Scan", {"   "}},
        {"empty text", &TForm1::AddIgnore, &TForm1::Ignore, {true, ""}, "New Folder To Ignore", {}},
        {"cancel", &TForm1::AddIgnore, &TForm1::Ignore, {false, "C:\\Typed"}, "New Folder To Ignore", {}},
        {"duplicate in other case", &TForm1::AddFixed, &TForm1::Fixed, {true, "$(delphi)\\lib"}, "New Fixed Item",
         {"$(delphi)\\lib"}},
        {"longer than the field", &TForm1::AddFolder, &TForm1::Folders, {true, tooLong}, "New Folder To Scan",
         {tooLong.substr(0, 255)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TListBox& list = (*Form).*c.List;
        TEntries expected = EntriesOf(list);
        for (const std::string& added : c.Added)
            expected.push_back(added);
        std::sort(expected.begin(), expected.end(),
                  [](const std::string& a, const std::string& b) { return CompareText(a, b) < 0; });
        ScriptedDialogs::Shown().clear();
        ScriptedDialogs::PromptAnswers() = {c.Answer};
        EXPECT_TRUE(Scanned([&] { ((*Form).*c.Command)(); }));
        EXPECT_EQ(EntriesOf(list), expected);
        ASSERT_EQ(ScriptedDialogs::Shown().size(), 1u);
        EXPECT_EQ(ScriptedDialogs::Shown()[0].Title, c.Title);
        EXPECT_EQ(ScriptedDialogs::Shown()[0].Text, "");
    }
}

TEST_F(ListEditTest, BrowseAddsAnExistingFolderAndDoesNotScan)
{
    TTempTree tree;
    tree.Folder("chosen");
    ScriptedDialogs::BrowseAnswers() = {tree.Path("chosen"), "", tree.Path("missing")};
    EXPECT_FALSE(Scanned([&] { Form->FolderFolder(); }));
    EXPECT_EQ(EntriesOf(Form->Folders), TEntries{tree.Path("chosen")});
    EXPECT_FALSE(Scanned([&] { Form->FixedFolder(); }));
    EXPECT_FALSE(Scanned([&] { Form->IgnoreFolder(); }));
    EXPECT_EQ(Form->Fixed.Count(), 3);
    EXPECT_EQ(Form->Ignore.Count(), 0);
    ASSERT_EQ(ScriptedDialogs::Shown().size(), 3u);
    EXPECT_EQ(ScriptedDialogs::Shown()[0].Text, "Select Folder to Scan");
    EXPECT_EQ(ScriptedDialogs::Shown()[1].Text, "Select Fixed Folder to Add");
    EXPECT_EQ(ScriptedDialogs::Shown()[2].Text, "Select Folder to Ignore");
}

TEST_F(ListEditTest, DeletesTheSelectedEntry)
{
    Form->Folders.Add("C:\\A");
    Form->Ignore.Add("C:\\B");
    // Without a selection: Fixed does nothing at all, the others still scan.
    EXPECT_FALSE(Scanned([&] { Form->DelFixed(); }));
    EXPECT_TRUE(Scanned([&] { Form->DelFolder(); }));
    EXPECT_TRUE(Scanned([&] { Form->DelIgnore(); }));
    EXPECT_EQ(Form->Fixed.Count(), 3);
    EXPECT_EQ(Form->Folders.Count(), 1);
    EXPECT_EQ(Form->Ignore.Count(), 1);

    Form->Fixed.SetItemIndex(1);
    Form->Folders.SetItemIndex(0);
    Form->Ignore.SetItemIndex(0);
    EXPECT_FALSE(Scanned([&] { Form->DelFixed(); }));
    EXPECT_TRUE(Scanned([&] { Form->DelFolder(); }));
    EXPECT_TRUE(Scanned([&] { Form->DelIgnore(); }));
    EXPECT_EQ(EntriesOf(Form->Fixed), (TEntries{"$(DELPHI)\\BIN", "$(DELPHI)\\LIB"}));
    EXPECT_EQ(Form->Folders.Count(), 0);
    EXPECT_EQ(Form->Ignore.Count(), 0);
    EXPECT_EQ(Form->Fixed.ItemIndex(), -1);
}

TEST_F(ListEditTest, AddSelectedTakesOverTheSelectedSearchListEntries)
{
    Form->LibList.Clear();
    for (const char* entry : {"C:\\A", "C:\\B", "C:\\C", "C:\\D"})
        Form->LibList.Add(entry);
    Form->Ignore.Add("c:\\b");
    EXPECT_FALSE(Scanned([&] { Form->AddCurrent(); }));
    EXPECT_EQ(EntriesOf(Form->Ignore), TEntries{"c:\\b"});

    Form->LibList.Delete(Form->LibList.IndexOf("<marker>"));
    for (const char* entry : {"C:\\D", "C:\\B", "C:\\A"})
        Form->LibList.SetSelected(Form->LibList.IndexOf(entry), true);
    EXPECT_FALSE(Scanned([&] { Form->AddCurrent(); }));
    EXPECT_EQ(EntriesOf(Form->Ignore), (TEntries{"C:\\A", "c:\\b", "C:\\D"}));
    // They stay in the search list, still selected, until the next Scan.
    EXPECT_TRUE(Form->LibList.Selected(Form->LibList.IndexOf("C:\\A")));
    Form->DoScan();
    EXPECT_EQ(Form->LibList.IndexOf("C:\\A"), -1);
}

const std::string SettingsKey = "Software\\Brenvik\\Quillmere";

std::vector<std::string> StoredList(const char* prefix)
{
    std::vector<std::string> entries;
    std::uint32_t type = 0;
    std::string count;
    if (!TestRegistry::Read(SettingsKey, std::string(prefix) + " Items", type, count))
        return {"<no count>"};
    std::int32_t n = 0;
    std::memcpy(&n, count.data(), sizeof n);
    const std::string entryPrefix = std::string(prefix) == "Folder" ? "Folder" : prefix;
    for (int i = 0; i < n; ++i) {
        std::string data;
        TestRegistry::Read(SettingsKey, entryPrefix + std::to_string(i), type, data);
        entries.push_back(data.substr(0, data.find('\0')));
    }
    return entries;
}

// An edit is saved when it is made: a process that ends without Close (a
// crash, a kill, a power cut) loses nothing but the edit in progress. Edits
// that leave the search list as it was say so on the status bar.
TEST_F(ListEditTest, EveryEditIsSavedAtOnceAndAStalePreviewIsTold)
{
    TTempTree tree;
    tree.Folder("chosen");
    tree.Folder("dropped");
    const std::string stale = "press Scan to bring the preview up to date";
    struct TRow {
        const char* What;
        std::function<void()> Edit;
        const char* List;
        TEntries Stored;
        bool Stale;
    };
    ScriptedDialogs::PromptAnswers() = {{true, "C:\\Typed"}};
    ScriptedDialogs::BrowseAnswers() = {tree.Path("chosen")};
    const TRow rows[] = {
        {"typed", [&] { Form->AddFixed(); }, "Fixed",
         {"$(DELPHI)\\BIN", "$(DELPHI)\\IMPORTS", "$(DELPHI)\\LIB", "C:\\Typed"}, false},
        {"browsed", [&] { Form->FolderFolder(); }, "Folder", {tree.Path("chosen")}, true},
        {"deleted from Fixed",
         [&] {
             Form->Fixed.SetItemIndex(0);
             Form->DelFixed();
         },
         "Fixed", {"$(DELPHI)\\IMPORTS", "$(DELPHI)\\LIB", "C:\\Typed"}, true},
        {"added from the search list",
         [&] {
             Form->LibList.SetSelected(0, true);
             Form->AddCurrent();
         },
         "Ignore", {"$(DELPHI)\\BIN"}, true},
        {"dropped",
         [&] {
             Form->DoScan();
             SettleScans(Form->Scanner);
             Form->AddFolders(Form->Ignore, {tree.Path("dropped")});
         },
         "Ignore", {"$(DELPHI)\\BIN", tree.Path("dropped")}, true},
        {"deleted from Folders", [&] {
             Form->Folders.SetItemIndex(0);
             Form->DelFolder();
         },
         "Folder", {}, false},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.What);
        row.Edit();
        EXPECT_EQ(StoredList(row.List), row.Stored);
        EXPECT_EQ(Form->StatusText().find(stale) != std::string::npos, row.Stale) << Form->StatusText();
    }
}

// Such a folder would be two entries of the search path.
TEST_F(ListEditTest, FoldersHoldingASemicolonAreNotAddedAndAreNamed)
{
    TTempTree tree;
    tree.Folder("Odd;Name");
    ScriptedDialogs::BrowseAnswers() = {tree.Path("Odd;Name")};
    Form->FixedFolder();
    Form->AddFolders(Form->Folders, {tree.Path("Odd;Name")});
    EXPECT_EQ(Form->Fixed.IndexOf(tree.Path("Odd;Name")), -1);
    EXPECT_EQ(Form->Folders.Count(), 0);
    int told = 0;
    for (const auto& box : ScriptedDialogs::Shown())
        told += box.Kind == ScriptedDialogs::bkError &&
                box.Text == "These folders were not added, as \";\" separates the entries of a search path:\n" +
                                tree.Path("Odd;Name") + ".";
    EXPECT_EQ(told, 2);
}

}  // namespace
