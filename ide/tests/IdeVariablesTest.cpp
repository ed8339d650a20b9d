#include "ide/IdeVariables.h"

#include "platform/tests/support/TempTree.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;
using TText = std::optional<std::string>;

// A release's script in the form its installer writes it.
const std::string Script = "@SET BDS=C:\\RS\\7.0\r\n"
                           "@SET BDSCOMMONDIR=C:\\Users\\Public\\Documents\\RAD Studio\\7.0\r\n"
                           "@SET FrameworkDir=C:\\Windows\\Microsoft.NET\\Framework\\v2.0.50727\r\n"
                           "@SET FrameworkSDKDir=\r\n"
                           "@SET PATH=%FrameworkDir%;%FrameworkSDKDir%;%PATH%\r\n"
                           "@SET LANGDIR=EN\r\n";

// The value stands as the command prompt leaves it; what the prompt would
// not give as written is none, never a guess.
TEST(IdeVariablesTest, AScriptsSetLinesGiveTheValueThePromptLeaves)
{
    const std::string commands = "SET A=a^b\nSET B=a<b\nSET C=a>b\nSET D=a|b\nSET \"E=a^<>|b\"\n";
    const struct {
        const char* What;
        std::string Script;
        const char* Name;
        TText Value;
    } rows[] = {
        {"the installer's form", Script, "BDSCOMMONDIR", "C:\\Users\\Public\\Documents\\RAD Studio\\7.0"},
        {"names in any letter case", Script, "bdsCommonDir", "C:\\Users\\Public\\Documents\\RAD Studio\\7.0"},
        {"the last line of the script", Script, "LANGDIR", "EN"},
        {"set empty: removed", Script, "FrameworkSDKDir", std::nullopt},
        {"naming the prompt's own variables", Script, "PATH", std::nullopt},
        {"the start of a name is none", Script, "BDSCOMMON", std::nullopt},
        {"not set at all", Script, "BDSUSERDIR", std::nullopt},
        {"lower case, blanks before, LF", " \t set X=C:\\A\nset Y=C:\\B", "X", "C:\\A"},
        {"no final line end", " \t set X=C:\\A\nset Y=C:\\B", "Y", "C:\\B"},
        {"blanks after @, a tab after SET", "@ \tSET\tX=C:\\A\n", "X", "C:\\A"},
        {"the last one wins", "SET X=C:\\A\nSET X=C:\\B\n", "X", "C:\\B"},
        {"removed again", "SET X=C:\\A\nSET X=\n", "X", std::nullopt},
        {"set again after a value not taken", "SET X=%HOME%\\A\nSET X=C:\\B\n", "X", "C:\\B"},
        {"a value not taken after one that was", "SET X=C:\\B\nSET X=%HOME%\\A\n", "X", std::nullopt},
        {"a value holding =", "SET X=a=b\n", "X", "a=b"},
        {"quoted: between the first quote and the last", "SET \"X=C:\\A&B\" ignored\n", "X", "C:\\A&B"},
        {"quoted, the closing quote missing", "SET \"X=C:\\A\n", "X", "C:\\A"},
        {"quoted, naming the prompt's variables", "SET \"X=%ROOT%\\A\"\n", "X", std::nullopt},
        {"unquoted &: a second command", "SET X=C:\\A & echo\n", "X", std::nullopt},
        {"unquoted ^", commands, "A", std::nullopt},
        {"unquoted <", commands, "B", std::nullopt},
        {"unquoted >", commands, "C", std::nullopt},
        {"unquoted |", commands, "D", std::nullopt},
        {"quoted, they are text", commands, "E", "a^<>|b"},
        {"a blank before = belongs to the name", "SET X =C:\\A\n", "X", std::nullopt},
        {"no name", "SET =C:\\A\n", "", std::nullopt},
        {"lines that set nothing",
         "REM SET X=C:\\A\nrem X=C:\\A\necho SET X=C:\\A\nSETX=C:\\A\nSET\nSE X=C:\\A\nSET X\nSET /A X=1\n"
         "if exist C:\\A SET X=C:\\A\n:: SET X=C:\\A\n@@SET X=C:\\A\n",
         "X", std::nullopt},
        {"not a script", "\0\xFF\x01SET\r\r\n\n=\n"s, "X", std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.What);
        EXPECT_EQ(ScriptVariable(row.Script, row.Name), row.Value);
    }
}

// A machine as a test lays it out: the installation folder, its files, the
// public documents folder.
struct TFakeMachine {
    TText Root;
    std::map<std::string, std::string> Files;
    TText Documents;

    TReleaseMachine Machine() const
    {
        return {[this] { return Root; },
                [this](const std::string& path) {
                    const auto found = Files.find(path);
                    return found == Files.end() ? TText() : TText(found->second);
                },
                [this] { return Documents; }};
    }
};

// The user's own variables aside, a release's own come from its script,
// then as it derives them; never a root macro's name, and never for a
// release that keeps no such variables.
TEST(IdeVariablesTest, AReleasesOwnVariablesComeFromItsScriptThenFromTheSystemsFolders)
{
    const std::size_t d7 = 3, d2005 = 6, d2007 = 8, d2010 = 10;
    const std::string script2007 = "C:\\RS5\\bin\\rsvars.bat";
    const std::string script2010 = "C:\\RS7\\bin\\rsvars.bat";
    const std::string documents = "C:\\Users\\Public\\Documents";
    const struct {
        const char* What;
        std::size_t Version;
        const char* Name;
        TFakeMachine Machine;
        TText Value;
    } rows[] = {
        {"from the script", d2007, "BDSCOMMONDIR",
         {"C:\\RS5", {{script2007, "@SET BDSCOMMONDIR=D:\\Common\\5.0\r\n"}}, documents}, "D:\\Common\\5.0"},
        {"any name the script sets", d2007, "FrameworkDir",
         {"C:\\RS5", {{script2007, "@SET FrameworkDir=C:\\Net\r\n"}}, documents}, "C:\\Net"},
        {"no script, no default known", d2007, "BDSCOMMONDIR", {"C:\\RS5", {}, documents}, std::nullopt},
        {"no script: derived", d2010, "BDSCOMMONDIR", {"C:\\RS7", {}, documents},
         "C:\\Users\\Public\\Documents\\RAD Studio\\7.0"},
        {"derived, in any letter case", d2010, "BdsCommonDir", {"C:\\RS7", {}, documents},
         "C:\\Users\\Public\\Documents\\RAD Studio\\7.0"},
        {"derived from a drive's root", d2010, "BDSCOMMONDIR", {"C:\\RS7", {}, "D:\\"}, "D:\\RAD Studio\\7.0"},
        {"derived from no folder", d2010, "BDSCOMMONDIR", {"C:\\RS7", {}, "\\"}, std::nullopt},
        {"no public documents", d2010, "BDSCOMMONDIR", {"C:\\RS7", {}, std::nullopt}, std::nullopt},
        {"only that variable is derived", d2010, "BDSUSERDIR", {"C:\\RS7", {}, documents}, std::nullopt},
        {"the script before the derived value", d2010, "BDSCOMMONDIR",
         {"C:\\RS7", {{script2010, "@SET BDSCOMMONDIR=E:\\Moved\r\n"}}, documents}, "E:\\Moved"},
        {"a script that does not set it", d2010, "BDSCOMMONDIR",
         {"C:\\RS7", {{script2010, "@SET BDS=C:\\RS7\r\n"}}, documents},
         "C:\\Users\\Public\\Documents\\RAD Studio\\7.0"},
        {"no installation folder: no script", d2010, "BDSCOMMONDIR",
         {std::nullopt, {{"\\bin\\rsvars.bat", "@SET BDSCOMMONDIR=E:\\Moved\r\n"}}, documents},
         "C:\\Users\\Public\\Documents\\RAD Studio\\7.0"},
        {"DELPHI is a root macro's", d2010, "DELPHI", {"C:\\RS7", {{script2010, "@SET DELPHI=C:\\RS7\r\n"}}, documents},
         std::nullopt},
        {"BCB is a root macro's", d2010, "bcb", {"C:\\RS7", {{script2010, "@SET BCB=C:\\RS7\r\n"}}, documents},
         std::nullopt},
        {"BDS is a root macro's", d2010, "BDS", {"C:\\RS7", {{script2010, "@SET BDS=C:\\RS7\r\n"}}, documents},
         std::nullopt},
        {"Delphi 7 keeps no such variables", d7, "BDSCOMMONDIR",
         {"C:\\D7", {{"C:\\D7\\bin\\rsvars.bat", "@SET BDSCOMMONDIR=C:\\D7\r\n"}}, documents}, std::nullopt},
        {"nor does Delphi 2005", d2005, "BDSCOMMONDIR",
         {"C:\\RS3", {{"C:\\RS3\\bin\\rsvars.bat", "@SET BDSCOMMONDIR=C:\\RS3\r\n"}}, documents}, std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.What);
        EXPECT_EQ(ReleaseVariable(IdeVersions[row.Version], row.Name, row.Machine.Machine()), row.Value);
    }
}

// This machine's script is read whole, unless it is too large to be one.
TEST(IdeVariablesTest, TheMachinesScriptIsReadWholeUnlessTooLargeToBeOne)
{
    TTempTree tree;
    tree.File("rsvars.bat", Script);
    tree.File("huge.bat", 3 << 20);
    const TReleaseMachine machine = ThisMachine(IdeVersions[10]);
    EXPECT_EQ(machine.FileBytes(tree.Path("rsvars.bat")), Script);
    EXPECT_EQ(machine.FileBytes(tree.Path("huge.bat")), std::nullopt);
    EXPECT_EQ(machine.FileBytes(tree.Path("missing.bat")), std::nullopt);
}

}  // namespace
