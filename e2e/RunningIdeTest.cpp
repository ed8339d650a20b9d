#include "e2e/AppFixture.h"
#include "e2e/Driver.h"
#include "e2e/StandIn.h"
#include "platform/tests/support/TempTree.h"
#include "platform/tests/support/TestData.h"
#include "platform/tests/support/TestRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace {

using namespace AppFixture;
using namespace Driver;

const std::string Reads = " It reads its search path when it starts and may write its own back when it closes.";
const std::string Refused = "No search path was written; give --ignore-running to write all the same.\r\n";
const std::string Delphi7Record = "Software\\Borland\\Delphi\\7.0";

class RunningIdeTest : public TAppTest {
protected:
    void SetUp() override
    {
        TAppTest::SetUp();
        TestRegistry::Plant(IdeKey("7.0"), "Search Path", REG_SZ, Sz("C:\\Old7;"));
    }
    void TearDown() override
    {
        for (const char* record : {"Delphi\\6.0", "Delphi\\7.0", "C++Builder\\6.0"})
            for (const char* name : {"App", "RootDir"})
                TestRegistry::PlantMachineText(std::string("Software\\Borland\\") + record, name, "");
        TAppTest::TearDown();
    }

    // The window started, Set Path pressed: it asks, "No" the default (it
    // has the focus, so Enter answers it), and is answered No.
    static void ExpectTheWindowToAskAndAnswerNo()
    {
        TApp app;
        const HWND window = app.WaitForWindow();
        ASSERT_NE(window, nullptr);
        const HWND preview = FindGroup(window, Preview);
        SettledEntries(FindList(preview));
        Click(FindButton(preview, "Set Path"));
        const TBox question = WaitForBox(app);
        ASSERT_NE(question.Window, nullptr);
        EXPECT_EQ(question.Text, "Delphi 7 is running." + Reads + " Write anyway?");
        GUITHREADINFO focus{};
        focus.cbSize = sizeof focus;
        ASSERT_TRUE(GetGUIThreadInfo(GetWindowThreadProcessId(question.Window, nullptr), &focus));
        EXPECT_EQ(GetDlgCtrlID(focus.hwndFocus), IDNO);
        Answer(question, false);
        CloseAndWait(app);
    }

    // The installation record's "App" as installers and users leave it,
    // also as REG_EXPAND_SZ.
    static void PlantApp(const std::string& record, const std::string& app, DWORD type = REG_SZ)
    {
        TUniqueKey key;
        ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, record.c_str(), 0, nullptr, 0, KEY_WRITE | KEY_WOW64_32KEY,
                                  nullptr, key.put(), nullptr),
                  ERROR_SUCCESS);
        ASSERT_EQ(RegSetValueExA(key.get(), "App", 0, type, reinterpret_cast<const BYTE*>(app.c_str()),
                                 static_cast<DWORD>(app.size() + 1)),
                  ERROR_SUCCESS);
    }
};

// The IDE reads its search path when it starts and may write its own back
// when it closes: with Delphi 7's program running, the window asks before it
// writes, "No" the default, and the command line refuses unless told.
TEST_F(RunningIdeTest, AVersionWhoseIdeIsRunningIsWrittenOnlyWhenAskedTo)
{
    TTempTree tree;
    const std::string program = tree.Path("Delphi7\\Bin\\delphi32.exe");
    PlantApp(Delphi7Record, program);
    const std::string written = "$(DELPHI)\\BIN;$(DELPHI)\\IMPORTS;$(DELPHI)\\LIB;";
    {
        const TStandIn ide(program, {});
        ASSERT_TRUE(ide) << ide.Failure();
        ExpectTheWindowToAskAndAnswerNo();
        EXPECT_EQ(StoredText(IdeKey("7.0"), "Search Path"), "C:\\Old7;");

        const TConsoleRun refused = RunCommandLine({"set-path", "--versions", "7", "--no-current"});
        EXPECT_EQ(refused.ExitCode, 3);
        EXPECT_EQ(refused.Err, "Delphi 7 is running (" + program + ")." + Reads + "\r\n" + Refused);
        EXPECT_EQ(StoredText(IdeKey("7.0"), "Search Path"), "C:\\Old7;");
        const TConsoleRun forced = RunCommandLine({"set-path", "--versions", "7", "--no-current", "--ignore-running"});
        EXPECT_EQ(forced.ExitCode, 0) << forced.Err;
        EXPECT_EQ(StoredText(IdeKey("7.0"), "Search Path"), written);
    }
    // Closed since: written without a question.
    const TConsoleRun restored = RunCommandLine({"restore", "--version", "7"});
    EXPECT_EQ(restored.ExitCode, 0) << restored.Err;
    EXPECT_EQ(StoredText(IdeKey("7.0"), "Search Path"), "C:\\Old7;");
}

// Every IDE of this family is a 32-bit program, and Quillmere comes in both
// bitnesses: an IDE of the other bitness is seen by the window, set-path and
// restore alike.
TEST_F(RunningIdeTest, AnIdeOfTheOtherBitnessIsSeen)
{
    TTempTree tree;
    const std::string program = tree.Path("Delphi7\\Bin\\delphi32.exe");
    PlantApp(Delphi7Record, program);
    // A backup to restore: the first write keeps "C:\Old7;".
    ASSERT_EQ(RunCommandLine({"set-path", "--versions", "7", "--no-current"}).ExitCode, 0);
    const std::string written = StoredText(IdeKey("7.0"), "Search Path");
    const TStandIn ide(program, {.OtherBitness = true});
    ASSERT_TRUE(ide) << ide.Failure();

    ExpectTheWindowToAskAndAnswerNo();

    const std::string running = "Delphi 7 is running (" + program + ")." + Reads + "\r\n" + Refused;
    for (const std::vector<std::string>& command : {std::vector<std::string>{"set-path", "--versions", "7"},
                                                   std::vector<std::string>{"restore", "--version", "7"}}) {
        SCOPED_TRACE(command[0]);
        const TConsoleRun refused = RunCommandLine(command);
        EXPECT_EQ(refused.ExitCode, 3);
        EXPECT_EQ(refused.Err, running);
        EXPECT_EQ(StoredText(IdeKey("7.0"), "Search Path"), written);
    }
    const TConsoleRun forced = RunCommandLine({"restore", "--version", "7", "--ignore-running"});
    EXPECT_EQ(forced.ExitCode, 0) << forced.Err;
    EXPECT_EQ(StoredText(IdeKey("7.0"), "Search Path"), "C:\\Old7;");
}

// "App" as installers and users leave it names the program the IDE runs
// from; so does a process started by its short name. Every row is refused.
TEST_F(RunningIdeTest, AnAppWrittenInAnyFormWindowsReadsIsSeen)
{
    TTempTree tree;
    const std::string program = tree.Path("Delphi Seven Studio\\Bin\\delphi32.exe");
    std::string slashes = program;
    std::replace(slashes.begin(), slashes.end(), '\\', '/');
    std::string doubled = program;
    doubled.insert(doubled.find("\\Bin\\"), "\\");
    // A 32-bit installer's "%ProgramFiles%", as the IDE reads it.
    const char* x86 = std::getenv("ProgramFiles(x86)");
    const std::string programFiles = x86 != nullptr ? x86 : std::getenv("ProgramFiles");
    const std::string expandable = programFiles + "\\Quillmere test " + std::to_string(GetCurrentProcessId()) +
                                   "\\Delphi7\\Bin\\delphi32.exe";
    struct TRow {
        const char* Name;
        std::string App;
        DWORD Type;
        std::string Running;
        TStandIn::TStart Start;
    };
    const TRow rows[] = {
        {"quoted", "\"" + program + "\"", REG_SZ, program, {}},
        {"with an argument", program + " -np", REG_SZ, program, {}},
        {"with /", slashes, REG_SZ, program, {}},
        {"with a doubled \\", doubled, REG_SZ, program, {}},
        {"a variable, REG_EXPAND_SZ",
         "%ProgramFiles%\\Quillmere test " + std::to_string(GetCurrentProcessId()) + "\\Delphi7\\Bin\\delphi32.exe",
         REG_EXPAND_SZ, expandable, {}},
        {"the long name, started by its short one", program, REG_SZ, program, {.ByShortName = true}},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        PlantApp(Delphi7Record, row.App, row.Type);
        const TStandIn ide(row.Running, row.Start);
        ASSERT_TRUE(ide) << ide.Failure();
        const TConsoleRun refused = RunCommandLine({"set-path", "--versions", "7", "--no-current"});
        EXPECT_EQ(refused.ExitCode, 3);
        EXPECT_EQ(refused.Err, "Delphi 7 is running (" + row.App + ")." + Reads + "\r\n" + Refused);
        EXPECT_EQ(StoredText(IdeKey("7.0"), "Search Path"), "C:\\Old7;");
    }
    // The short name in the record, the long one running.
    char shortPath[MAX_PATH] = {};
    ASSERT_GT(GetShortPathNameA(program.c_str(), shortPath, MAX_PATH), 0u);
    ASSERT_NE(std::string(shortPath), program);
    PlantApp(Delphi7Record, shortPath);
    {
        const TStandIn ide(program, {});
        ASSERT_TRUE(ide) << ide.Failure();
        EXPECT_EQ(RunCommandLine({"set-path", "--versions", "7", "--no-current"}).ExitCode, 3);
    }
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::path(expandable).parent_path().parent_path().parent_path(), ignored);
}

// Without App, the program in the Bin folder of RootDir, which a hand or an
// installer may leave with blanks around it: "C:\D7 \Bin" would be another
// folder.
TEST_F(RunningIdeTest, TheProgramOfAnInstallationFolderWithBlanksAroundItIsSeen)
{
    TTempTree tree;
    const std::string program = tree.Path("Delphi7\\Bin\\delphi32.exe");
    TestRegistry::PlantMachineText(Delphi7Record, "RootDir", " " + tree.Path("Delphi7") + " ");
    const TStandIn ide(program, {});
    ASSERT_TRUE(ide) << ide.Failure();
    const TConsoleRun refused = RunCommandLine({"set-path", "--versions", "7", "--no-current"});
    EXPECT_EQ(refused.ExitCode, 3);
    EXPECT_EQ(refused.Err, "Delphi 7 is running (" + program + ")." + Reads + "\r\n" + Refused);
    EXPECT_EQ(StoredText(IdeKey("7.0"), "Search Path"), "C:\\Old7;");
}

// A process of the program's name whose path this user may not read (an IDE
// started as administrator) counts as running, and the message says why.
TEST_F(RunningIdeTest, AProcessOfTheProgramsNameThatCannotBeAskedCountsAsRunning)
{
    TTempTree tree;
    const std::string program = tree.Path("Delphi7\\Bin\\delphi32.exe");
    PlantApp(Delphi7Record, program);
    const TStandIn ide(program, {.Unopenable = true});
    ASSERT_TRUE(ide) << ide.Failure();
    const TConsoleRun refused = RunCommandLine({"set-path", "--versions", "7", "--no-current"});
    EXPECT_EQ(refused.ExitCode, 3);
    EXPECT_EQ(refused.Err, "Delphi 7 may be running (" + program +
                               "): a program of that name runs whose path could not be read." + Reads + "\r\n" +
                               Refused);
    EXPECT_EQ(StoredText(IdeKey("7.0"), "Search Path"), "C:\\Old7;");
}

// In a profile Delphi 6 and C++Builder 6 keep their settings in one key:
// C++Builder 6 running holds the key Delphi 6 would be written to.
TEST_F(RunningIdeTest, AnIdeOfTheOtherProductThatSharesTheKeyInAProfileIsSeen)
{
    TTempTree tree;
    const std::string builder = tree.Path("CBuilder6\\Bin\\bcb.exe");
    TestRegistry::PlantMachineText("Software\\Borland\\Delphi\\6.0", "RootDir", tree.Path("Delphi6"));
    PlantApp("Software\\Borland\\C++Builder\\6.0", builder);
    TestRegistry::Plant("Software\\Borland\\TeamA\\6.0\\Library", "Search Path", REG_SZ, Sz("C:\\Team6;"));
    const TStandIn ide(builder, {});
    ASSERT_TRUE(ide) << ide.Failure();
    const TConsoleRun refused = RunCommandLine({"set-path", "--profile", "TeamA", "--versions", "6", "--no-current"});
    EXPECT_EQ(refused.ExitCode, 3);
    EXPECT_EQ(refused.Err, "C++Builder 6 is running (" + builder +
                               "). It keeps its settings in the key Delphi 6 is written to "
                               "('\\Software\\Borland\\TeamA\\6.0')." +
                               Reads + "\r\n" + Refused);
    EXPECT_EQ(StoredText("Software\\Borland\\TeamA\\6.0\\Library", "Search Path"), "C:\\Team6;");
}

}  // namespace
