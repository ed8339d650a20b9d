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

}  // namespace
