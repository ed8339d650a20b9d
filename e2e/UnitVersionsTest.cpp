#include "e2e/AppFixture.h"
#include "e2e/Driver.h"
#include "platform/Files.h"
#include "platform/tests/support/TempTree.h"
#include "platform/tests/support/TestData.h"
#include "platform/tests/support/TestRegistry.h"
#include "ide/tests/UnitBytes.h"

#include <gtest/gtest.h>

namespace {

using namespace AppFixture;
using namespace Driver;

using UnitVersionsTest = TAppTest;

// Item data of a row drawn with a note after it (see the list windows).
constexpr LRESULT NoteMark = 2;

// A shelf that ships its units once per compiler, beside its sources and a
// folder of units no compiler of the table made: Delphi 5 and Delphi 7 each
// get their own, from the window and from the command line alike.
TEST_F(UnitVersionsTest, EachVersionIsWrittenTheFoldersOfUnitsItsCompilerReads)
{
    TTempTree tree;
    tree.File("shelf\\Lib\\D5\\Grids.dcu", UnitOf(1));
    tree.File("shelf\\Lib\\D7\\Grids.dcu", UnitOf(3));
    tree.File("shelf\\Source\\Grids.pas");
    tree.File("shelf\\Unknown\\Odd.dcu", "not a unit");
    TestRegistry::Plant(SettingsKey, "Fixed Items", REG_DWORD, Dword(1));
    TestRegistry::Plant(SettingsKey, "Fixed0", REG_SZ, Sz("C:\\Fixed"));
    TestRegistry::Plant(SettingsKey, "Folder Items", REG_DWORD, Dword(1));
    TestRegistry::Plant(SettingsKey, "Folder0", REG_SZ, Sz(tree.Path("shelf")));
    TestRegistry::Plant(SettingsKey, "Versions", REG_SZ, Sz("5,7"));
    TestRegistry::CreateKey(IdeKey("5.0"));
    TestRegistry::CreateKey(IdeKey("7.0"));
    const std::string d5 = "C:\\Fixed;" + tree.Path("shelf\\Lib\\D5") + ";" + tree.Path("shelf\\Source") + ";" +
                           tree.Path("shelf\\Unknown") + ";";
    const std::string d7 = "C:\\Fixed;" + tree.Path("shelf\\Lib\\D7") + ";" + tree.Path("shelf\\Source") + ";" +
                           tree.Path("shelf\\Unknown") + ";";
    {
        TApp app;
        const HWND window = app.WaitForWindow();
        ASSERT_NE(window, nullptr) << app.State();
        const HWND list = FindList(FindGroup(window, Preview));
        // The list is every entry; the rows of one version alone show a note.
        EXPECT_EQ(SettledEntries(list), (TEntries{"C:\\Fixed", tree.Path("shelf\\Lib\\D5"), tree.Path("shelf\\Lib\\D7"),
                                                  tree.Path("shelf\\Source"), tree.Path("shelf\\Unknown")}));
        EXPECT_TRUE(WaitFor([&] { return EntryMark(list, 1) == NoteMark && EntryMark(list, 2) == NoteMark; }));
        EXPECT_EQ(EntryMark(list, 0), 1);  // grey, as it does not exist; fixed, it goes into both
        EXPECT_EQ(EntryMark(list, 3), 0);
        EXPECT_EQ(EntryMark(list, 4), 0);
        EXPECT_EQ(SetPath(app), RestartNotice);
        EXPECT_EQ(StatusText(window), "Search path written to Delphi 5 and Delphi 7");
        CloseAndWait(app);
    }
    EXPECT_EQ(StoredText(IdeKey("5.0"), "Search Path"), d5);
    EXPECT_EQ(StoredText(IdeKey("7.0"), "Search Path"), d7);

    TestRegistry::Plant(IdeKey("5.0"), "Search Path", REG_SZ, Sz("C:\\Old;"));
    TestRegistry::Plant(IdeKey("7.0"), "Search Path", REG_SZ, Sz("C:\\Old;"));
    const TConsoleRun set = RunCommandLine(std::vector<std::string>{"set-path", "--no-current"});
    EXPECT_EQ(set.ExitCode, 0) << set.Err;
    EXPECT_EQ(set.Out, "Search path written to Delphi 5 and Delphi 7\r\n");
    EXPECT_EQ(StoredText(IdeKey("5.0"), "Search Path"), d5);
    EXPECT_EQ(StoredText(IdeKey("7.0"), "Search Path"), d7);
    const TConsoleRun check = RunCommandLine({"check"});
    EXPECT_EQ(check.ExitCode, 0) << check.Out << check.Err;
    EXPECT_EQ(check.Out, "Delphi 5: up to date\r\nDelphi 7: up to date\r\n");

    const std::string configuration = tree.Path("dcc32.cfg");
    const TConsoleRun cfg = RunCommandLine({"export-cfg", configuration, "--version", "5", "--no-current"});
    EXPECT_EQ(cfg.ExitCode, 0) << cfg.Err;
    const std::string written = ReadFileBytes(configuration);
    EXPECT_NE(written.find(tree.Path("shelf\\Lib\\D5")), std::string::npos) << written;
    EXPECT_EQ(written.find(tree.Path("shelf\\Lib\\D7")), std::string::npos) << written;
}

}  // namespace
