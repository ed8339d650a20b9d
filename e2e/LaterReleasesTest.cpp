#include "e2e/AppFixture.h"
#include "e2e/Driver.h"
#include "e2e/StandIn.h"
#include "platform/Files.h"
#include "platform/tests/support/TempTree.h"
#include "platform/tests/support/TestData.h"
#include "platform/tests/support/TestRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace AppFixture;
using namespace Driver;

using LaterReleasesTest = TAppTest;

const std::string Backups = SettingsKey + "\\Backups\\";
const std::string Delphi2007 = "Software\\Borland\\BDS\\5.0\\Library";
const std::string DelphiXE = "Software\\Embarcadero\\BDS\\8.0\\Library";

// Delphi 7, Delphi 2007 and Delphi XE installed: ticked in the window's
// second column, each written in its own spelling of the root folder with a
// backup, and Delphi 2007 put back through the Restore dialog.
TEST_F(LaterReleasesTest, ThreeReleasesAreTickedWrittenAndOneRestored)
{
    TestRegistry::Plant(IdeKey("7.0"), "Search Path", REG_SZ, Sz("C:\\Old7;"));
    TestRegistry::Plant(Delphi2007, "Search Path", REG_SZ, Sz("$(BDS)\\Lib;C:\\Old2007;"));
    TestRegistry::Plant(DelphiXE, "Search Path", REG_SZ, Sz("C:\\OldXE;"));
    TestRegistry::Plant(SettingsKey, "Fixed Items", REG_DWORD, Dword(1));
    TestRegistry::Plant(SettingsKey, "Fixed0", REG_SZ, Sz("$(DELPHI)\\Lib"));
    TApp app;
    const HWND window = app.WaitForWindow();
    ASSERT_NE(window, nullptr) << app.State();
    const HWND preview = FindGroup(window, Preview);
    // A first start ticks the newest Delphi up to 7; Delphi 2005 is not installed.
    EXPECT_TRUE(Checked(FindButton(preview, "Delphi 7")));
    EXPECT_FALSE(Checked(FindButton(preview, "Delphi 2007")));
    EXPECT_TRUE(IsWindowEnabled(FindButton(preview, "Delphi 2007")));
    EXPECT_TRUE(IsWindowEnabled(FindButton(preview, "Delphi XE")));
    EXPECT_FALSE(IsWindowEnabled(FindButton(preview, "Delphi 2005")));
    Click(FindButton(preview, "Delphi 2007"));
    Click(FindButton(preview, "Delphi XE"));
    EXPECT_TRUE(Checked(FindButton(preview, "Delphi XE")));
    EXPECT_EQ(StoredText(SettingsKey, "Versions"), "7,2007,xe");
    Click(FindButton(preview, "Scan"));
    // "$(BDS)\Lib" is the folder "$(DELPHI)\Lib" names: listed once.
    EXPECT_EQ(SettledEntries(FindList(preview)), (TEntries{"$(DELPHI)\\Lib", "C:\\Old2007", "C:\\Old7", "C:\\OldXE"}));
    EXPECT_EQ(SetPath(app), RestartNotice);
    const std::string rest = "C:\\Old2007;C:\\Old7;C:\\OldXE;";
    EXPECT_EQ(StoredText(IdeKey("7.0"), "Search Path"), "$(DELPHI)\\Lib;" + rest);
    EXPECT_EQ(StoredText(Delphi2007, "Search Path"), "$(BDS)\\Lib;" + rest);
    EXPECT_EQ(StoredText(DelphiXE, "Search Path"), "$(BDS)\\Lib;" + rest);
    EXPECT_EQ(StoredText(Backups + "Delphi 7", "Path0"), "C:\\Old7;");
    EXPECT_EQ(StoredText(Backups + "Delphi 2007", "Path0"), "$(BDS)\\Lib;C:\\Old2007;");
    EXPECT_EQ(StoredText(Backups + "Delphi XE", "Path0"), "C:\\OldXE;");

    Click(FindButton(preview, "Restore..."));
    TBox box = WaitForBox(app);
    ASSERT_NE(box.Window, nullptr);
    const HWND backups = FindWindowExA(box.Window, nullptr, "ListBox", nullptr);
    const TEntries lines = Entries(backups);
    const auto d2007 = std::find_if(lines.begin(), lines.end(),
                                    [](const std::string& line) { return line.rfind("Delphi 2007   ", 0) == 0; });
    ASSERT_NE(d2007, lines.end()) << lines.size();
    ClickEntry(backups, static_cast<int>(d2007 - lines.begin()));
    const HWND restore = FindButton(box.Window, "Restore");
    EXPECT_TRUE(WaitFor([&] { return IsWindowEnabled(restore) != FALSE; }));
    Click(restore);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(box.Window); }));
    box = WaitForBox(app);
    EXPECT_EQ(box.Text, RestartNotice);
    Acknowledge(box);
    EXPECT_EQ(StoredText(Delphi2007, "Search Path"), "$(BDS)\\Lib;C:\\Old2007;");
    EXPECT_EQ(StoredText(DelphiXE, "Search Path"), "$(BDS)\\Lib;" + rest);
    CloseAndWait(app);
}

// Delphi 2007 puts $(BDSCOMMONDIR)\Dcp into its own path, a variable it
// keeps in no registry key: export-cfg, taking that path over, reads it from
// the release's bin\rsvars.bat.
TEST_F(LaterReleasesTest, ACompilerConfigurationForDelphi2007TakesItsOwnVariableFromItsScript)
{
    TTempTree tree;
    const std::string root = tree.Path("RS5");
    const std::string common = tree.Path("Common\\RAD Studio\\5.0");
    tree.File("RS5\\bin\\rsvars.bat",
              "@SET BDS=" + root + "\r\n@SET BDSCOMMONDIR=" + common + "\r\n@SET LANGDIR=EN\r\n");
    TestRegistry::PlantMachineText("Software\\Borland\\BDS\\5.0", "RootDir", root + "\\");
    TestRegistry::Plant(Delphi2007, "Search Path", REG_SZ, Sz("$(BDSCOMMONDIR)\\Dcp;"));
    const std::string configuration = tree.Path("dcc32.cfg");
    const TConsoleRun run = RunCommandLine({"export-cfg", configuration, "--version", "2007"});
    TestRegistry::PlantMachineText("Software\\Borland\\BDS\\5.0", "RootDir", "");
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(run.Out, "Search path written to " + configuration + " (compiler configuration for Delphi 2007)\r\n");
    const std::string paths = "\"" + root + "\\BIN;" + root + "\\IMPORTS;" + root + "\\LIB;" + common + "\\Dcp\"";
    EXPECT_EQ(ReadFileBytes(configuration),
              "-U" + paths + "\r\n-O" + paths + "\r\n-I" + paths + "\r\n-R" + paths + "\r\n");
}

// Delphi 2009 started as bds.exe -rTeamA keeps its settings under
// CodeGear\TeamA: the command line writes that key alone, and while its
// bds.exe runs the window asks and the command line refuses.
TEST_F(LaterReleasesTest, AProfileOfDelphi2009IsWrittenAloneAndItsRunningIdeAskedAbout)
{
    const std::string team = "Software\\CodeGear\\TeamA\\6.0\\Library";
    TestRegistry::CreateKey(team);
    TTempTree tree;
    const std::string program = tree.Path("RAD\\6.0\\bin\\bds.exe");
    TestRegistry::PlantMachineText("Software\\CodeGear\\BDS\\6.0", "App", program);
    TestRegistry::Plant(SettingsKey, "Fixed Items", REG_DWORD, Dword(1));
    TestRegistry::Plant(SettingsKey, "Fixed0", REG_SZ, Sz("$(DELPHI)\\Lib"));
    TestRegistry::Plant(SettingsKey, "Versions", REG_SZ, Sz("2009"));

    const TConsoleRun set = RunCommandLine({"set-path", "--versions", "2009", "--profile", "TeamA"});
    EXPECT_EQ(set.ExitCode, 0) << set.Err;
    EXPECT_EQ(set.Out, "Search path written to Delphi 2009\r\n");
    EXPECT_EQ(StoredText(team, "Search Path"), "$(BDS)\\Lib;");
    EXPECT_FALSE(TestRegistry::KeyExists("Software\\CodeGear\\BDS"));
    EXPECT_FALSE(TestRegistry::KeyExists("Software\\Borland\\TeamA"));
    EXPECT_FALSE(TestRegistry::KeyExists("Software\\Embarcadero\\TeamA"));

    {
        const TStandIn ide(program, {});
        ASSERT_TRUE(ide) << ide.Failure();
        const std::string reads = " It reads its search path when it starts and may write its own back when it closes.";
        {
            TApp app("-rTeamA");
            const HWND window = app.WaitForWindow();
            ASSERT_NE(window, nullptr) << app.State();
            const HWND preview = FindGroup(window, Preview);
            EXPECT_TRUE(Checked(FindButton(preview, "Delphi 2009")));
            SettledEntries(FindList(preview));
            Click(FindButton(preview, "Set Path"));
            const TBox question = WaitForBox(app);
            EXPECT_EQ(question.Text, "Delphi 2009 is running." + reads + " Write anyway?");
            Answer(question, false);
            CloseAndWait(app);
        }
        const TConsoleRun refused = RunCommandLine({"set-path", "--versions", "2009", "--profile", "TeamA"});
        EXPECT_EQ(refused.ExitCode, 3);
        EXPECT_EQ(refused.Err, "Delphi 2009 is running (" + program + ")." + reads +
                                   "\r\nNo search path was written; give --ignore-running to write all the same.\r\n");
    }
    TestRegistry::PlantMachineText("Software\\CodeGear\\BDS\\6.0", "App", "");
}

}  // namespace
