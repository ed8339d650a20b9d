#include "searchlist/ScanCommand.h"
#include "platform/tests/support/TestData.h"

#include "platform/Registry.h"
#include "platform/tests/support/FailureMessage.h"
#include "platform/tests/support/RegistryTestBase.h"
#include "platform/tests/support/TempTree.h"
#include "scanner/tests/ScanRecorder.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using TEntries = std::vector<std::string>;


// The main window's lists and scanner, with its design-time settings.
class ScanCommandTest : public RegistryTestBase {
protected:
    ScanCommandTest()
    {
        Scanner.Files = "*.pas;*.dcu";
        Scanner.ScanStrategy = ssSpecifiedDir;
        Scanner.Priority = tpNormal;
        Scanner.OnFileFound = [this](const std::string&, const std::string& APath, std::int32_t, std::int32_t, double) {
            Command.FolderFound(APath);
        };
        Command.ShowIgnoreBox = [this](const std::string& text) { Boxes.push_back(text); };
    }

    TTempTree Tree;
    TListBox SearchList{smExtended}, Fixed, Folders, Ignore;
    TBaseScanner Scanner{nullptr};
    TScanCommand Command{SearchList, Fixed, Folders, Ignore, Scanner};
    TEntries Boxes;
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
    // Nothing found arrives before the command has returned.
    EXPECT_EQ(EntriesOf(SearchList), (TEntries{"$(DELPHI)\\BIN", "$(DELPHI)\\LIB", "C:\\Ide"}));
    EXPECT_EQ(Boxes, TEntries{"$(delphi)\\lib"});
    SettleScans(Scanner);
    EXPECT_EQ(EntriesOf(SearchList),
              (TEntries{"$(DELPHI)\\BIN", "$(DELPHI)\\LIB", "C:\\Ide", Tree.Path("one"), Tree.Path("one\\sub"),
                        Tree.Path("three")}));

    // Without the option no IDE version is read, whatever is ticked.
    Boxes.clear();
    Command.Run(false, {true, true, true});
    SettleScans(Scanner);
    EXPECT_EQ(SearchList.IndexOf("C:\\Ide"), -1);
    EXPECT_EQ(SearchList.IndexOf("C:\\Four"), -1);
    EXPECT_EQ(EntriesOf(SearchList), (TEntries{"$(DELPHI)\\BIN", "$(DELPHI)\\LIB", Tree.Path("one"),
                                         Tree.Path("one\\sub"), Tree.Path("three")}));
    EXPECT_EQ(Boxes, TEntries{"$(delphi)\\lib"});
}

TEST_F(ScanCommandTest, FolderFoundWhileABoxIsOpenKeepsItsPlace)
{
    Tree.File("a\\unit.pas");
    Fixed.Add("zzz");
    Ignore.Add("ZZZ");
    Folders.Add(Tree.Path("a"));
    Command.ShowIgnoreBox = [this](const std::string& text) {
        Boxes.push_back(text);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (SearchList.Count() < 2 && std::chrono::steady_clock::now() < deadline)
            CheckSynchronize(10);
    };
    Command.Run(false, {});
    SettleScans(Scanner);
    EXPECT_EQ(Boxes, TEntries{"ZZZ"});
    EXPECT_EQ(EntriesOf(SearchList), TEntries{Tree.Path("a")});
}

TEST_F(ScanCommandTest, AFailedReadEndsTheCommandButNotTheScans)
{
    Tree.File("a\\unit.pas");
    Fixed.Add("C:\\Fixed");
    Ignore.Add("C:\\Fixed");
    Folders.Add(Tree.Path("a"));
    Plant("Software\\Borland\\Delphi\\6.0\\Library", SearchPathValue, rdInteger, std::string(4, '\0'));
    EXPECT_EQ(FailureMessage([&] { Command.Run(true, {false, false, true}); }), "Invalid data type for 'Search Path'");
    EXPECT_TRUE(Boxes.empty());
    SettleScans(Scanner);
    EXPECT_EQ(EntriesOf(SearchList), (TEntries{"C:\\Fixed", Tree.Path("a")}));
}

TEST_F(ScanCommandTest, ANewRunWaitsForTheScanStillRunning)
{
    for (int i = 0; i < 30; ++i)
        Tree.File("big\\f" + std::to_string(i) + "\\u.pas");
    Tree.File("small\\s.pas");
    Folders.Add(Tree.Path("big"));
    Command.Run(false, {});
    ASSERT_TRUE(Scanner.IsScanning());
    CheckSynchronize(10);
    Folders.Clear();
    Folders.Add(Tree.Path("small"));
    Command.Run(false, {});
    SettleScans(Scanner);
    // The running scan went on into the rebuilt list; the new folder came after it.
    EXPECT_GE(SearchList.IndexOf(Tree.Path("small")), 0);
    EXPECT_GE(SearchList.Count(), 2);
}

}  // namespace
