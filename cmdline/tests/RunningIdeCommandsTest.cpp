#include "cmdline/tests/CommandsTestBase.h"

#include "platform/portable/RunningProgramList.h"
#include "platform/tests/support/TestData.h"
#include "platform/tests/support/TestRegistry.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>

namespace {

using RunningIdeCommandsTest = CommandsTest;

// A build script may run while the IDE is open: set-path and restore write
// no version whose IDE runs unless told to. set-path looks after its scan
// and again right before each write, for an IDE started meanwhile.
TEST_F(RunningIdeCommandsTest, AVersionWhoseIdeRunsIsWrittenOnlyWhenToldAndIsCheckedRightBeforeItsWrite)
{
    struct TRecord {
        TRecord() { TestRegistry::PlantMachineText("Software\\Borland\\Delphi\\7.0", "App", App); }
        ~TRecord()
        {
            TestRegistry::PlantMachineText("Software\\Borland\\Delphi\\7.0", "App", "");
            RunningProgramList::Paths().clear();
            RunningProgramList::BeforeEachLook() = nullptr;
        }
        const std::string App = "C:\\D7\\Bin\\delphi32.exe";
    } record;
    Plant(IdeKey("5.0"), "Search Path", rdString, Sz("C:\\Old5;"));
    Plant(IdeKey("7.0"), "Search Path", rdString, Sz("C:\\Old7;"));
    const std::string running = "Delphi 7 is running (C:\\D7\\Bin\\delphi32.exe). It reads its search path when it "
                                "starts and may write its own back when it closes.";
    const std::string written = "$(DELPHI)\\BIN;$(DELPHI)\\IMPORTS;$(DELPHI)\\LIB;";

    RunningProgramList::Paths() = {record.App};
    const TRun refused = Run({"set-path", "--versions", "5,7", "--no-current"});
    EXPECT_EQ(refused.Code, ecFailed);
    EXPECT_EQ(refused.Err, running + "\nNo search path was written; give --ignore-running to write all the same.\n");
    EXPECT_EQ(StoredText(IdeKey("5.0"), "Search Path"), "C:\\Old5;");
    EXPECT_EQ(StoredText(IdeKey("7.0"), "Search Path"), "C:\\Old7;");
    EXPECT_EQ(Run({"set-path", "--versions", "5,7", "--no-current", "--ignore-running"}).Code, ecDone);
    EXPECT_EQ(StoredText(IdeKey("7.0"), "Search Path"), written);
    EXPECT_EQ(Run({"restore", "--version", "7"}).Code, ecFailed);
    EXPECT_EQ(StoredText(IdeKey("7.0"), "Search Path"), written);
    EXPECT_EQ(Run({"restore", "--version", "7", "--ignore-running"}).Code, ecDone);
    EXPECT_EQ(StoredText(IdeKey("7.0"), "Search Path"), "C:\\Old7;");

    // Not running after the scan; started before Delphi 7's write.
    RunningProgramList::Paths().clear();
    int looks = 0;
    RunningProgramList::BeforeEachLook() = [&] {
        if (++looks == 2)
            RunningProgramList::Paths() = {record.App};
    };
    Plant(IdeKey("5.0"), "Search Path", rdString, Sz("C:\\Old5;"));
    const TRun started = Run({"set-path", "--versions", "5,7", "--no-current"});
    EXPECT_EQ(looks, 2);
    EXPECT_EQ(started.Code, ecFailed);
    EXPECT_NE(started.Err.find("The search path was not written into:\n" + running), std::string::npos) << started.Err;
    EXPECT_EQ(StoredText(IdeKey("5.0"), "Search Path"), written);
    EXPECT_EQ(StoredText(IdeKey("7.0"), "Search Path"), "C:\\Old7;");
}

// Where it cannot tell whether an IDE runs, or sees more than one in the
// key, set-path and restore refuse as for one that runs, naming each, and
// --ignore-running writes all the same. The installation folder names the
// program also with blanks around it. The table's first version is looked
// at as the others are.
TEST_F(RunningIdeCommandsTest, AVersionIsWrittenOnlyWhenToldWhereItCannotBeToldOrSeveralIdesRun)
{
    struct TRecords {
        ~TRecords()
        {
            for (const char* record : {"Delphi\\4.0", "Delphi\\6.0", "Delphi\\7.0", "C++Builder\\6.0"})
                for (const char* name : {"App", "RootDir"})
                    TestRegistry::PlantMachineText(std::string("Software\\Borland\\") + record, name, "");
            RunningProgramList::Paths().clear();
            RunningProgramList::ListingFailure().reset();
        }
    } records;
    const std::string reads = " reads its search path when it starts and may write its own back when it closes.\n";
    const std::string refused = "No search path was written; give --ignore-running to write all the same.\n";
    const struct {
        const char* Name;
        const char* Profile;
        const char* Version;
        const char* Key;
        std::vector<std::array<const char*, 3>> Records;  // record, value name, text
        std::vector<std::string> Running;
        std::optional<std::string> ListingFailure;
        std::string Told;
    } rows[] = {
        {"the running programs cannot be listed", "", "7", "Software\\Borland\\Delphi\\7.0\\Library",
         {{"Delphi\\7.0", "App", "C:\\D7\\Bin\\delphi32.exe"}}, {}, "Access is denied.",
         "Whether Delphi 7 is running cannot be told. The running programs could not be listed: Access is denied. "
         "The IDE" + reads},
        {"an installation folder with blanks around it", "", "7", "Software\\Borland\\Delphi\\7.0\\Library",
         {{"Delphi\\7.0", "RootDir", " C:\\D7 "}}, {"C:\\D7\\Bin\\delphi32.exe"}, {},
         "Delphi 7 is running (C:\\D7\\Bin\\delphi32.exe). It" + reads},
        {"the first version of the table", "", "4", "Software\\Borland\\Delphi\\4.0\\Library",
         {{"Delphi\\4.0", "App", "C:\\D4\\Bin\\delphi32.exe"}}, {"C:\\D4\\Bin\\delphi32.exe"}, {},
         "Delphi 4 is running (C:\\D4\\Bin\\delphi32.exe). It" + reads},
        {"both products of a profile's key", "TeamA", "6", "Software\\Borland\\TeamA\\6.0\\Library",
         {{"Delphi\\6.0", "App", "C:\\D6\\Bin\\delphi32.exe"}, {"C++Builder\\6.0", "App", "C:\\CB6\\Bin\\bcb.exe"}},
         {"C:\\D6\\Bin\\delphi32.exe", "C:\\CB6\\Bin\\bcb.exe"}, {},
         "Delphi 6 is running (C:\\D6\\Bin\\delphi32.exe). It" + reads +
             "C++Builder 6 is running (C:\\CB6\\Bin\\bcb.exe). It keeps its settings in the key Delphi 6 is written "
             "to ('\\Software\\Borland\\TeamA\\6.0'). It" + reads},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        for (const auto& [record, name, text] : row.Records)
            TestRegistry::PlantMachineText(std::string("Software\\Borland\\") + record, name, text);
        Plant(row.Key, "Search Path", rdString, Sz("C:\\Old;"));
        RunningProgramList::Paths() = row.Running;
        RunningProgramList::ListingFailure() = row.ListingFailure;
        const std::vector<std::string> profile = {"--profile", row.Profile};
        const auto run = [&](std::vector<std::string> words) {
            if (*row.Profile != '\0')
                words.insert(words.end(), profile.begin(), profile.end());
            return Run(words);
        };
        const TRun setPath = run({"set-path", "--versions", row.Version, "--no-current"});
        EXPECT_EQ(setPath.Code, ecFailed);
        EXPECT_EQ(setPath.Err, row.Told + refused);
        EXPECT_EQ(StoredText(row.Key, "Search Path"), "C:\\Old;");
        EXPECT_EQ(run({"set-path", "--versions", row.Version, "--no-current", "--ignore-running"}).Code, ecDone);
        const std::string written = StoredText(row.Key, "Search Path");
        EXPECT_NE(written, "C:\\Old;");
        const TRun restore = run({"restore", "--version", row.Version});
        EXPECT_EQ(restore.Code, ecFailed);
        EXPECT_EQ(restore.Err, row.Told + refused);
        EXPECT_EQ(StoredText(row.Key, "Search Path"), written);
        for (const auto& [record, name, text] : row.Records)
            TestRegistry::PlantMachineText(std::string("Software\\Borland\\") + record, name, "");
    }
}

}  // namespace
