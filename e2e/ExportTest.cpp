#include "e2e/AppFixture.h"
#include "e2e/Driver.h"
#include "platform/Files.h"
#include "platform/tests/support/TempTree.h"
#include "platform/tests/support/TestData.h"
#include "platform/tests/support/TestRegistry.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using namespace AppFixture;
using namespace Driver;

using ExportTest = TAppTest;

// The Save As dialog's file name field: its first visible edit control.
HWND FileNameField(HWND dialog)
{
    HWND found = nullptr;
    EnumChildWindows(
        dialog,
        [](HWND child, LPARAM result) WINAPI -> BOOL {
            char name[32] = {};
            GetClassNameA(child, name, sizeof name);
            if (lstrcmpiA(name, "Edit") != 0 || !IsWindowVisible(child))
                return TRUE;
            *reinterpret_cast<HWND*>(result) = child;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// Types the path into the program's Save As dialog and presses Save; answers
// Yes when the dialog asks before replacing a file.
void SaveAs(const TApp& app, const std::string& path, bool replaces)
{
    const TBox dialog = WaitForBox(app);
    ASSERT_NE(dialog.Window, nullptr) << app.State();
    EXPECT_EQ(dialog.Title, "Export Search Path");
    const HWND field = FileNameField(dialog.Window);
    ASSERT_NE(field, nullptr);
    SendMessageA(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
    PostMessageA(GetDlgItem(dialog.Window, IDOK), BM_CLICK, 0, 0);
    if (replaces) {
        ASSERT_TRUE(WaitFor([&] {
            const TBox ask = WaitForBox(app, std::chrono::milliseconds(200));
            return ask.Window != nullptr && ask.Window != dialog.Window;
        }));
        const TBox ask = WaitForBox(app);
        HWND yes = nullptr;
        for (HWND box = ask.Window; box != nullptr && yes == nullptr; box = GetWindow(box, GW_HWNDNEXT))
            yes = GetDlgItem(box, IDYES);
        ASSERT_NE(yes, nullptr);
        PostMessageA(yes, BM_CLICK, 0, 0);
    }
    WaitFor([&] { return !IsWindow(dialog.Window); });
}

// Export... through the real Save As dialog: a project's options, then the
// compiler configuration of the one ticked version, each read back byte for
// byte, the replaced one kept beside it.
TEST_F(ExportTest, ExportWritesWhereTheCompilerAndTheProjectReadTheSearchPath)
{
    TTempTree tree;
    TestRegistry::PlantMachineText("Software\\Borland\\Delphi\\5.0", "RootDir", "C:\\Borland\\Delphi5");
    TestRegistry::CreateKey("Software\\Borland\\Delphi\\5.0");
    TApp app;
    const HWND window = app.WaitForWindow();
    ASSERT_NE(window, nullptr) << app.State();
    const HWND preview = FindGroup(window, Preview);
    ASSERT_EQ(SettledEntries(FindList(preview)), BuiltIn);

    const std::string options = tree.Path("Project1.dof");
    Click(FindButton(preview, "Export..."));
    SaveAs(app, options, false);
    EXPECT_TRUE(WaitFor([&] { return StatusText(window) == "Search path written to " + options + " (project options)"; }))
        << StatusText(window);
    EXPECT_EQ(ReadFileBytes(options), "[Directories]\r\nSearchPath=$(DELPHI)\\BIN;$(DELPHI)\\IMPORTS;$(DELPHI)\\LIB\r\n");

    const std::string configuration = tree.Path("dcc32.cfg");
    WriteFileBytes(configuration, "-$O+\r\n-U\"C:\\Old\"\r\n");
    Click(FindButton(preview, "Export..."));
    SaveAs(app, configuration, true);
    const std::string paths = "C:\\Borland\\Delphi5\\BIN;C:\\Borland\\Delphi5\\IMPORTS;C:\\Borland\\Delphi5\\LIB";
    const std::string written = "Search path written to " + configuration + " (compiler configuration for Delphi 5)";
    EXPECT_TRUE(WaitFor([&] { return StatusText(window) == written; })) << StatusText(window);
    EXPECT_EQ(ReadFileBytes(configuration),
              "-$O+\r\n-U" + paths + "\r\n-O" + paths + "\r\n-I" + paths + "\r\n-R" + paths + "\r\n");
    EXPECT_EQ(ReadFileBytes(tree.Path("dcc32.~cfg")), "-$O+\r\n-U\"C:\\Old\"\r\n");
    CloseAndWait(app);
    TestRegistry::PlantMachineText("Software\\Borland\\Delphi\\5.0", "RootDir", "");
}

// The command line writes the same files.
TEST_F(ExportTest, TheCommandLineExportsTheSame)
{
    TTempTree tree;
    TestRegistry::PlantMachineText("Software\\Borland\\Delphi\\7.0", "RootDir", "C:\\Borland\\Delphi7\\");
    const std::string configuration = tree.Path("dcc32.cfg");
    WriteFileBytes(configuration, "-DRELEASE\n-u.\n");
    const TConsoleRun cfg = RunCommandLine({"export-cfg", configuration, "--version", "7", "--no-current"});
    EXPECT_EQ(cfg.ExitCode, 0) << cfg.Err;
    const std::string paths = "C:\\Borland\\Delphi7\\BIN;C:\\Borland\\Delphi7\\IMPORTS;C:\\Borland\\Delphi7\\LIB";
    EXPECT_EQ(ReadFileBytes(configuration),
              "-DRELEASE\n-U" + paths + "\n-O" + paths + "\n-I" + paths + "\n-R" + paths + "\n");
    EXPECT_EQ(ReadFileBytes(tree.Path("dcc32.~cfg")), "-DRELEASE\n-u.\n");

    const std::string options = tree.Path("Project1.dof");
    WriteFileBytes(options, "[Directories]\r\nOutputDir=..\\bin\r\nSearchPath=C:\\Old\r\nPackages=Vcl50\r\n");
    const TConsoleRun dof = RunCommandLine({"export-dof", options, "--no-current"});
    EXPECT_EQ(dof.ExitCode, 0) << dof.Err;
    EXPECT_EQ(ReadFileBytes(options), "[Directories]\r\nOutputDir=..\\bin\r\nSearchPath=$(DELPHI)\\BIN;"
                                      "$(DELPHI)\\IMPORTS;$(DELPHI)\\LIB\r\nPackages=Vcl50\r\n");
    EXPECT_EQ(ReadFileBytes(tree.Path("Project1.~dof")),
              "[Directories]\r\nOutputDir=..\\bin\r\nSearchPath=C:\\Old\r\nPackages=Vcl50\r\n");
    TestRegistry::PlantMachineText("Software\\Borland\\Delphi\\7.0", "RootDir", "");
}

}  // namespace
