#include "e2e/AppFixture.h"
#include "e2e/Driver.h"
#include "platform/Files.h"
#include "platform/tests/support/TempTree.h"
#include "platform/tests/support/TestData.h"
#include "platform/tests/support/TestRegistry.h"

#include <gtest/gtest.h>

namespace {

using namespace AppFixture;
using namespace Driver;

using CommandLineTest = TAppTest;

// The real QuillmereCmd.exe as a build script runs it: a list file beside the
// code with a relative entry and a variable, its output redirected, its exit
// code read.
TEST_F(CommandLineTest, ABuildScriptListsChecksSetsAndRestoresThePath)
{
    TTempTree tree;
    tree.File("src\\lib\\u.pas");
    const std::string lists = tree.Path("team.txt");
    WriteFileBytes(lists, "# The team's libraries\r\n[Fixed]\r\n%QUILLMERE_VENDOR%\\Reports\r\n[Scan]\r\nsrc\r\n");
    SetEnvironmentVariableA("QUILLMERE_VENDOR", "\\\\vendor");
    TestRegistry::Plant(IdeKey("5.0"), "Search Path", REG_SZ, Sz("C:\\Old;"));
    TestRegistry::CreateKey(IdeKey("7.0"));

    const TConsoleRun list = RunCommandLine({"list", "--lists", lists});
    EXPECT_EQ(list.ExitCode, 0) << list.Err;
    EXPECT_EQ(list.Out, "\\\\vendor\\Reports\r\nC:\\Old\r\n" + tree.Path("src\\lib") + "\r\n");

    const TConsoleRun set = RunCommandLine({"set-path", "--lists", lists, "--no-current", "--versions", "5,7"});
    EXPECT_EQ(set.ExitCode, 0) << set.Err;
    EXPECT_EQ(set.Out, "Search path written to Delphi 5 and Delphi 7\r\n");
    const std::string written = "\\\\vendor\\Reports;" + tree.Path("src\\lib") + ";";
    EXPECT_EQ(StoredText(IdeKey("5.0"), "Search Path"), written);
    EXPECT_EQ(StoredText(IdeKey("7.0"), "Search Path"), written);
    EXPECT_EQ(StoredText(SettingsKey + "\\Backups\\Delphi 5", "Path0"), "C:\\Old;");
    EXPECT_EQ(StoredText(SettingsKey + "\\Backups\\Delphi 7", "Count"), "<none>");

    const TConsoleRun upToDate = RunCommandLine({"check", "--lists", lists, "--no-current", "--versions", "5,7"});
    EXPECT_EQ(upToDate.ExitCode, 0) << upToDate.Err;
    EXPECT_EQ(upToDate.Out, "Delphi 5: up to date\r\nDelphi 7: up to date\r\n");
    tree.File("src\\more\\m.pas");
    const TConsoleRun differs = RunCommandLine({"check", "--lists", lists, "--no-current"});
    EXPECT_EQ(differs.ExitCode, 1) << differs.Err;
    EXPECT_EQ(differs.Out, "Delphi 5: differs\r\n+ " + tree.Path("src\\more") + "\r\n");

    const TConsoleRun restore = RunCommandLine({"restore", "--version", "5"});
    EXPECT_EQ(restore.ExitCode, 0) << restore.Err;
    EXPECT_EQ(StoredText(IdeKey("5.0"), "Search Path"), "C:\\Old;");
}

TEST_F(CommandLineTest, AWrongCommandLineGivesTwoAndABadListFileThree)
{
    const TConsoleRun usage = RunCommandLine({"lsit"});
    EXPECT_EQ(usage.ExitCode, 2);
    EXPECT_EQ(usage.Err.rfind("QuillmereCmd: unknown command 'lsit'\r\n\r\nUsage: QuillmereCmd <command> [options]", 0),
              0u)
        << usage.Err;
    EXPECT_EQ(usage.Out, "");

    TTempTree tree;
    const std::string lists = tree.Path("bad.txt");
    WriteFileBytes(lists, "[Fixed]\nC:\\Lib\n[Scan]\n%QUILLMERE_NOT_SET%\\src\n");
    const TConsoleRun bad = RunCommandLine({"set-path", "--lists", lists});
    EXPECT_EQ(bad.ExitCode, 3);
    EXPECT_EQ(bad.Err, lists + "(4): the environment variable 'QUILLMERE_NOT_SET' is not set.\r\n");
    EXPECT_FALSE(TestRegistry::KeyExists(IdeKey("5.0")));
}

// The window and the command line keep one set of lists: an edit in the
// window is saved at once, and the command line lists it.
TEST_F(CommandLineTest, TheWindowAndTheCommandLineShareTheSettings)
{
    TApp app;
    const HWND window = app.WaitForWindow();
    ASSERT_NE(window, nullptr) << app.State();
    const HWND fixedGroup = FindGroup(window, "Fixed Entries (Always Add These)");
    Click(FindButton(fixedGroup, "Add Fixed"));
    const TBox prompt = WaitForBox(app);
    ASSERT_NE(prompt.Window, nullptr);
    AnswerPrompt(prompt, "C:\\FromTheWindow", true);
    ASSERT_EQ(Entries(FindList(fixedGroup)).size(), 4u);
    const TConsoleRun list = RunCommandLine({"list"});
    EXPECT_EQ(list.ExitCode, 0) << list.Err;
    EXPECT_EQ(list.Out, "$(DELPHI)\\BIN\r\n$(DELPHI)\\IMPORTS\r\n$(DELPHI)\\LIB\r\nC:\\FromTheWindow\r\n");
    CloseAndWait(app);
}

// What a build script meets: folders with accents, paths through "..", typos
// and wrong versions. Each failure is exit 2 or 3 and writes nothing.
TEST_F(CommandLineTest, EveryFailureIsAFailureAndEveryPathThePathMeant)
{
    TTempTree tree;
    // The list file in a folder with an accent, named through "build\.." with "/".
    const std::string proj = tree.Path("Jos\xE9");
    ASSERT_TRUE(CreateDirectoryA(proj.c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryA((proj + "\\build").c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryA((proj + "\\src").c_str(), nullptr));
    WriteFileBytes(proj + "\\src\\u.pas", "");
    const std::string lists = proj + "\\libs.txt";
    WriteFileBytes(lists, "[Scan]\r\nsrc\r\n");
    const std::string named = proj + "/build/../libs.txt";
    TestRegistry::Plant(IdeKey("5.0"), "Search Path", REG_SZ, Sz("C:\\Old;"));

    const TConsoleRun list = RunCommandLine({"list", "--lists", named, "--no-current"});
    EXPECT_EQ(list.ExitCode, 0) << list.Err;
    EXPECT_EQ(list.Out, proj + "\\src\r\n");

    // A folder to scan that is not there: named with its line, nothing written.
    WriteFileBytes(lists, "[Scan]\r\nsrc\r\n..\\Componentz\r\n");
    const TConsoleRun typo = RunCommandLine({"set-path", "--lists", lists, "--no-current"});
    EXPECT_EQ(typo.ExitCode, 3);
    EXPECT_EQ(typo.Err, lists + "(3): the folder to scan '" + tree.Path("Componentz") +
                            "' does not exist.\r\nNothing was scanned or written.\r\n");
    EXPECT_EQ(StoredText(IdeKey("5.0"), "Search Path"), "C:\\Old;");

    // A line that is no section.
    WriteFileBytes(lists, "[Fixed]\r\nC:\\Lib\r\n[Scan] # folders to scan\r\nsrc\r\n");
    const TConsoleRun section = RunCommandLine({"set-path", "--lists", lists});
    EXPECT_EQ(section.ExitCode, 3);
    EXPECT_EQ(section.Err, lists + "(3): '[Scan] # folders to scan' is no section; a section's line holds [Fixed], "
                                   "[Scan] or [Ignore] alone.\r\n");
    EXPECT_EQ(StoredText(IdeKey("5.0"), "Search Path"), "C:\\Old;");

    // A wrong Delphi version is a wrong command line, never the program's version.
    const TConsoleRun version = RunCommandLine({"restore", "--version", "8"});
    EXPECT_EQ(version.ExitCode, 2);
    EXPECT_EQ(version.Err.rfind("QuillmereCmd: '8' is no IDE version of --version (4, 5, 6, 7, cb5, cb6, 2005, 2006, 2007, 2009, 2010 or xe)\r\n\r\nUsage:", 0),
              0u)
        << version.Err;
    EXPECT_EQ(version.Out, "");
    EXPECT_EQ(RunCommandLine({"--version"}).Out, std::string("QuillmereCmd ") + QUILLMERE_VERSION + "\r\n");

    // An empty installation folder would make $(DELPHI)\Lib into \Lib.
    TestRegistry::PlantMachineText("Software\\Borland\\Delphi\\7.0", "RootDir", "\\");
    WriteFileBytes(lists, "[Fixed]\r\n$(DELPHI)\\Lib\r\n");
    const std::string configuration = tree.Path("dcc32.cfg");
    WriteFileBytes(configuration, "-$O+\r\n");
    const TConsoleRun empty = RunCommandLine({"export-cfg", configuration, "--version", "7", "--lists", lists});
    TestRegistry::PlantMachineText("Software\\Borland\\Delphi\\7.0", "RootDir", "");
    EXPECT_EQ(empty.ExitCode, 3);
    EXPECT_EQ(empty.Err, "The search list holds '$(DELPHI)', but Delphi 7 has no installation folder on this machine "
                         "(its installation record's RootDir is empty); the compiler cannot read it.\r\n");
    EXPECT_EQ(ReadFileBytes(configuration), "-$O+\r\n");

    // Output that could not be written is a failure.
    const TConsoleRun help = RunCommandLine({"--help"}, true);
    EXPECT_EQ(help.ExitCode, 3);
    EXPECT_EQ(help.Err.rfind("The output could not be written: ", 0), 0u) << help.Err;
}

// The compilers up to Delphi 7 misread a folder longer than 126 characters:
// the export writes its short name, which Wine gives.
TEST_F(CommandLineTest, AFolderLongerThanTheCompilersReadIsWrittenShort)
{
    TTempTree tree;
    const std::string deep = std::string(130 - tree.Path().size(), 'd');
    tree.File(deep + "\\u.pas");
    const std::string lists = tree.Path("team.txt");
    WriteFileBytes(lists, "[Scan]\r\n" + deep + "\r\n");
    const std::string options = tree.Path("Project1.dof");
    const TConsoleRun dof = RunCommandLine({"export-dof", options, "--lists", lists, "--no-current"});
    EXPECT_EQ(dof.ExitCode, 0) << dof.Err;
    char shortened[MAX_PATH] = {};
    ASSERT_NE(GetShortPathNameA(tree.Path(deep).c_str(), shortened, MAX_PATH), 0u);
    ASSERT_LE(std::string(shortened).size(), 126u);
    EXPECT_EQ(ReadFileBytes(options), "[Directories]\r\nSearchPath=" + std::string(shortened) + "\r\n");
    EXPECT_EQ(dof.Err, "");
}

// The README's build script: set-path, then check. With Delphi 7 and
// C++Builder 6 and their current entries taken over, check right after
// set-path is up to date, and a second set-path writes the same value and
// keeps no second backup.
TEST_F(CommandLineTest, CheckRightAfterSetPathIsUpToDate)
{
    TTempTree tree;
    tree.File("src\\u.pas");
    const std::string lists = tree.Path("team.txt");
    WriteFileBytes(lists, "[Fixed]\r\n$(DELPHI)\\Lib\r\n[Scan]\r\nsrc\r\n");
    const std::string cb6 = "Software\\Borland\\C++Builder\\6.0\\Library";
    TestRegistry::Plant(IdeKey("7.0"), "Search Path", REG_SZ, Sz("$(DELPHI)\\Lib;$(DELPHI)\\Bin;C:\\D7Only;"));
    TestRegistry::Plant(cb6, "Search Path", REG_SZ, Sz("$(BCB)\\Lib;$(BCB)\\include\\vcl;C:\\CB6Only;"));
    const std::vector<std::string> script = {"--lists", lists, "--versions", "7,cb6"};
    const auto run = [&](const char* command) {
        std::vector<std::string> words{command};
        words.insert(words.end(), script.begin(), script.end());
        return RunCommandLine(words);
    };
    EXPECT_EQ(run("set-path").ExitCode, 0);
    const std::string delphi7 = StoredText(IdeKey("7.0"), "Search Path");
    const std::string builder6 = StoredText(cb6, "Search Path");
    const TConsoleRun check = run("check");
    EXPECT_EQ(check.ExitCode, 0) << check.Out << check.Err;
    EXPECT_EQ(check.Out, "Delphi 7: up to date\r\nC++Builder 6: up to date\r\n");
    EXPECT_EQ(run("set-path").ExitCode, 0);
    EXPECT_EQ(StoredText(IdeKey("7.0"), "Search Path"), delphi7);
    EXPECT_EQ(StoredText(cb6, "Search Path"), builder6);
    EXPECT_EQ(StoredText(SettingsKey + "\\Backups\\Delphi 7", "Path1"), "<none>");
}

// Delphi 7's settings key without its library settings (the IDE never
// started): check and set-path name that one reason and fail alike.
TEST_F(CommandLineTest, AVersionWithoutLibrarySettingsIsToldAlikeByEveryCommand)
{
    TestRegistry::CreateKey("Software\\Borland\\Delphi\\7.0");
    TestRegistry::PlantMachineText("Software\\Borland\\Delphi\\7.0", "RootDir", "C:\\D7");
    const std::string told = "Delphi 7 has no library settings for this user yet (no key "
                             "'\\Software\\Borland\\Delphi\\7.0\\Library'): start it once; ";
    const TConsoleRun check = RunCommandLine({"check", "--versions", "7"});
    EXPECT_EQ(check.ExitCode, 3);
    EXPECT_NE(check.Err.find(told + "nothing was compared."), std::string::npos) << check.Err;
    const TConsoleRun set = RunCommandLine({"set-path", "--versions", "7"});
    EXPECT_EQ(set.ExitCode, 3);
    EXPECT_NE(set.Err.find(told + "its search path was not set"), std::string::npos) << set.Err;
    EXPECT_FALSE(TestRegistry::KeyExists(IdeKey("7.0")));
    TestRegistry::PlantMachineText("Software\\Borland\\Delphi\\7.0", "RootDir", "");
}

}  // namespace
