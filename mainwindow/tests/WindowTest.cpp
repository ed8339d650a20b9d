#include "mainwindow/Form1.h"
#include "searchlist/BoxText.h"
#include "platform/Files.h"
#include "platform/tests/support/TestData.h"

#include "platform/Application.h"
#include "platform/Exception.h"
#include "platform/portable/RunningProgramList.h"
#include "platform/portable/ScriptedDialogs.h"
#include "platform/tests/support/FailureMessage.h"
#include "mainwindow/tests/FormTestBase.h"
#include "platform/tests/support/ScanRecorder.h"
#include "platform/tests/support/TempTree.h"
#include "ide/tests/UnitBytes.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>

// Found by the test macros, which look for them beside TBounds.
bool operator==(const TBounds& a, const TBounds& b)
{
    return a.Left == b.Left && a.Top == b.Top && a.Width == b.Width && a.Height == b.Height;
}

std::ostream& operator<<(std::ostream& out, const TBounds& b)
{
    return out << "{" << b.Left << ", " << b.Top << ", " << b.Width << ", " << b.Height << "}";
}

namespace {

using TEntries = std::vector<std::string>;
const std::string SettingsKey = "Software\\Brenvik\\Quillmere";
const char* const Preview = "Delphi Library Search List Preview";
const char* const RestartNotice = "You need to restart Delphi for these changes to take effect.";

std::string IdeKey(const char* version) { return std::string("Software\\Borland\\Delphi\\") + version + "\\Library"; }

// The first control under root (depth first) with that caption.
TControl* Named(const TControl& root, const std::string& caption)
{
    for (TControl* child : root.Controls()) {
        if (child->Caption() == caption)
            return child;
        if (TControl* found = Named(*child, caption))
            return found;
    }
    return nullptr;
}

// The n-th child of that kind.
TControl& Child(const TControl& parent, TControlKind kind, int n = 0)
{
    for (TControl* child : parent.Controls())
        if (child->Kind() == kind && n-- == 0)
            return *child;
    throw std::logic_error("no such child");
}

// A control as a person names it: its caption, else its kind and the group it sits in.
std::string Label(const TControl& control)
{
    if (!control.Caption().empty())
        return control.Caption();
    const TControl* group = control.Parent();
    while (group != nullptr && group->Kind() != ckGroupBox)
        group = group->Parent();
    return std::string(control.Kind() == ckListBox ? "list" : "panel") + " in " +
           (group != nullptr ? group->Caption() : "the window");
}

class WindowTest : public FormTestBase {
protected:
    static TControl& Group(const TForm1& form, const std::string& caption) { return *Named(form, caption); }
    static TControl& Button(const TForm1& form, const std::string& group, const std::string& caption)
    {
        return *Named(Group(form, group), caption);
    }
};

// Places relative to the parent, at the designed client size and after the
// window grew by 200 x 100: the left column and the top and bottom groups
// keep their sizes, the folders group and the right pane take up the change.
TEST_F(WindowTest, LayoutKeepsTheDesignedSizesAndGivesTheChangeToTheMiddle)
{
    TForm1 form;
    SettleScans(form.Scanner);
    const TControl& left = Child(form, ckPanel, 0);
    const TControl& right = Child(form, ckPanel, 1);
    auto group = [&](const char* caption) -> const TControl& { return Group(form, caption); };
    struct TRow {
        std::string Name;
        std::function<const TControl&()> Control;
        TBounds Designed;
        TBounds Grown;
    };
    const std::vector<TRow> rows = {
        {"status bar", [&]() -> const TControl& { return Child(form, ckStatusBar); }, {0, 371, 792, 19}, {0, 471, 887, 19}},
        {"left column", [&]() -> const TControl& { return left; }, {0, 0, 281, 371}, {0, 0, 281, 471}},
        {"column splitter", [&]() -> const TControl& { return Child(form, ckSplitter); }, {281, 0, 3, 371}, {281, 0, 3, 471}},
        {"right pane", [&]() -> const TControl& { return right; }, {284, 0, 508, 371}, {284, 0, 603, 471}},
        {"fixed group", [&]() -> const TControl& { return group("Fixed Entries (Always Add These)"); }, {0, 0, 281, 105}, {0, 0, 281, 105}},
        {"fixed splitter", [&]() -> const TControl& { return Child(left, ckSplitter, 0); }, {0, 105, 281, 3}, {0, 105, 281, 3}},
        {"folders group", [&]() -> const TControl& { return group("Folders To Scan"); }, {0, 108, 281, 130}, {0, 108, 281, 230}},
        {"ignore splitter", [&]() -> const TControl& { return Child(left, ckSplitter, 1); }, {0, 238, 281, 3}, {0, 338, 281, 3}},
        {"ignore group", [&]() -> const TControl& { return group("Folders To Ignore"); }, {0, 241, 281, 130}, {0, 341, 281, 130}},
        {"fixed list", [&]() -> const TControl& { return Child(group("Fixed Entries (Always Add These)"), ckListBox); }, {2, 15, 200, 88}, {2, 15, 200, 88}},
        {"fixed strip", [&]() -> const TControl& { return Child(group("Fixed Entries (Always Add These)"), ckPanel); }, {202, 15, 77, 88}, {202, 15, 77, 88}},
        {"Add Fixed", [&]() -> const TControl& { return Button(form, "Fixed Entries (Always Add These)", "Add Fixed"); }, {1, 1, 75, 25}, {1, 1, 75, 25}},
        {"folders' Delete", [&]() -> const TControl& { return Button(form, "Folders To Scan", "Delete"); }, {1, 60, 75, 25}, {1, 60, 75, 25}},
        {"Add Selected", [&]() -> const TControl& { return Button(form, "Folders To Ignore", "Add Selected"); }, {1, 29, 75, 25}, {1, 29, 75, 25}},
        {"ignore's Delete", [&]() -> const TControl& { return Button(form, "Folders To Ignore", "Delete"); }, {1, 85, 75, 25}, {1, 85, 75, 25}},
        {"preview group", [&]() -> const TControl& { return group(Preview); }, {0, 0, 508, 335}, {0, 0, 603, 435}},
        {"search list", [&]() -> const TControl& { return Child(group(Preview), ckListBox); }, {2, 15, 292, 318}, {2, 15, 387, 418}},
        {"preview strip", [&]() -> const TControl& { return Child(group(Preview), ckPanel); }, {294, 15, 212, 318}, {389, 15, 212, 418}},
        {"Set Path", [&]() -> const TControl& { return Button(form, Preview, "Set Path"); }, {6, 32, 95, 25}, {6, 32, 95, 25}},
        {"Delphi 6", [&]() -> const TControl& { return Button(form, Preview, "Delphi 6"); }, {6, 136, 99, 17}, {6, 136, 99, 17}},
        {"Delphi 7", [&]() -> const TControl& { return Button(form, Preview, "Delphi 7"); }, {6, 157, 99, 17}, {6, 157, 99, 17}},
        {"C++Builder 5", [&]() -> const TControl& { return Button(form, Preview, "C++Builder 5"); }, {6, 182, 99, 17}, {6, 182, 99, 17}},
        {"C++Builder 6", [&]() -> const TControl& { return Button(form, Preview, "C++Builder 6"); }, {6, 203, 99, 17}, {6, 203, 99, 17}},
        {"Delphi 2009", [&]() -> const TControl& { return Button(form, Preview, "Delphi 2009"); }, {110, 161, 99, 17}, {110, 161, 99, 17}},
        {"Delphi XE", [&]() -> const TControl& { return Button(form, Preview, "Delphi XE"); }, {110, 203, 99, 17}, {110, 203, 99, 17}},
        {"Restore...", [&]() -> const TControl& { return Button(form, Preview, "Restore..."); }, {6, 231, 95, 25}, {6, 231, 95, 25}},
        {"Export...", [&]() -> const TControl& { return Button(form, Preview, "Export..."); }, {6, 261, 95, 25}, {6, 261, 95, 25}},
        {"options group", [&]() -> const TControl& { return group("Options"); }, {0, 335, 508, 36}, {0, 435, 603, 36}},
        {"option", [&]() -> const TControl& { return Button(form, "Options", "Add Current Entries Not In Path To Fixed Entries"); }, {8, 16, 340, 17}, {8, 16, 340, 17}},
    };
    form.Show();
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(row.Control().Placed, row.Designed);
    }
    form.Placed = {0, 0, 887, 490};
    form.Realign();
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(row.Control().Placed, row.Grown);
    }
}

TEST_F(WindowTest, SplittersResizeTheirNeighboursDownToAMinimum)
{
    struct TRow {
        const char* Name;
        int Splitter;  // 0 the column's, 1 the fixed group's, 2 the ignore group's
        int Delta;
        int Size;          // the splitter's target: its width or height
        int MiddleHeight;  // the folders group's height, or the right pane's width
    };
    const TRow rows[] = {
        {"column wider", 0, 50, 331, 458},
        {"column narrower", 0, -100, 181, 608},
        {"column at its minimum", 0, -200, 150, 639},
        {"fixed group higher", 1, 20, 125, 110},
        {"fixed group at its minimum", 1, -100, 60, 175},
        {"ignore group lower, so smaller", 2, 5, 125, 135},
        {"ignore group higher", 2, -40, 170, 90},
        {"ignore group at its minimum", 2, 200, 120, 140},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        TForm1 form;
        SettleScans(form.Scanner);
        form.Show();
        TControl& left = Child(form, ckPanel, 0);
        TControl* splitters[] = {&Child(form, ckSplitter), &Child(left, ckSplitter, 0), &Child(left, ckSplitter, 1)};
        static_cast<TSplitter*>(splitters[row.Splitter])->MoveBy(row.Delta);
        if (row.Splitter == 0) {
            EXPECT_EQ(left.Placed.Width, row.Size);
            EXPECT_EQ(Child(form, ckPanel, 1).Placed.Width, row.MiddleHeight);
            EXPECT_EQ(Group(form, Preview).Placed.Width, row.MiddleHeight);
        } else {
            const char* target = row.Splitter == 1 ? "Fixed Entries (Always Add These)" : "Folders To Ignore";
            EXPECT_EQ(Group(form, target).Placed.Height, row.Size);
            EXPECT_EQ(Group(form, "Folders To Scan").Placed.Height, row.MiddleHeight);
        }
    }
}

TEST_F(WindowTest, TabOrderVisitsEveryControlOnceGroupByGroup)
{
    TForm1 form;
    SettleScans(form.Scanner);
    TEntries order;
    for (const TControl* control : form.TabOrder())
        if (control->Kind() != ckPanel && control->Kind() != ckGroupBox)
            order.push_back(Label(*control));
    EXPECT_EQ(order, (TEntries{"Add Folder", "Browse", "Delete", "Add Selected", "list in Folders To Ignore",
                               "list in Fixed Entries (Always Add These)", "Add Fixed", "Browse", "Delete",
                               "Add Folder", "Browse", "Delete", "list in Folders To Scan",
                               "list in Delphi Library Search List Preview", "Scan", "Set Path", "Close", "Delphi 4",
                               "Delphi 5", "Delphi 6", "Delphi 7", "C++Builder 5", "C++Builder 6", "Delphi 2005", "Delphi 2006",
                               "Delphi 2007", "Delphi 2009", "Delphi 2010", "Delphi XE", "Restore...", "Export...",
                               "Add Current Entries Not In Path To Fixed Entries"}));
    // The groups' buttons by their place: "Browse" and "Delete" are in three groups.
    const TControl& ignore = Group(form, "Folders To Ignore");
    const TControl& fixed = Group(form, "Fixed Entries (Always Add These)");
    const TControl& folders = Group(form, "Folders To Scan");
    std::vector<const TControl*> owners;
    for (const TControl* control : form.TabOrder()) {
        if (control->Kind() != ckButton)
            continue;
        const TControl* group = control->Parent()->Parent();
        if (group == &ignore || group == &fixed || group == &folders)
            owners.push_back(group);
    }
    EXPECT_EQ(owners, (std::vector<const TControl*>{&ignore, &ignore, &ignore, &ignore, &fixed, &fixed, &fixed,
                                                    &folders, &folders, &folders}));
}

TEST_F(WindowTest, ErrorBoxEndsWithAFullStopUnlessThereIsOneOrAPunctuationMark)
{
    struct TRow {
        const char* Message;
        const char* Shown;
    };
    // The rule compares bytes: "." and everything below it (blank, quotes, "-", ",") count as an ending.
    const TRow rows[] = {
        {"Cannot open key", "Cannot open key."},
        {"Done.", "Done."},
        {"Invalid data type for 'Fixed Items'", "Invalid data type for 'Fixed Items'"},
        {"Ends in a dash -", "Ends in a dash -"},
        {"Ends in a comma,", "Ends in a comma,"},
        {"Ends in a blank ", "Ends in a blank "},
        {"Ends in a slash/", "Ends in a slash/."},
        {"What?", "What?."},
        {"C:\\Folder\\", "C:\\Folder\\."},
        {"\xE9t\xE9", "\xE9t\xE9."},
        {"", "."},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Message);
        EXPECT_EQ(ErrorBoxText(row.Message), row.Shown);
    }

    // Any failure shows in one error box titled with the application's title.
    const std::vector<std::pair<std::exception_ptr, std::string>> failures = {
        {std::make_exception_ptr(Exception("Unable to write")), "Unable to write."},
        {std::make_exception_ptr(std::runtime_error("bad allocation")), "bad allocation."},
        {std::make_exception_ptr(42), "Unknown failure."},
    };
    for (const auto& [failure, shown] : failures) {
        SCOPED_TRACE(shown);
        ScriptedDialogs::Shown().clear();
        Application().HandleException(failure);
        ASSERT_EQ(ScriptedDialogs::Shown().size(), 1u);
        EXPECT_EQ(ScriptedDialogs::Shown()[0].Kind, ScriptedDialogs::bkError);
        EXPECT_EQ(ScriptedDialogs::Shown()[0].Title, "Quillmere");
        EXPECT_EQ(ScriptedDialogs::Shown()[0].Text, shown);
    }
}

// What Set Path writes and says in each case; an entry of "" means the version's key is absent.
// A version that cannot be written does not keep the others from being
// written, and the user is told which were written and which not, and why.
TEST_F(WindowTest, SetPathWritesOrRefusesAndTellsExactlyWhatItDid)
{
    struct TRow {
        const char* Name;
        bool Ticked[3];
        const char* Planted[3];  // the versions' stored paths; nullptr: no key
        bool FailWrites;
        bool EmptyList;
        const char* Refusal;     // the refusal's message; "" when it writes
        const char* Error;       // how the error box starts; "" for none
        const char* Status;
        const char* Stored[3];
    };
    const char* const written = "$(DELPHI)\\BIN;$(DELPHI)\\IMPORTS;$(DELPHI)\\LIB;";
    const TRow rows[] = {
        {"none ticked: refused", {false, false, false}, {"a;", "b;", "c;"}, false, false,
         "No IDE version is ticked; no search path was written", "", nullptr, {"a;", "b;", "c;"}},
        {"two ticked", {true, false, true}, {"a;", "b;", "c;"}, false, false, "", "",
         "Search path written to Delphi 4 and Delphi 6", {written, "b;", written}},
        {"a ticked version without its key: the others are written", {true, true, true}, {"a;", nullptr, "c;"}, false,
         false, "", "The search path was not written into:\nDelphi 5 is not installed for this user",
         "Search path written to Delphi 4 and Delphi 6; not to Delphi 5", {written, "<none>", written}},
        {"every write fails", {true, true, true}, {"a;", "b;", "c;"}, true, false, "",
         "The search path was not written into:\nDelphi 4", "Search path not written to Delphi 4, Delphi 5 and Delphi 6",
         {"a;", "b;", "c;"}},
        {"an empty search list is never written", {true, true, true}, {"a;", "b;", "c;"}, false, true,
         "The search list is empty; no search path was written", "", nullptr, {"a;", "b;", "c;"}},
    };
    const char* versions[] = {"4.0", "5.0", "6.0"};
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        for (int v = 0; v < 3; ++v) {
            TestRegistry::DeleteKey(std::string("Software\\Borland\\Delphi\\") + versions[v]);
            if (row.Planted[v] != nullptr)
                Plant(IdeKey(versions[v]), "Search Path", rdString, Sz(row.Planted[v]));
        }
        TestRegistry::DeleteKey("Software\\Brenvik");
        TForm1 form;
        SettleScans(form.Scanner);
        if (row.EmptyList)
            form.Fixed.Clear();
        form.AddToFixed.SetChecked(false);
        form.DoScan();
        SettleScans(form.Scanner);
        form.D4.SetChecked(row.Ticked[0]);
        form.D5.SetChecked(row.Ticked[1]);
        form.D6.SetChecked(row.Ticked[2]);
        ScriptedDialogs::Shown().clear();
        const std::string before = form.StatusText();
        if (row.FailWrites && !TestRegistry::FailWritesAfter(0))
            continue;
        const std::string failure = FailureMessage([&] { form.SetPath(); });
        TestRegistry::FailWritesAfter(-1);
        EXPECT_EQ(failure, *row.Refusal ? row.Refusal : "no error");
        std::string error;
        bool told = false;
        for (const auto& box : ScriptedDialogs::Shown()) {
            if (box.Kind == ScriptedDialogs::bkError)
                error = box.Text;
            told = told || box.Text == RestartNotice;
        }
        EXPECT_EQ(error.rfind(row.Error, 0), 0u) << error;
        EXPECT_EQ(error.empty(), *row.Error == '\0') << error;
        EXPECT_EQ(told, std::string(row.Stored[0]) == written || std::string(row.Stored[2]) == written);
        EXPECT_EQ(form.StatusText(), row.Status ? row.Status : before);
        for (int v = 0; v < 3; ++v)
            EXPECT_EQ(StoredText(IdeKey(versions[v]), "Search Path"), row.Stored[v]) << versions[v];
    }
}

// A shelf with units of two compilers: the preview notes the entries that
// not every ticked version gets, and Set Path writes each its own.
TEST_F(WindowTest, ThePreviewNotesWhereEachEntryGoesAndSetPathWritesEachVersionItsOwn)
{
    TTempTree tree;
    tree.File("Lib\\D5\\Grids.dcu", UnitOf(1));
    tree.File("Lib\\D7\\Grids.dcu", UnitOf(3));
    tree.File("Source\\Grids.pas");
    PlantKey(IdeKey("5.0"));
    PlantKey(IdeKey("7.0"));
    TForm1 form;
    SettleScans(form.Scanner);
    form.Fixed.Clear();
    form.Folders.Add(tree.Path());
    form.AddToFixed.SetChecked(false);
    form.D5.SetChecked(true);
    form.D7.SetChecked(true);
    form.DoScan();
    SettleScans(form.Scanner);
    const auto notes = [&] {
        std::vector<std::string> shown;
        for (int i = 0; i < form.LibList.Count(); ++i)
            shown.push_back(form.Note(i));
        return shown;
    };
    ASSERT_EQ(EntriesOf(form.LibList), (TEntries{tree.Path("Lib\\D5"), tree.Path("Lib\\D7"), tree.Path("Source")}));
    EXPECT_EQ(notes(), (TEntries{"only for Delphi 5", "only for Delphi 7", ""}));
    // The notes follow the ticks; the entries stay, and so does the count.
    form.D5.Click();
    EXPECT_EQ(notes(), (TEntries{"for no ticked version", "", ""}));
    form.D5.Click();
    EXPECT_EQ(notes(), (TEntries{"only for Delphi 5", "only for Delphi 7", ""}));

    form.SetPath();
    EXPECT_EQ(form.StatusText(), "Search path written to Delphi 5 and Delphi 7");
    EXPECT_EQ(StoredText(IdeKey("5.0"), "Search Path"), tree.Path("Lib\\D5") + ";" + tree.Path("Source") + ";");
    EXPECT_EQ(StoredText(IdeKey("7.0"), "Search Path"), tree.Path("Lib\\D7") + ";" + tree.Path("Source") + ";");
}

// One search list into Delphi and C++Builder: each gets the root folder in
// its own macro, and the notice names the IDEs to restart.
TEST_F(WindowTest, CBuilderIsWrittenWithItsOwnRootMacroAndNamedInTheNotice)
{
    const std::string d7 = "Software\\Borland\\Delphi\\7.0\\Library";
    const std::string cb6 = "Software\\Borland\\C++Builder\\6.0\\Library";
    const struct {
        const char* Name;
        bool D7, CB6;
        const char* Notice;
    } rows[] = {
        {"Delphi 7 alone", true, false, "You need to restart Delphi for these changes to take effect."},
        {"C++Builder 6 alone", false, true, "You need to restart C++Builder for these changes to take effect."},
        {"both", true, true, "You need to restart Delphi and C++Builder for these changes to take effect."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        Plant(d7, "Search Path", rdString, Sz("old;"));
        Plant(cb6, "Search Path", rdString, Sz("old;"));
        TForm1 form;
        SettleScans(form.Scanner);
        form.AddToFixed.SetChecked(false);
        form.D7.SetChecked(row.D7);
        form.CB6.SetChecked(row.CB6);
        form.DoScan();
        SettleScans(form.Scanner);
        ScriptedDialogs::Shown().clear();
        form.SetPath();
        ASSERT_EQ(ScriptedDialogs::Shown().size(), 1u);
        EXPECT_EQ(ScriptedDialogs::Shown()[0].Text, row.Notice);
        EXPECT_EQ(StoredText(d7, "Search Path"), row.D7 ? "$(DELPHI)\\BIN;$(DELPHI)\\IMPORTS;$(DELPHI)\\LIB;" : "old;");
        EXPECT_EQ(StoredText(cb6, "Search Path"), row.CB6 ? "$(BCB)\\BIN;$(BCB)\\IMPORTS;$(BCB)\\LIB;" : "old;");
    }
}

TEST_F(WindowTest, SetPathWaitsForTheScanAndTheFoldersAfterIt)
{
    TTempTree tree;
    for (int i = 0; i < 200; ++i)
        tree.File("big\\f" + std::to_string(i) + "\\u.pas");
    tree.File("small\\u.pas");
    Plant(IdeKey("5.0"), "Search Path", rdString, Sz("old;"));
    Plant(SettingsKey, "Folder Items", rdInteger, Dword(2));
    Plant(SettingsKey, "Folder0", rdString, Sz(tree.Path("big")));
    Plant(SettingsKey, "Folder1", rdString, Sz(tree.Path("small")));
    TForm1 form;
    const TControl& setPath = Button(form, Preview, "Set Path");
    ASSERT_TRUE(form.Scanner.IsScanning());
    EXPECT_FALSE(setPath.Enabled());
    EXPECT_EQ(FailureMessage([&] { form.SetPath(); }),
              "The search list is still being built; set the path once the scan has ended");
    EXPECT_EQ(StoredText(IdeKey("5.0"), "Search Path"), "old;");
    // A new scan meanwhile keeps it disabled until its own last folder.
    form.DoScan();
    EXPECT_FALSE(setPath.Enabled());
    EXPECT_TRUE(PumpUntil([&] { return setPath.Enabled(); }));
    EXPECT_FALSE(form.Scanner.IsScanning());
    EXPECT_GE(form.LibList.IndexOf(tree.Path("small")), 0);
    EXPECT_EQ(FailureMessage([&] { form.SetPath(); }), "no error");
    EXPECT_NE(StoredText(IdeKey("5.0"), "Search Path").find(tree.Path("small") + ";"), std::string::npos);
}

// Set Path keeps what it replaces; Restore puts it back, even while a scan runs.
TEST_F(WindowTest, RestorePutsBackWhatSetPathReplaced)
{
    Plant(IdeKey("7.0"), "Search Path", rdString, Sz("C:\\Kept;"));
    TForm1 form;
    SettleScans(form.Scanner);
    // Delphi 7, installed alone, is ticked: its entry is taken over.
    ASSERT_TRUE(form.D7.Checked());
    form.SetPath();
    EXPECT_EQ(StoredText(IdeKey("7.0"), "Search Path"), "$(DELPHI)\\BIN;$(DELPHI)\\IMPORTS;$(DELPHI)\\LIB;C:\\Kept;");
    form.DoScan();
    ScriptedDialogs::Shown().clear();
    ScriptedDialogs::ChooserAnswers() = {0};
    form.Restore();
    EXPECT_EQ(StoredText(IdeKey("7.0"), "Search Path"), "C:\\Kept;");
    ASSERT_EQ(ScriptedDialogs::Shown().size(), 2u);
    EXPECT_EQ(ScriptedDialogs::Shown()[0].Title, "Restore Search Path");
    EXPECT_EQ(ScriptedDialogs::Shown()[1].Text, RestartNotice);
    EXPECT_EQ(form.StatusText(), "Search path written to Delphi 7");
    // A cancelled Restore says nothing.
    ScriptedDialogs::Shown().clear();
    form.Restore();
    EXPECT_EQ(ScriptedDialogs::Shown().size(), 1u);
    SettleScans(form.Scanner);
}

// The IDE reads its search path when it starts and may write its own back
// when it closes: Set Path and Restore write a version whose IDE runs only
// once the user says so, "No" the default.
TEST_F(WindowTest, AVersionWhoseIdeIsRunningIsWrittenOnlyWhenTheUserSaysSo)
{
    const std::string app = "C:\\Borland\\Delphi7\\Bin\\delphi32.exe";
    TestRegistry::PlantMachineText("Software\\Borland\\Delphi\\7.0", "App", app);
    Plant(IdeKey("7.0"), "Search Path", rdString, Sz("C:\\Kept;"));
    const std::string question = "Delphi 7 is running. It reads its search path when it starts and may write its own "
                                 "back when it closes. Write anyway?";
    const std::string written = "$(DELPHI)\\BIN;$(DELPHI)\\IMPORTS;$(DELPHI)\\LIB;C:\\Kept;";
    const struct {
        const char* Name;
        std::vector<std::string> Running;
        std::vector<bool> Answers;
        bool Asked;
        const char* Stored;
    } rows[] = {
        {"not running", {}, {}, false, written.c_str()},
        {"another program of the same name", {"C:\\Other\\delphi32.exe"}, {}, false, written.c_str()},
        {"running, the default answer", {app}, {}, true, "C:\\Kept;"},
        {"running, Yes", {app}, {true}, true, written.c_str()},
        {"running under another letter case", {"c:\\borland\\DELPHI7\\bin\\Delphi32.EXE"}, {false}, true, "C:\\Kept;"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        Plant(IdeKey("7.0"), "Search Path", rdString, Sz("C:\\Kept;"));
        TForm1 form;
        SettleScans(form.Scanner);
        RunningProgramList::Paths() = row.Running;
        ScriptedDialogs::YesNoAnswers() = row.Answers;
        ScriptedDialogs::Shown().clear();
        form.SetPath();
        const bool asked = !ScriptedDialogs::Shown().empty() && ScriptedDialogs::Shown()[0].Kind == ScriptedDialogs::bkQuestion;
        EXPECT_EQ(asked, row.Asked);
        if (asked) {
            EXPECT_EQ(ScriptedDialogs::Shown()[0].Text, question);
        }
        EXPECT_EQ(StoredText(IdeKey("7.0"), "Search Path"), row.Stored);
        if (std::string(row.Stored) != written) {
            EXPECT_EQ(form.StatusText(), "No search path was written");
        }
        RunningProgramList::Paths().clear();
    }
    // Restore asks the same once the backup ("C:\\Kept;") is chosen: No leaves the value, Yes puts it back.
    Plant(IdeKey("7.0"), "Search Path", rdString, Sz("C:\\Now;"));
    TForm1 form;
    SettleScans(form.Scanner);
    RunningProgramList::Paths() = {app};
    for (const bool yes : {false, true}) {
        ScriptedDialogs::ChooserAnswers() = {0};
        ScriptedDialogs::YesNoAnswers() = {yes};
        ScriptedDialogs::Shown().clear();
        form.Restore();
        EXPECT_EQ(StoredText(IdeKey("7.0"), "Search Path"), yes ? "C:\\Kept;" : "C:\\Now;");
        ASSERT_GE(ScriptedDialogs::Shown().size(), 2u);
        EXPECT_EQ(ScriptedDialogs::Shown()[1].Text, question);
    }
    RunningProgramList::Paths().clear();
    TestRegistry::PlantMachineText("Software\\Borland\\Delphi\\7.0", "App", "");
}

// Where the running programs cannot be listed, whether the IDE runs cannot
// be told: Set Path asks, "No" the default. The installation folder names
// the IDE's program also with blanks around it.
TEST_F(WindowTest, SetPathAsksWhereItCannotTellAndSeesTheProgramOfAFolderWithBlanksAroundIt)
{
    const std::string reads = " reads its search path when it starts and may write its own back when it closes.";
    const std::string unlisted = "Whether Delphi 7 is running cannot be told. The running programs could not be "
                                 "listed: Access is denied. The IDE" + reads + " Write anyway?";
    const std::string written = "$(DELPHI)\\BIN;$(DELPHI)\\IMPORTS;$(DELPHI)\\LIB;C:\\Kept;";
    const struct {
        const char* Name;
        const char* Value;  // of Delphi 7's installation record
        const char* Text;
        std::vector<std::string> Running;
        std::optional<std::string> ListingFailure;
        std::vector<bool> Answers;
        std::string Question;
        bool Written;
    } rows[] = {
        {"no list, the default answer", "App", "C:\\D7\\Bin\\delphi32.exe", {}, "Access is denied.", {}, unlisted,
         false},
        {"no list, Yes", "App", "C:\\D7\\Bin\\delphi32.exe", {}, "Access is denied.", {true}, unlisted, true},
        {"a folder with blanks around it", "RootDir", " C:\\D7 ", {"C:\\D7\\Bin\\delphi32.exe"}, {}, {},
         "Delphi 7 is running. It" + reads + " Write anyway?", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        TestRegistry::PlantMachineText("Software\\Borland\\Delphi\\7.0", row.Value, row.Text);
        Plant(IdeKey("7.0"), "Search Path", rdString, Sz("C:\\Kept;"));
        {
            TForm1 form;
            SettleScans(form.Scanner);
            RunningProgramList::Paths() = row.Running;
            RunningProgramList::ListingFailure() = row.ListingFailure;
            ScriptedDialogs::YesNoAnswers() = row.Answers;
            ScriptedDialogs::Shown().clear();
            form.SetPath();
            std::vector<std::string> questions;
            for (const ScriptedDialogs::TShownBox& box : ScriptedDialogs::Shown())
                if (box.Kind == ScriptedDialogs::bkQuestion)
                    questions.push_back(box.Text);
            EXPECT_EQ(questions, std::vector<std::string>{row.Question});
            EXPECT_EQ(StoredText(IdeKey("7.0"), "Search Path"), row.Written ? written : "C:\\Kept;");
        }
        RunningProgramList::Paths().clear();
        RunningProgramList::ListingFailure().reset();
        TestRegistry::PlantMachineText("Software\\Borland\\Delphi\\7.0", row.Value, "");
    }
}

TEST_F(WindowTest, EndOfTheSessionSavesTheListsAsClosingDoes)
{
    TForm1 form;
    SettleScans(form.Scanner);
    form.Fixed.Add("C:\\Session");
    form.Folders.Add("C:\\Scan");
    form.Ignore.Add("C:\\Skip");
    EXPECT_EQ(StoredText(SettingsKey, "Fixed Items"), "<none>");
    form.EndSession();
    EXPECT_EQ(StoredText(SettingsKey, "Fixed Items"), "4");
    EXPECT_EQ(StoredText(SettingsKey, "Fixed3"), "C:\\Session");
    EXPECT_EQ(StoredText(SettingsKey, "Folder0"), "C:\\Scan");
    EXPECT_EQ(StoredText(SettingsKey, "Ignore0"), "C:\\Skip");
}

// Export writes the search list where the command-line compiler or the
// IDE's project options read it, and says what it wrote where.
TEST_F(WindowTest, ExportWritesAProjectsOptionsOrACompilerConfiguration)
{
    TTempTree tree;
    TestRegistry::PlantMachineText("Software\\Borland\\Delphi\\7.0", "RootDir", "C:\\D7");
    PlantKey("Software\\Borland\\Delphi\\5.0");
    PlantKey("Software\\Borland\\Delphi\\7.0");
    TForm1 form;
    SettleScans(form.Scanner);
    const std::string options = tree.Path("Project1.dof");
    const std::string configuration = tree.Path("dcc32.cfg");
    ScriptedDialogs::SaveAnswers() = {{tree.Path("Project1"), 0}, {configuration, 1}, {configuration, 1}, {"", 0}};
    form.Export();
    EXPECT_EQ(ReadFileBytes(options), "[Directories]\r\nSearchPath=$(DELPHI)\\BIN;$(DELPHI)\\IMPORTS;$(DELPHI)\\LIB\r\n");
    EXPECT_EQ(form.StatusText(), "Search path written to " + options + " (project options)");
    ASSERT_FALSE(ScriptedDialogs::Shown().empty());
    EXPECT_EQ(ScriptedDialogs::Shown().back().Title, "Export Search Path");
    EXPECT_EQ(ScriptedDialogs::Shown().back().Text, "Project options (*.dof)|Compiler configuration (*.cfg)");

    // Delphi 5 alone is ticked, and has no installation folder here.
    EXPECT_EQ(FailureMessage([&] { form.Export(); }),
              "The search list holds '$(DELPHI)', but Delphi 5 has no installation folder on this machine (no "
              "RootDir in its installation record); the compiler cannot read it");
    EXPECT_FALSE(FileExists(configuration));
    form.D7.SetChecked(true);
    EXPECT_EQ(FailureMessage([&] { form.Export(); }),
              "A compiler configuration is for one IDE version: tick exactly one, whose folder its root "
              "macro names; nothing was written");
    form.D5.SetChecked(false);
    ScriptedDialogs::SaveAnswers().insert(ScriptedDialogs::SaveAnswers().begin(), {configuration, 1});
    form.Export();
    EXPECT_EQ(ReadFileBytes(configuration),
              "-UC:\\D7\\BIN;C:\\D7\\IMPORTS;C:\\D7\\LIB\r\n-OC:\\D7\\BIN;C:\\D7\\IMPORTS;C:\\D7\\LIB\r\n"
              "-IC:\\D7\\BIN;C:\\D7\\IMPORTS;C:\\D7\\LIB\r\n-RC:\\D7\\BIN;C:\\D7\\IMPORTS;C:\\D7\\LIB\r\n");
    EXPECT_EQ(form.StatusText(), "Search path written to " + configuration + " (compiler configuration for Delphi 7)");
    // Cancel writes nothing.
    form.Export();
    EXPECT_EQ(form.StatusText(), "Search path written to " + configuration + " (compiler configuration for Delphi 7)");
    TestRegistry::PlantMachineText("Software\\Borland\\Delphi\\7.0", "RootDir", "");

    // A folder the old compilers misread, with no short name here: written, and named.
    const std::string deep = "C:\\" + std::string(130, 'd');
    form.Fixed.Add(deep);
    form.DoScan();
    SettleScans(form.Scanner);
    ScriptedDialogs::Shown().clear();
    ScriptedDialogs::SaveAnswers() = {{options, 0}};
    form.Export();
    EXPECT_NE(ReadFileBytes(options).find(deep), std::string::npos);
    ASSERT_EQ(ScriptedDialogs::Shown().size(), 2u);
    EXPECT_EQ(ScriptedDialogs::Shown()[1].Text,
              "These folders are longer than the 126 characters that the compilers up to Delphi 7 read, and the file "
              "system gives them no short name; they were written as they are:\n" + EntryLine(deep));
}

}  // namespace
