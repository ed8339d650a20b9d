#include "cmdline/tests/CommandsTestBase.h"

#include "platform/portable/RunningProgramList.h"
#include "platform/tests/support/TestData.h"
#include "platform/tests/support/TestRegistry.h"

#include <gtest/gtest.h>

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

}  // namespace
