#include "ide/Installations.h"
#include "ide/RunningIde.h"
#include "ide/RunningIdeQuestion.h"

#include "platform/portable/RunningProgramList.h"
#include "platform/portable/ScriptedDialogs.h"
#include "platform/tests/support/FailureMessage.h"
#include "platform/tests/support/RegistryTestBase.h"
#include "platform/tests/support/TestRegistry.h"

#include <gtest/gtest.h>

namespace {

class RunningIdeTest : public RegistryTestBase {
protected:
    ~RunningIdeTest() override
    {
        SetIdeProfile("");
        RunningProgramList::Paths().clear();
        RunningProgramList::UnreadNames().clear();
        for (const char* product : {"Delphi", "C++Builder"})
            for (const char* number : {"6.0", "7.0"})
                TestRegistry::PlantMachineText(std::string("Software\\Borland\\") + product + "\\" + number, "App", "");
    }
};

// Before a key is written, every IDE that keeps its settings there is
// asked for: in a profile Delphi N and C++Builder N share one. A process
// whose path cannot be read counts, named as such; one whose path was read
// tells more.
TEST_F(RunningIdeTest, AnIdeRunsWhereItsProgramOrANamesakeUnreadRunsAndEveryIdeOfTheKeyIsAsked)
{
    const std::string delphi6 = "C:\\D6\\Bin\\delphi32.exe";
    const std::string builder6 = "C:\\CB6\\Bin\\bcb.exe";
    TestRegistry::PlantMachineText("Software\\Borland\\Delphi\\6.0", "App", delphi6);
    TestRegistry::PlantMachineText("Software\\Borland\\C++Builder\\6.0", "App", builder6);
    const std::size_t d6 = 2;
    const std::size_t cb6 = 5;
    const std::string reads = " It reads its search path when it starts and may write its own back when it closes.";
    const struct {
        const char* Name;
        const char* Profile;
        std::vector<std::string> Running;
        std::vector<std::string> Unread;
        const char* Text;  // for Delphi 6, with its program named; "" when none runs
    } rows[] = {
        {"none runs", "", {}, {}, ""},
        {"its program", "", {delphi6}, {}, "Delphi 6 is running (C:\\D6\\Bin\\delphi32.exe)."},
        {"another folder's program of its name", "", {"C:\\D7\\Bin\\delphi32.exe"}, {}, ""},
        {"a namesake whose path was not read", "", {}, {"DELPHI32.EXE"},
         "Delphi 6 may be running (C:\\D6\\Bin\\delphi32.exe): a program of that name runs whose path could not be "
         "read."},
        {"a path read beats a namesake unread", "", {delphi6}, {"delphi32.exe"},
         "Delphi 6 is running (C:\\D6\\Bin\\delphi32.exe)."},
        {"the other product, in its own key", "", {builder6}, {}, ""},
        {"the other product, in the shared key of a profile", "TeamA", {builder6}, {},
         "C++Builder 6 is running (C:\\CB6\\Bin\\bcb.exe). It keeps its settings in the key Delphi 6 is written to "
         "('\\Software\\Borland\\TeamA\\6.0')."},
        {"the other product unread, in the shared key", "TeamA", {}, {"bcb.exe"},
         "C++Builder 6 may be running (C:\\CB6\\Bin\\bcb.exe): a program of that name runs whose path could not be "
         "read. It keeps its settings in the key Delphi 6 is written to ('\\Software\\Borland\\TeamA\\6.0')."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        SetIdeProfile(row.Profile);
        RunningProgramList::Paths() = row.Running;
        RunningProgramList::UnreadNames() = row.Unread;
        const std::optional<TRunningIde> running = RunningIdeAt(d6);
        EXPECT_EQ(running ? RunningText(d6, *running, true) : "", *row.Text ? row.Text + reads : "");
    }
    // The window names the program only where its path could not be read.
    RunningProgramList::Paths() = {builder6};
    RunningProgramList::UnreadNames() = {};
    EXPECT_EQ(RunningText(cb6, *RunningIdeAt(cb6), false), "C++Builder 6 is running." + reads);
    // The first version of the table is asked for as the others are.
    TestRegistry::PlantMachineText("Software\\Borland\\Delphi\\4.0", "App", "C:\\D4\\Bin\\delphi32.exe");
    RunningProgramList::Paths() = {"C:\\D4\\Bin\\delphi32.exe"};
    EXPECT_TRUE(RunningIdeAt(0));
    TestRegistry::PlantMachineText("Software\\Borland\\Delphi\\4.0", "App", "");
}

// The window asks before it writes and once more right before each write,
// for an IDE that started since; "No" then leaves that version alone.
// Every release from 2005 on runs bds.exe: only the path tells them apart.
TEST_F(RunningIdeTest, TheLaterReleasesAreToldApartByTheirProgramsPath)
{
    const std::size_t d2007 = 8, d2009 = 9;
    TestRegistry::PlantMachineText("Software\\Borland\\BDS\\5.0", "App", "C:\\RAD\\5.0\\bin\\bds.exe");
    TestRegistry::PlantMachineText("Software\\CodeGear\\BDS\\6.0", "RootDir", "C:\\RAD\\6.0");
    RunningProgramList::Paths() = {"C:\\RAD\\5.0\\bin\\bds.exe"};
    EXPECT_FALSE(RunningIdeAt(d2009));
    ASSERT_TRUE(RunningIdeAt(d2007));
    EXPECT_EQ(RunningText(d2007, *RunningIdeAt(d2007), true),
              "Delphi 2007 is running (C:\\RAD\\5.0\\bin\\bds.exe). It reads its search path when it starts and may "
              "write its own back when it closes.");
    // Without App, the program in the installation's Bin folder.
    RunningProgramList::Paths() = {"c:\\rad\\6.0\\BIN\\BDS.EXE"};
    EXPECT_FALSE(RunningIdeAt(d2007));
    ASSERT_TRUE(RunningIdeAt(d2009));
    EXPECT_EQ(RunningIdeAt(d2009)->Program, "C:\\RAD\\6.0\\Bin\\bds.exe");
    TestRegistry::PlantMachineText("Software\\Borland\\BDS\\5.0", "App", "");
    TestRegistry::PlantMachineText("Software\\CodeGear\\BDS\\6.0", "RootDir", "");
}

TEST_F(RunningIdeTest, TheWindowAsksAgainRightBeforeAWriteForAnIdeThatStartedSince)
{
    const std::string delphi7 = "C:\\D7\\Bin\\delphi32.exe";
    TestRegistry::PlantMachineText("Software\\Borland\\Delphi\\7.0", "App", delphi7);
    TIdeSelection ticked{};
    ticked[3] = true;
    const std::string question = "Delphi 7 is running. It reads its search path when it starts and may write its own "
                                 "back when it closes.";
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        ScriptedDialogs::Shown().clear();
        ScriptedDialogs::YesNoAnswers() = {yes};
        RunningProgramList::Paths().clear();
        TRunningIdeQuestion asked;
        EXPECT_TRUE(asked.MayWrite(ticked));
        EXPECT_TRUE(ScriptedDialogs::Shown().empty());
        RunningProgramList::Paths() = {delphi7};
        const std::string refused = FailureMessage([&] { asked.CheckBeforeWrite(3); });
        ASSERT_EQ(ScriptedDialogs::Shown().size(), 1u);
        EXPECT_EQ(ScriptedDialogs::Shown()[0].Text, question + " Write anyway?");
        EXPECT_EQ(refused, yes ? "no error" : question);
    }
    // Asked once: a Yes before the writes holds for the write.
    ScriptedDialogs::Shown().clear();
    ScriptedDialogs::YesNoAnswers() = {true};
    TRunningIdeQuestion asked;
    EXPECT_TRUE(asked.MayWrite(ticked));
    EXPECT_EQ(FailureMessage([&] { asked.CheckBeforeWrite(3); }), "no error");
    EXPECT_EQ(ScriptedDialogs::Shown().size(), 1u);
}

}  // namespace
