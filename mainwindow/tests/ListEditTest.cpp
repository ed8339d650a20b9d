#include "mainwindow/Form1.h"
#include "platform/tests/support/TestData.h"

#include "platform/Application.h"
#include "platform/portable/ScriptedDialogs.h"
#include "mainwindow/tests/FormTestBase.h"
#include "platform/tests/support/TempTree.h"

#include <gtest/gtest.h>

#include <chrono>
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

}  // namespace
