#include "searchlist/ScanCommand.h"
#include "platform/tests/support/TestData.h"

#include "platform/FileFind.h"
#include "platform/Registry.h"
#include "platform/tests/support/FailureMessage.h"
#include "platform/tests/support/RegistryTestBase.h"
#include "platform/tests/support/ScanRecorder.h"
#include "platform/tests/support/TempTree.h"
#include "ide/tests/UnitBytes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

namespace {

using TEntries = std::vector<std::string>;


// The main window's lists and a scanner as it comes, which the command sets up.
class ScanCommandTest : public RegistryTestBase {
protected:
    ScanCommandTest()
    {
        Command.ShowIgnoreBox = [this](const std::string& text) { Boxes.push_back(text); };
        Command.ShowProblems = [this](const std::string& text) { Problems.push_back(text); };
        Command.OnBusyChanged = [this](bool busy) { BusyEvents.push_back(busy); };
    }

    TTempTree Tree;
    TListBox SearchList{smExtended}, Fixed, Folders, Ignore;
    TBaseScanner Scanner{nullptr};
    TScanCommand Command{SearchList, Fixed, Folders, Ignore, Scanner};
    TEntries Boxes;
    TEntries Problems;
    std::vector<bool> BusyEvents;
};

TEST_F(ScanCommandTest, AssemblesTheSearchList)
{
    Tree.File("one\\a.pas");
    Tree.File("one\\sub\\b.DCU");
    Tree.File("one\\sub\\c.pas");
    Tree.File("one\\text\\x.txt");
    Tree.File("two\\skip\\d.pas");
    Tree.File("three\\e.pas");
    for (const char* entry : {"$(DELPHI)\\LIB", "$(DELPHI)\\LIB", "$(DELPHI)\\BIN"})
        Fixed.Add(entry);
    for (const char* folder : {"one", "two", "three"})
        Folders.Add(Tree.Path(folder));
    Ignore.Add("$(delphi)\\lib");
    Ignore.Add(Tree.Path("TWO\\SKIP"));
    Ignore.Add("C:\\Ignored");
    Plant("Software\\Borland\\Delphi\\5.0\\Library", SearchPathValue, rdString,
          std::string("C:\\Ide;c:\\IDE;$(DELPHI)\\BIN;C:\\Ignored;") + '\0');
    Plant("Software\\Borland\\Delphi\\4.0\\Library", SearchPathValue, rdString, std::string("C:\\Four;") + '\0');

    Command.Run(true, {false, true, false});
    // Nothing found arrives before the command has returned. An ignored
    // entry goes in every copy, once told.
    EXPECT_EQ(EntriesOf(SearchList), (TEntries{"$(DELPHI)\\BIN", "C:\\Ide"}));
    EXPECT_EQ(Boxes, TEntries{"$(delphi)\\lib"});
    SettleScans(Scanner);
    EXPECT_EQ(EntriesOf(SearchList),
              (TEntries{"$(DELPHI)\\BIN", "C:\\Ide", Tree.Path("one"), Tree.Path("one\\sub"), Tree.Path("three")}));

    // Without the option no IDE version is read, whatever is ticked.
    Boxes.clear();
    Command.Run(false, {true, true, true});
    SettleScans(Scanner);
    EXPECT_EQ(SearchList.IndexOf("C:\\Ide"), -1);
    EXPECT_EQ(SearchList.IndexOf("C:\\Four"), -1);
    EXPECT_EQ(EntriesOf(SearchList),
              (TEntries{"$(DELPHI)\\BIN", Tree.Path("one"), Tree.Path("one\\sub"), Tree.Path("three")}));
    EXPECT_EQ(Boxes, TEntries{"$(delphi)\\lib"});
}

// Backups and copies clear a file's archive bit: such a file is found all
// the same, whatever its bits. A folder whose name fits a mask is no file.
TEST_F(ScanCommandTest, FindsEveryFileThatFitsWhateverItsAttributesAndNoFolder)
{
    const std::uint32_t rows[] = {0, AttrArchive, AttrHidden, AttrSystem, AttrHidden | AttrSystem};
    TEntries expected;
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const std::string folder = "lib\\f" + std::to_string(i);
        Tree.File(folder + "\\u.dcu", UnitBytes(0x0F0000DF));
        Tree.Attributes(folder + "\\u.dcu", rows[i]);
        expected.push_back(Tree.Path(folder));
    }
    Tree.Folder("lib\\dirs\\x.dcu");
    Tree.Folder("lib\\dirs\\y.pas\\z.pas");
    Folders.Add(Tree.Path("lib"));

    Command.Run(false, {});
    SettleScans(Scanner);
    EXPECT_EQ(EntriesOf(SearchList), expected);
    // And each file told which versions get its folder: Delphi 7 alone.
    for (const std::string& folder : expected) {
        SCOPED_TRACE(folder);
        const TIdeSelection gets = Command.EntryVersions().Of(TRegistryText::FromString(folder));
        EXPECT_TRUE(gets[3]);
        EXPECT_FALSE(gets[1]);
    }
}

// Only a folder to scan that is not there is told as one; a sub-folder
// removed while the walk went on is told apart, and the next run shows the
// tree as it is then.
TEST_F(ScanCommandTest, ASubFolderGoneDuringTheWalkIsNoMissingFolderToScan)
{
    Tree.File("one\\a.pas");
    Folders.Add(Tree.Path("one"));
    Folders.Add(Tree.Path("absent"));
    Command.Run(false, {});
    // As the walk reports a sub-folder that went between its listing and its walk.
    Scanner.OnFolderSkipped(Tree.Path("one\\gone"), srMissing);
    SettleScans(Scanner);
    ASSERT_EQ(Problems.size(), 1u);
    EXPECT_EQ(Problems[0],
              "These folders to scan do not exist or are not folders, so nothing was found there:\n" + Tree.Path("absent") +
                  "\n\nThese folders were removed while the scan went on, so nothing in them is in the search list:\n" +
                  Tree.Path("one\\gone"));

    Problems.clear();
    Folders.Delete(Folders.IndexOf(Tree.Path("absent")));
    Command.Run(false, {});
    SettleScans(Scanner);
    EXPECT_EQ(Problems, TEntries{});
}

// The compiler reads an empty or blank entry as its current folder.
TEST_F(ScanCommandTest, EmptyAndBlankEntriesOfTheIdeAreNotTakenOver)
{
    Fixed.Add("C:\\Fix\\A");
    const struct {
        const char* Value;
        TEntries Listed;
    } rows[] = {
        {";;;;", {"C:\\Fix\\A"}},
        {"  ", {"C:\\Fix\\A"}},
        {" ;  ;C:\\Ide;;", {"C:\\Fix\\A", "C:\\Ide"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Value);
        Plant("Software\\Borland\\Delphi\\5.0\\Library", SearchPathValue, rdString, Sz(row.Value));
        Command.Run(true, {false, true, false, false});
        SettleScans(Scanner);
        EXPECT_EQ(EntriesOf(SearchList), row.Listed);
    }
}

// The IDE's folders taken over are looked into after the scan: what they
// hold decides where they go, a missing one is no folder to scan that is
// missing, and a new run ends a look still running and starts afresh.
TEST_F(ScanCommandTest, TheIdesFoldersAreLookedIntoAfterTheScanAndANewRunEndsALook)
{
    const std::size_t d5 = 1, d7 = 3;
    Tree.File("d7\\Grids.dcu", UnitOf(d7));
    Plant("Software\\Borland\\Delphi\\5.0\\Library", SearchPathValue, rdString,
          Sz(Tree.Path("d7") + ";" + Tree.Path("gone") + ";"));
    const TRegistryText d7Folder = TRegistryText::FromString(Tree.Path("d7"));
    Command.Run(true, {false, true});
    SettleScans(Scanner);
    EXPECT_EQ(EntriesOf(SearchList), (TEntries{Tree.Path("d7"), Tree.Path("gone")}));
    EXPECT_FALSE(Command.EntryVersions().Of(d7Folder)[d5]);
    EXPECT_TRUE(Command.EntryVersions().Of(d7Folder)[d7]);
    EXPECT_TRUE(Command.EntryVersions().Of(TRegistryText::FromString(Tree.Path("gone")))[d5]);
    EXPECT_TRUE(Problems.empty()) << Problems.front();

    // The look into d7 runs, waiting for the main thread to take its first report.
    Command.Run(true, {false, true});
    ASSERT_TRUE(Scanner.IsScanning());
    Command.Run(false, {});
    SettleScans(Scanner);
    EXPECT_EQ(EntriesOf(SearchList), TEntries{});
    EXPECT_TRUE(Command.EntryVersions().Of(d7Folder)[d5]);
    EXPECT_FALSE(Command.Busy());
}

// "$(BCB)\Lib" of C++Builder is the folder "$(DELPHI)\Lib" names in Delphi:
// one is listed, and ignoring one ignores the other.
TEST_F(ScanCommandTest, EitherProductsRootMacroNamesTheSameFolder)
{
    for (const char* entry : {"$(DELPHI)\\LIB", "$(DELPHI)\\BIN", "$(bcb)\\Source"})
        Fixed.Add(entry);
    Ignore.Add("$(DELPHI)\\Imports");
    Ignore.Add("$(Delphi)\\Source");
    Plant("Software\\Borland\\C++Builder\\6.0\\Library", SearchPathValue, rdString,
          Sz("$(BCB)\\Lib;$(BCB)\\Imports;$(BCB)\\Include;$(BCBX)\\Bin;"));
    Command.Run(true, {false, false, false, false, false, true});
    SettleScans(Scanner);
    EXPECT_EQ(EntriesOf(SearchList), (TEntries{"$(BCB)\\Include", "$(BCBX)\\Bin", "$(DELPHI)\\BIN", "$(DELPHI)\\LIB"}));
    EXPECT_EQ(Boxes, TEntries{"$(Delphi)\\Source"});

    // Both macros in one entry, in either order.
    Boxes.clear();
    Fixed.Add("$(BCB)\\a\\$(DELPHI)");
    Ignore.Add("$(DELPHI)\\A\\$(BCB)");
    Command.Run(false, {});
    SettleScans(Scanner);
    EXPECT_EQ(Boxes, (TEntries{"$(DELPHI)\\A\\$(BCB)", "$(Delphi)\\Source"}));
    EXPECT_EQ(SearchList.IndexOf("$(BCB)\\a\\$(DELPHI)"), -1);
}

// Delphi 7 with a variable of its own named BCB: its "$(BCB)\Lib" is that
// folder, not its own Lib, and stays beside "$(DELPHI)\Lib".
TEST_F(ScanCommandTest, AVersionsOwnVariableOfTheOtherProductsNameIsKept)
{
    Fixed.Add("$(DELPHI)\\Lib");
    Plant("Software\\Borland\\Delphi\\7.0\\Library", SearchPathValue, rdString, Sz("$(DELPHI)\\LIB;$(BCB)\\Lib;"));
    Plant("Software\\Borland\\Delphi\\7.0\\Environment Variables", "BCB", rdString, Sz("D:\\CBuilder6"));
    Command.Run(true, {false, false, false, true});
    SettleScans(Scanner);
    EXPECT_EQ(EntriesOf(SearchList), (TEntries{"$(BCB)\\Lib", "$(DELPHI)\\Lib"}));
}

// The look-ups find an entry also at the first place of either list.
TEST_F(ScanCommandTest, AFoundFolderAlreadyListedOrIgnoredIsNotAdded)
{
    Tree.File("a\\u.pas");
    Folders.Add(Tree.Path("a"));
    struct TCase {
        const char* Name;
        TListBox* Holder;
        TEntries Expected;
    } const cases[] = {
        {"in the search list", &Fixed, {Tree.Path("a")}},
        {"in Ignore", &Ignore, {}},
    };
    for (const TCase& row : cases) {
        SCOPED_TRACE(row.Name);
        Fixed.Clear();
        Ignore.Clear();
        row.Holder->Add(Tree.Path("a"));
        Command.Run(false, {});
        SettleScans(Scanner);
        EXPECT_EQ(EntriesOf(SearchList), row.Expected);
    }
}

// Each unit repeats its folder; a new run counts it afresh although the run
// before ended on the same folder.
TEST_F(ScanCommandTest, ANewRunHandlesAgainTheFolderTheRunBeforeEndedOn)
{
    struct TCase {
        const char* Folder;
        bool Added;  // else reported as one that cannot be an entry
    };
    for (const TCase& c : {TCase{"plain", true}, TCase{"a;b", false}}) {
        SCOPED_TRACE(c.Folder);
        Tree.File(std::string(c.Folder) + "\\u.pas");
        Tree.File(std::string(c.Folder) + "\\v.pas");
        Folders.Clear();
        Folders.Add(Tree.Path(c.Folder));
        for (int run = 0; run < 2; ++run) {
            SCOPED_TRACE(run);
            Problems.clear();
            Command.Run(false, {});
            SettleScans(Scanner);
            EXPECT_EQ(EntriesOf(SearchList), c.Added ? TEntries{Tree.Path(c.Folder)} : TEntries{});
            EXPECT_EQ(Problems.size(), c.Added ? 0u : 1u);
        }
    }
}

TEST_F(ScanCommandTest, FolderFoundWhileABoxIsOpenKeepsItsPlace)
{
    Tree.File("a\\unit.pas");
    Fixed.Add("zzz");
    Ignore.Add("ZZZ");
    Folders.Add(Tree.Path("a"));
    Command.ShowIgnoreBox = [this](const std::string& text) {
        Boxes.push_back(text);
        PumpUntil([this] { return SearchList.Count() >= 2; });
    };
    Command.Run(false, {});
    SettleScans(Scanner);
    EXPECT_EQ(Boxes, TEntries{"ZZZ"});
    EXPECT_EQ(EntriesOf(SearchList), TEntries{Tree.Path("a")});
}

TEST_F(ScanCommandTest, AnUnreadableVersionIsReportedAndTheOthersAndTheIgnoreStepStillCount)
{
    Tree.File("a\\unit.pas");
    Fixed.Add("C:\\Fixed");
    Ignore.Add("C:\\Fixed");
    Ignore.Add("C:\\Ignored");
    Folders.Add(Tree.Path("a"));
    Plant("Software\\Borland\\Delphi\\5.0\\Library", SearchPathValue, rdInteger, std::string(4, '\0'));
    Plant("Software\\Borland\\Delphi\\6.0\\Library", SearchPathValue, rdString, std::string("C:\\Six;C:\\Ignored;") + '\0');
    Command.Run(true, {false, true, true});
    EXPECT_EQ(Boxes, TEntries{"C:\\Fixed"});
    EXPECT_EQ(Problems, TEntries{"The search path of these IDE versions could not be read, so their entries are "
                                 "not in the search list:\nDelphi 5: Invalid data type for 'Search Path'"});
    SettleScans(Scanner);
    EXPECT_EQ(EntriesOf(SearchList), (TEntries{"C:\\Six", Tree.Path("a")}));
    EXPECT_EQ(Problems.size(), 1u);
}

TEST_F(ScanCommandTest, ANewRunStopsTheRunningScanAndDropsItsReports)
{
    // Many units a folder: the report waiting when the new run starts is
    // most likely one more unit of a folder the rebuilt list does not hold.
    for (int i = 0; i < 100; ++i)
        for (int unit = 0; unit < 10; ++unit)
            Tree.File("big\\f" + std::to_string(i) + "\\u" + std::to_string(unit) + ".pas");
    Tree.File("small\\s.pas");
    Folders.Add(Tree.Path("big"));
    bool rebuilt = false;
    int bigFoldersEnteredSince = 0;  // reported after the new run began
    Scanner.OnProcess = [&](std::uint32_t, std::uint32_t, const std::string& ACurrent, std::uint32_t, std::uint32_t) {
        bigFoldersEnteredSince += rebuilt && ACurrent.rfind(Tree.Path("big"), 0) == 0 ? 1 : 0;
    };
    Command.Run(false, {});
    PumpUntil([this] { return SearchList.Count() > 0; });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(Scanner.IsScanning());
    Folders.Clear();
    Folders.Add(Tree.Path("small"));
    // The Ignore box lets the stopped scan's reports arrive while it is open.
    Fixed.Add("C:\\Fixed");
    Ignore.Add("C:\\Fixed");
    Command.ShowIgnoreBox = [this](const std::string&) { PumpUntil([this] { return !Scanner.IsScanning(); }); };
    rebuilt = true;
    Command.Run(false, {});
    SettleScans(Scanner);
    EXPECT_EQ(EntriesOf(SearchList), TEntries{Tree.Path("small")});
    // Nothing the stopped walk reported after the stop reached a handler.
    EXPECT_EQ(bigFoldersEnteredSince, 0);
    // Busy from the first run's start to the end of the second run's last folder.
    EXPECT_EQ(BusyEvents, (std::vector<bool>{true, false}));
    EXPECT_FALSE(Command.Busy());
}

// Runs stopped by a new run at random points of their scan: the rebuilt
// list holds what the new run finds and nothing the stopped scan found.
TEST_F(ScanCommandTest, ARunStoppedAtARandomPointLeavesNothingInTheRebuiltList)
{
    for (int i = 0; i < 40; ++i)
        for (int unit = 0; unit < 5; ++unit)
            Tree.File("big\\f" + std::to_string(i) + "\\u" + std::to_string(unit) + ".pas");
    Tree.File("small\\s.pas");
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        Folders.Clear();
        Folders.Add(Tree.Path("big"));
        Command.Run(false, {});
        const auto stopTime = std::chrono::steady_clock::now() +
                              std::chrono::microseconds(std::uniform_int_distribution<int>(0, 15000)(random));
        while (std::chrono::steady_clock::now() < stopTime)
            CheckSynchronize(1);
        Folders.Clear();
        Folders.Add(Tree.Path("small"));
        Command.Run(false, {});
        SettleScans(Scanner);
        EXPECT_EQ(EntriesOf(SearchList), TEntries{Tree.Path("small")});
    }
}

TEST_F(ScanCommandTest, FoldersThatCannotBeEntriesAreReportedOnceWhenTheLastFolderIsDone)
{
    Tree.File("a;b\\u.pas");
    Tree.File("a;b\\v.dcu");
    Tree.File("plain\\u.pas");
    Tree.File("plain\\c;d\\u.pas");
    Tree.File("other\\u.pas");
    for (const std::string& folder : {std::string(), std::string("   "), Tree.Path("a;b"), Tree.Path("plain"),
                                     Tree.Path("other")})
        Folders.Add(folder);
    TEntries entered;
    Scanner.OnProcess = [&](std::uint32_t, std::uint32_t, const std::string& ACurrent, std::uint32_t, std::uint32_t) {
        entered.push_back(ACurrent);
    };
    Command.Run(false, {});
    EXPECT_TRUE(Problems.empty());
    SettleScans(Scanner);
    EXPECT_EQ(EntriesOf(SearchList), (TEntries{Tree.Path("other"), Tree.Path("plain")}));
    EXPECT_EQ(Problems, TEntries{"These folders were not added to the search list, as \";\" separates its entries:\n" +
                                 Tree.Path("a;b") + "\n" + Tree.Path("plain\\c;d")});
    EXPECT_EQ(BusyEvents, (std::vector<bool>{true, false}));
    // An empty or blank folder to scan is never walked: it would be the current folder.
    std::erase_if(entered, [this](const std::string& folder) { return folder.rfind(Tree.Path(), 0) == 0; });
    EXPECT_EQ(entered, TEntries{});

    // A run with nothing to scan is never busy, and a new run reports afresh.
    Folders.Clear();
    Problems.clear();
    Command.Run(false, {});
    SettleScans(Scanner);
    EXPECT_TRUE(Problems.empty());
    EXPECT_EQ(BusyEvents.size(), 2u);
}

TEST_F(ScanCommandTest, FoldersTheScannerCouldNotNameAreReportedInTheSameBox)
{
    // A name the file calls cannot give back: "?" stands for what the code page lacks.
    std::error_code error;
    std::filesystem::create_directories(Tree.Native("odd?name"), error);
    if (error)
        GTEST_SKIP() << "this file system takes no \"?\" in a name";
    Tree.File("odd?name\\u.pas");
    Tree.File("a;b\\u.pas");
    Folders.Add(Tree.Path());
    Command.Run(false, {});
    SettleScans(Scanner);
    EXPECT_EQ(EntriesOf(SearchList), TEntries{});
    EXPECT_EQ(Problems, TEntries{"These folders were not added to the search list, as \";\" separates its entries:\n" +
                                 Tree.Path("a;b") +
                                 "\n\nThese folders were not scanned, as their names cannot be written in the "
                                 "system's code page:\n" +
                                 Tree.Path("odd?name")});
}

// Entries shown alike ("?" for what the code page lacks) are told apart by
// their exact text, and each keeps it into the search list.
TEST_F(ScanCommandTest, EntriesKeepTheirExactTextThroughTheMerge)
{
    const std::u16string japan = u"C:\\\u65E5\u672C";
    const std::u16string china = u"C:\\\u4E2D\u56FD";
    PlantKey("Software\\Borland\\Delphi\\5.0\\Library");
    TestRegistry::PlantUnrepresentable("Software\\Borland\\Delphi\\5.0\\Library", SearchPathValue, rdString,
                                       japan + u";" + china + u";C:\\??;C:\\Keep;");
    Ignore.Add(TRegistryText::FromExact(china));
    Fixed.Add(TRegistryText::FromExact(japan));
    Command.Run(true, {false, true});
    SettleScans(Scanner);
    // Japan once (Fixed holds it), China ignored, the plain "C:\??" kept.
    ASSERT_EQ(EntriesOf(SearchList), (TEntries{"C:\\??", "C:\\??", "C:\\Keep"}));
    std::vector<std::u16string> exact;
    for (int i = 0; i < SearchList.Count(); ++i)
        exact.push_back(SearchList.Stored(i).Exact());
    EXPECT_EQ(exact, (std::vector<std::u16string>{japan, u"C:\\??", u"C:\\Keep"}));
    EXPECT_TRUE(Boxes.empty());
}

// Windows drops trailing blanks and dots from a folder's name, so these are
// the ignored folder under other spellings.
TEST_F(ScanCommandTest, IgnoreMatchesEverySpellingThatOpensTheFolder)
{
    const struct {
        const char* Entry;
        const char* Ignored;
        bool Left;  // out of the search list
    } rows[] = {
        {"C:\\Both ", "C:\\Both", true},     {"C:\\Both", "c:\\both. ", true}, {"C:\\Both. . ", "C:\\BOTH", true},
        {"C:\\Both\\..", "C:\\Both\\.", false}, {"C:\\Bo th", "C:\\Both", false}, {"C:\\A\\..  ", "C:\\A\\..", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Entry);
        Ignore.Clear();
        Ignore.Add(row.Ignored);
        Plant("Software\\Borland\\Delphi\\5.0\\Library", SearchPathValue, rdString,
              std::string(row.Entry) + ";C:\\Keep;" + '\0');
        Fixed.Clear();
        Command.Run(true, {false, true});
        EXPECT_EQ(SearchList.IndexOf(row.Entry) < 0, row.Left);
        // As a fixed entry it is told and left out.
        Fixed.Add(row.Entry);
        Boxes.clear();
        Command.Run(false, {});
        EXPECT_EQ(SearchList.IndexOf(row.Entry) < 0, row.Left);
        EXPECT_EQ(Boxes.size(), row.Left ? 1u : 0u);
    }
    // A box of an empty entry still says what it is about.
    Fixed.Clear();
    Fixed.Add("");
    Ignore.Add("");
    Boxes.clear();
    Command.Run(false, {});
    EXPECT_EQ(Boxes, TEntries{"\"\" (an empty entry)"});
}

TEST_F(ScanCommandTest, FoldersTooLongForTheFileCallsAreReported)
{
    // Deeper than the file calls' path buffer reaches from the tree's root.
    std::string deep = "d";
    while (Tree.Path(deep).size() < MaxPath + 20)
        deep += "\\level";
    Tree.File(deep + "\\u.pas");
    Tree.File("d\\u.pas");
    Folders.Add(Tree.Path("d"));
    Command.Run(false, {});
    SettleScans(Scanner);
    EXPECT_EQ(SearchList.IndexOf(Tree.Path("d")), 0);
    ASSERT_EQ(Problems.size(), 1u);
    // The folder's path, cut to fit a box's line.
    const std::string path = Problems[0].substr(Problems[0].find('\n') + 1);
    EXPECT_EQ(Problems[0], "These folders were not scanned, as their paths are too long for the system's file calls:\n" + path);
    EXPECT_EQ(path.substr(0, 10), Tree.Path().substr(0, 10));
    EXPECT_NE(path.find("...level\\level"), std::string::npos) << path;
    EXPECT_FALSE(Command.Incomplete());
}

// A step that fails on the main thread ends that folder's walk; the list is
// then known to be incomplete until the next run, and the user is told.
TEST_F(ScanCommandTest, AFailedScanLeavesTheListIncompleteAndIsReported)
{
    Tree.File("a\\u.pas");
    Tree.File("a\\b\\u.pas");
    Tree.File("z\\u.pas");
    Folders.Add(Tree.Path("a"));
    Folders.Add(Tree.Path("z"));
    Scanner.OnProcess = [](std::uint32_t, std::uint32_t, const std::string& ACurrent, std::uint32_t, std::uint32_t) {
        if (ACurrent.ends_with("\\b"))
            throw Exception("Unable to insert a line");
    };
    Command.Run(false, {});
    SettleScans(Scanner);
    EXPECT_TRUE(Command.Incomplete());
    EXPECT_EQ(BusyEvents, (std::vector<bool>{true, false}));
    // The next folder is still scanned.
    EXPECT_GE(SearchList.IndexOf(Tree.Path("z")), 0);
    EXPECT_EQ(Problems, TEntries{"The scan failed, so the search list lacks what it had still to find; scan again "
                                 "before setting the path:\n" +
                                 Tree.Path("a") + ": Unable to insert a line"});
    Scanner.OnProcess = nullptr;
    Command.Run(false, {});
    SettleScans(Scanner);
    EXPECT_FALSE(Command.Incomplete());
}

}  // namespace
