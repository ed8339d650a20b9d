#include "cmdline/tests/CommandsTestBase.h"

#include "platform/Files.h"
#include "platform/tests/support/TestData.h"
#include "ide/tests/UnitBytes.h"

#include <gtest/gtest.h>

namespace {

class UnitVersionsCommandsTest : public CommandsTest {
protected:
    // A shelf of libraries that ship their units once per compiler.
    UnitVersionsCommandsTest()
    {
        Tree.File("shelf\\Lib\\D5\\Grids.dcu", UnitOf(1));
        Tree.File("shelf\\Lib\\D7\\Grids.dcu", UnitOf(3));
        Tree.File("shelf\\Lib\\D7\\Grids.res");
        Tree.File("shelf\\Source\\Grids.pas");
        Tree.File("shelf\\Source\\Grids.dcu", UnitOf(3));
        Tree.File("shelf\\Unknown\\Odd.dcu", "not a unit");
        WriteFileBytes(Lists, "[Scan]\r\nshelf\r\n");
    }

    std::string Lines(std::initializer_list<const char*> folders) const
    {
        std::string lines;
        for (const char* folder : folders)
            lines += Tree.Path(folder) + "\n";
        return lines;
    }

    std::string Path(std::initializer_list<const char*> folders) const
    {
        std::string path;
        for (const char* folder : folders)
            path += Tree.Path(folder) + ";";
        return path;
    }

    const std::string Lists = Tree.Path("team.txt");
};

TEST_F(UnitVersionsCommandsTest, EachVersionGetsTheFoldersOfUnitsItsCompilerReads)
{
    PlantKey(IdeKey("5.0"));
    PlantKey(IdeKey("7.0"));
    const TRun list = Run({"list", "--lists", Lists, "--no-current"});
    EXPECT_EQ(list.Out, Lines({"shelf\\Lib\\D5", "shelf\\Lib\\D7", "shelf\\Source", "shelf\\Unknown"}));
    EXPECT_EQ(Run({"list", "--lists", Lists, "--no-current", "--version", "5"}).Out,
              Lines({"shelf\\Lib\\D5", "shelf\\Source", "shelf\\Unknown"}));
    EXPECT_EQ(Run({"list", "--lists", Lists, "--no-current", "--version", "7"}).Out,
              Lines({"shelf\\Lib\\D7", "shelf\\Source", "shelf\\Unknown"}));

    const TRun set = Run({"set-path", "--lists", Lists, "--no-current", "--versions", "5,7"});
    EXPECT_EQ(set.Code, ecDone) << set.Err;
    EXPECT_EQ(set.Out, "Search path written to Delphi 5 and Delphi 7\n");
    EXPECT_EQ(StoredText(IdeKey("5.0"), "Search Path"), Path({"shelf\\Lib\\D5", "shelf\\Source", "shelf\\Unknown"}));
    EXPECT_EQ(StoredText(IdeKey("7.0"), "Search Path"), Path({"shelf\\Lib\\D7", "shelf\\Source", "shelf\\Unknown"}));
    const TRun check = Run({"check", "--lists", Lists, "--no-current", "--versions", "5,7"});
    EXPECT_EQ(check.Code, ecDone);
    EXPECT_EQ(check.Out, "Delphi 5: up to date\nDelphi 7: up to date\n");
    // Taken over again, each version's entries stay its own.
    EXPECT_EQ(Run({"check", "--lists", Lists, "--versions", "5,7"}).Out,
              "Delphi 5: up to date\nDelphi 7: up to date\n");
}

TEST_F(UnitVersionsCommandsTest, ExportsWriteTheEntriesOfTheVersionNamed)
{
    const std::string configuration = Tree.Path("dcc32.cfg");
    const TRun cfg = Run({"export-cfg", configuration, "--version", "5", "--lists", Lists});
    EXPECT_EQ(cfg.Code, ecDone) << cfg.Err;
    const std::string d5 = Path({"shelf\\Lib\\D5", "shelf\\Source", "shelf\\Unknown"});
    const std::string switches = d5.substr(0, d5.size() - 1);
    EXPECT_EQ(ReadFileBytes(configuration),
              "-U" + switches + "\r\n-O" + switches + "\r\n-I" + switches + "\r\n-R" + switches + "\r\n");

    const std::string options = Tree.Path("Project1.dof");
    EXPECT_EQ(Run({"export-dof", options, "--version", "7", "--lists", Lists}).Code, ecDone);
    const std::string d7 = Path({"shelf\\Lib\\D7", "shelf\\Source", "shelf\\Unknown"});
    EXPECT_EQ(ReadFileBytes(options), "[Directories]\r\nSearchPath=" + d7.substr(0, d7.size() - 1) + "\r\n");
    // Without a version, every entry, as a project is opened by any of them.
    EXPECT_EQ(Run({"export-dof", options, "--lists", Lists}).Code, ecDone);
    const std::string every = Path({"shelf\\Lib\\D5", "shelf\\Lib\\D7", "shelf\\Source", "shelf\\Unknown"});
    EXPECT_EQ(ReadFileBytes(options), "[Directories]\r\nSearchPath=" + every.substr(0, every.size() - 1) + "\r\n");
}

// Delphi 7's own entries, taken over for Delphi 5: a folder of Delphi 7's
// units stays out, and one under the root macro goes in only where Delphi
// 5's installation has it.
TEST_F(UnitVersionsCommandsTest, TakenOverEntriesGoWhereTheyCanBeRead)
{
    Tree.File("vendor\\D7\\Charts.dcu", UnitOf(3));
    Tree.Folder("d5\\Bin");
    Tree.Folder("d7\\Bin");
    Tree.Folder("d7\\Imports");
    const TRootDirRecords records{{"Delphi\\5.0", Tree.Path("d5") + "\\"}, {"Delphi\\7.0", Tree.Path("d7")}};
    PlantKey(IdeKey("5.0"));
    Plant(IdeKey("7.0"), "Search Path", rdString,
          Sz("$(DELPHI)\\Bin;$(DELPHI)\\Imports;" + Tree.Path("vendor\\D7") + ";$(OTHER)\\Lib"));
    const TRun d5 = Run({"list", "--lists", Lists, "--versions", "5,7", "--version", "5"});
    EXPECT_EQ(d5.Code, ecDone) << d5.Err;
    // Delphi 7's own variable means nothing to Delphi 5.
    EXPECT_EQ(d5.Out, "$(DELPHI)\\Bin\n" + Lines({"shelf\\Lib\\D5", "shelf\\Source", "shelf\\Unknown"}));
    EXPECT_EQ(Run({"list", "--lists", Lists, "--versions", "5,7", "--version", "7"}).Out,
              "$(DELPHI)\\Bin\n$(DELPHI)\\Imports\n$(OTHER)\\Lib\n" +
                  Lines({"shelf\\Lib\\D7", "shelf\\Source", "shelf\\Unknown", "vendor\\D7"}));
}

// What list --version N prints is what set-path writes into N: Delphi 2007
// gets Delphi 7's "$(DELPHI)\Lib" as "$(BDS)\Lib", which it defines.
TEST_F(UnitVersionsCommandsTest, AVersionsListIsSpelledAsItIsWrittenThere)
{
    Tree.Folder("d7\\Lib");
    Tree.Folder("rs5\\lib");
    const TRootDirRecords records{{"Delphi\\7.0", Tree.Path("d7")}, {"BDS\\5.0", Tree.Path("rs5")}};
    Plant(IdeKey("7.0"), "Search Path", rdString, Sz("$(DELPHI)\\Lib"));
    Plant("Software\\Borland\\BDS\\5.0\\Library", "Search Path", rdString, Sz("$(BDS)\\lib"));
    const TRun list = Run({"list", "--lists", Lists, "--versions", "7,2007", "--version", "2007"});
    EXPECT_EQ(list.Code, ecDone) << list.Err;
    EXPECT_EQ(list.Out, "$(BDS)\\Lib\n" + Lines({"shelf\\Source", "shelf\\Unknown"}));
    EXPECT_EQ(Run({"set-path", "--lists", Lists, "--versions", "7,2007"}).Code, ecDone);
    EXPECT_EQ(StoredText("Software\\Borland\\BDS\\5.0\\Library", "Search Path"),
              "$(BDS)\\Lib;" + Path({"shelf\\Source", "shelf\\Unknown"}));
}

// A version that defines another product's root name as its own variable
// is judged by the entry as written there: Delphi 7, whose BCB is
// C++Builder 6's folder, does not get C++Builder 6's "$(BCB)\Lib" although
// it has a Lib of its own; Delphi 2007, whose DELPHI is Delphi 7's folder,
// gets "$(BCB)\include\vcl" as its own "$(BDS)\include\vcl", and not
// Delphi 7's "$(DELPHI)\Bin".
TEST_F(UnitVersionsCommandsTest, AVersionIsJudgedByTheEntryAsItIsWrittenThere)
{
    for (const char* folder : {"d7\\Bin", "d7\\Lib", "cb6\\Lib", "cb6\\include\\vcl", "rs5\\Bin", "rs5\\include\\vcl"})
        Tree.Folder(folder);
    const TRootDirRecords records{
        {"Delphi\\7.0", Tree.Path("d7")}, {"C++Builder\\6.0", Tree.Path("cb6")}, {"BDS\\5.0", Tree.Path("rs5")}};
    Plant(IdeKey("7.0"), "Search Path", rdString, Sz("$(DELPHI)\\Bin"));
    Plant("Software\\Borland\\Delphi\\7.0\\Environment Variables", "BCB", rdString, Sz(Tree.Path("cb6")));
    Plant("Software\\Borland\\C++Builder\\6.0\\Library", "Search Path", rdString,
          Sz("$(BCB)\\Lib;$(BCB)\\include\\vcl"));
    Plant("Software\\Borland\\BDS\\5.0\\Library", "Search Path", rdString, Sz("$(BDS)\\Bin"));
    Plant("Software\\Borland\\BDS\\5.0\\Environment Variables", "DELPHI", rdString, Sz(Tree.Path("d7")));

    const struct {
        const char* Version;
        std::string Out;
    } rows[] = {
        {"7", "$(DELPHI)\\Bin\n" + Lines({"shelf\\Lib\\D7", "shelf\\Source", "shelf\\Unknown"})},
        {"cb6", "$(BCB)\\include\\vcl\n$(BCB)\\Lib\n" + Lines({"shelf\\Source", "shelf\\Unknown"})},
        {"2007", "$(BDS)\\Bin\n$(BDS)\\include\\vcl\n" + Lines({"shelf\\Source", "shelf\\Unknown"})},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Version);
        const TRun list = Run({"list", "--lists", Lists, "--versions", "7,cb6,2007", "--version", row.Version});
        EXPECT_EQ(list.Code, ecDone) << list.Err;
        EXPECT_EQ(list.Out, row.Out);
    }
}

}  // namespace
