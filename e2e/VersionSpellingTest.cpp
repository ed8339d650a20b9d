#include "e2e/AppFixture.h"
#include "e2e/Driver.h"
#include "platform/Files.h"
#include "platform/tests/support/RootDirRecords.h"
#include "platform/tests/support/TempTree.h"
#include "platform/tests/support/TestData.h"
#include "platform/tests/support/TestRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace AppFixture;
using namespace Driver;

using VersionSpellingTest = TAppTest;

// Delphi 7, whose BCB is C++Builder 6's folder, C++Builder 6 and Delphi 2007,
// whose DELPHI is Delphi 7's folder: what list --version N prints for each
// is what set-path writes there, each judged by the entry as written there.
TEST_F(VersionSpellingTest, EachVersionIsListedJudgedAndWrittenInItsOwnSpelling)
{
    TTempTree tree;
    for (const char* folder : {"d7\\Bin", "d7\\Lib", "cb6\\Lib", "cb6\\include\\vcl", "rs5\\Bin", "rs5\\include\\vcl"})
        tree.Folder(folder);
    tree.File("src\\u.pas");
    const std::string lists = tree.Path("team.txt");
    WriteFileBytes(lists, "[Scan]\r\nsrc\r\n");
    const TRootDirRecords records{{"Delphi\\7.0", tree.Path("d7")}, {"C++Builder\\6.0", tree.Path("cb6")}, {"BDS\\5.0", tree.Path("rs5")}};
    const std::string cb6 = "Software\\Borland\\C++Builder\\6.0\\Library";
    const std::string rs5 = "Software\\Borland\\BDS\\5.0\\Library";
    TestRegistry::Plant(IdeKey("7.0"), "Search Path", REG_SZ, Sz("$(DELPHI)\\Bin;"));
    TestRegistry::Plant("Software\\Borland\\Delphi\\7.0\\Environment Variables", "BCB", REG_SZ, Sz(tree.Path("cb6")));
    TestRegistry::Plant(cb6, "Search Path", REG_SZ, Sz("$(BCB)\\Lib;$(BCB)\\include\\vcl;"));
    TestRegistry::Plant(rs5, "Search Path", REG_SZ, Sz("$(BDS)\\Bin;"));
    TestRegistry::Plant("Software\\Borland\\BDS\\5.0\\Environment Variables", "DELPHI", REG_SZ, Sz(tree.Path("d7")));

    const std::string src = tree.Path("src");
    const struct {
        const char* Version;
        std::string Key;
        std::vector<std::string> Entries;
    } rows[] = {
        {"7", IdeKey("7.0"), {"$(DELPHI)\\Bin", src}},
        {"cb6", cb6, {"$(BCB)\\include\\vcl", "$(BCB)\\Lib", src}},
        {"2007", rs5, {"$(BDS)\\Bin", "$(BDS)\\include\\vcl", src}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Version);
        const TConsoleRun list = RunCommandLine({"list", "--lists", lists, "--versions", "7,cb6,2007", "--version", row.Version});
        EXPECT_EQ(list.ExitCode, 0) << list.Err;
        std::string lines;
        for (const std::string& entry : row.Entries)
            lines += entry + "\r\n";
        EXPECT_EQ(list.Out, lines);
    }
    const TConsoleRun set = RunCommandLine({"set-path", "--lists", lists, "--versions", "7,cb6,2007"});
    EXPECT_EQ(set.ExitCode, 0) << set.Err;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Version);
        std::string path;
        for (const std::string& entry : row.Entries)
            path += entry + ";";
        EXPECT_EQ(StoredText(row.Key, "Search Path"), path);
    }
    const TConsoleRun check = RunCommandLine({"check", "--lists", lists, "--versions", "7,cb6,2007"});
    EXPECT_EQ(check.ExitCode, 0) << check.Out << check.Err;
}

// In profile TeamA Delphi 5 and Delphi 2007 keep their settings in one key:
// Delphi 2007 is not written over Delphi 5's "$(DELPHI)" entries unless asked.
TEST_F(VersionSpellingTest, AProfilesSharedKeyKeepsTheOtherIdesEntriesUnlessAskedNotTo)
{
    TTempTree tree;
    tree.File("src\\u.pas");
    const std::string lists = tree.Path("team.txt");
    WriteFileBytes(lists, "[Scan]\r\nsrc\r\n");
    const TRootDirRecords records{{"Delphi\\5.0", "C:\\D5"}, {"BDS\\5.0", "C:\\RS5"}};
    const std::string key = "Software\\Borland\\TeamA\\5.0\\Library";
    const std::string kept = "$(DELPHI)\\Lib;C:\\Team;";
    TestRegistry::Plant(key, "Search Path", REG_SZ, Sz(kept));

    const TConsoleRun refused = RunCommandLine({"set-path", "--profile", "TeamA", "--versions", "2007", "--lists", lists});
    EXPECT_EQ(refused.ExitCode, 3);
    EXPECT_EQ(refused.Err,
              "Delphi 2007 keeps its settings in profile TeamA in the key of Delphi 5 ('\\Software\\Borland\\TeamA\\5.0'), "
              "whose search path there holds Delphi 5's entries $(DELPHI)\\Lib: writing Delphi 2007 would make them "
              "its own.\r\nNo search path was written; give --shared-profile-key to write all the same.\r\n");
    EXPECT_EQ(StoredText(key, "Search Path"), kept);

    const TConsoleRun written = RunCommandLine(
        {"set-path", "--profile", "TeamA", "--versions", "2007", "--lists", lists, "--shared-profile-key"});
    EXPECT_EQ(written.ExitCode, 0) << written.Err;
    EXPECT_EQ(StoredText(key, "Search Path"), "$(BDS)\\Lib;C:\\Team;" + tree.Path("src") + ";");
}

}  // namespace
