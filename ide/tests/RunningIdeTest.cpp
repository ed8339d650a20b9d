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
        RunningProgramList::ListingFailure().reset();
        for (const char* product : {"Delphi", "C++Builder"})
            for (const char* number : {"6.0", "7.0"})
                TestRegistry::PlantMachineText(std::string("Software\\Borland\\") + product + "\\" + number, "App", "");
    }
};

// Before a key is written, every IDE that keeps its settings there is
// asked for: in a profile Delphi N and C++Builder N share one, and each that
// runs is named. A process whose path cannot be read counts, named as such;
// one of the same program whose path was read tells more.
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
        std::string Text;  // for Delphi 6, with its program named; "" when none runs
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
        {"both products, in the shared key", "TeamA", {delphi6, builder6}, {},
         "Delphi 6 is running (C:\\D6\\Bin\\delphi32.exe)." + reads +
             " C++Builder 6 is running (C:\\CB6\\Bin\\bcb.exe). It keeps its settings in the key Delphi 6 is "
             "written to ('\\Software\\Borland\\TeamA\\6.0')."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        SetIdeProfile(row.Profile);
        RunningProgramList::Paths() = row.Running;
        RunningProgramList::UnreadNames() = row.Unread;
        std::string texts;
        for (const TRunningIde& running : RunningIdesAt(d6))
            texts += (texts.empty() ? "" : " ") + RunningText(d6, running, true);
        EXPECT_EQ(texts, row.Text.empty() ? "" : row.Text + reads);
    }
    // The window names the program only where its path could not be read.
    RunningProgramList::Paths() = {builder6};
    RunningProgramList::UnreadNames() = {};
    ASSERT_EQ(RunningIdesAt(cb6).size(), 1u);
    EXPECT_EQ(RunningText(cb6, RunningIdesAt(cb6)[0], false), "C++Builder 6 is running." + reads);
    // The first version of the table is asked for as the others are.
    TestRegistry::PlantMachineText("Software\\Borland\\Delphi\\4.0", "App", "C:\\D4\\Bin\\delphi32.exe");
    RunningProgramList::Paths() = {"C:\\D4\\Bin\\delphi32.exe"};
    EXPECT_EQ(RunningIdesAt(0).size(), 1u);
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
    EXPECT_TRUE(RunningIdesAt(d2009).empty());
    ASSERT_EQ(RunningIdesAt(d2007).size(), 1u);
    EXPECT_EQ(RunningText(d2007, RunningIdesAt(d2007)[0], true),
              "Delphi 2007 is running (C:\\RAD\\5.0\\bin\\bds.exe). It reads its search path when it starts and may "
              "write its own back when it closes.");
    // Without App, the program in the installation's Bin folder.
    RunningProgramList::Paths() = {"c:\\rad\\6.0\\BIN\\BDS.EXE"};
    EXPECT_TRUE(RunningIdesAt(d2007).empty());
    ASSERT_EQ(RunningIdesAt(d2009).size(), 1u);
    EXPECT_EQ(RunningIdesAt(d2009)[0].Program, "C:\\RAD\\6.0\\Bin\\bds.exe");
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

// Without App the program is looked for in the installation folder, which
// a hand or an installer may leave with blanks around it: "C:\RS5 \Bin"
// would be another folder, and the IDE running from C:\RS5 would be missed.
TEST_F(RunningIdeTest, TheInstallationFoldersProgramIsSeenWhateverBlanksAndSeparatorsEndTheFolder)
{
    const std::size_t d2007 = 8;
    const struct {
        const char* RootDir;
        bool Running;
    } rows[] = {
        {"C:\\RS5", true},         {" C:\\RS5 ", true},   {"\tC:\\RS5\t", true}, {"C:\\RS5\\ ", true},
        {"C:\\RS5 \\/", true},     {"C:\\RS 5", false},   {" C:\\RS5 \\Sub", false},
    };
    RunningProgramList::Paths() = {"C:\\RS5\\bin\\bds.exe"};
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string("'") + row.RootDir + "'");
        TestRegistry::PlantMachineText("Software\\Borland\\BDS\\5.0", "RootDir", row.RootDir);
        EXPECT_EQ(RunningIdesAt(d2007).size(), row.Running ? 1u : 0u);
    }
    // Nothing but blanks and separators names no folder: no program to look for.
    TestRegistry::PlantMachineText("Software\\Borland\\BDS\\5.0", "RootDir", " \\ ");
    EXPECT_EQ(InstalledApp(IdeVersions[d2007]), std::nullopt);
    TestRegistry::PlantMachineText("Software\\Borland\\BDS\\5.0", "RootDir", "");
}

// The window's Yes holds for the IDEs it named, not for the version: in a
// profile's shared key an IDE that starts since is asked about anew. Where
// the running programs cannot be listed nothing is known: the window asks
// ("No" the default), and that Yes holds for that alone.
TEST_F(RunningIdeTest, AYesHoldsForTheIdesNamedAndAListThatCannotBeTakenIsAskedAbout)
{
    const std::string delphi6 = "C:\\D6\\Bin\\delphi32.exe";
    const std::string builder6 = "C:\\CB6\\Bin\\bcb.exe";
    TestRegistry::PlantMachineText("Software\\Borland\\Delphi\\6.0", "App", delphi6);
    TestRegistry::PlantMachineText("Software\\Borland\\C++Builder\\6.0", "App", builder6);
    SetIdeProfile("TeamA");
    const std::size_t d6 = 2;
    TIdeSelection ticked{};
    ticked[d6] = true;
    const std::string reads = " reads its search path when it starts and may write its own back when it closes.";
    const std::string delphiRuns = "Delphi 6 is running. It" + reads;
    const std::string builderRuns = "C++Builder 6 is running. It keeps its settings in the key Delphi 6 is written to "
                                    "('\\Software\\Borland\\TeamA\\6.0'). It" + reads;
    const std::string unlisted = "Whether Delphi 6 is running cannot be told. The running programs could not be "
                                 "listed: Access is denied. The IDE" + reads;
    const std::optional<std::string> fails = "Access is denied.";
    const struct {
        const char* Name;
        std::vector<std::string> Before;  // running when Set Path is pressed
        std::optional<std::string> BeforeFailure;
        std::vector<std::string> After;  // running right before the write
        std::optional<std::string> AfterFailure;
        std::vector<bool> Answers;
        std::vector<std::string> Questions;
        const char* Refused;  // "" where MayWrite already said no
    } rows[] = {
        {"a Yes holds for the IDE named", {delphi6}, {}, {delphi6}, {}, {true}, {delphiRuns}, "no error"},
        {"the other product of the key started since", {delphi6}, {}, {delphi6, builder6}, {}, {true, false},
         {delphiRuns, builderRuns}, builderRuns.c_str()},
        {"both run: each is asked about", {delphi6, builder6}, {}, {delphi6, builder6}, {}, {true, true},
         {delphiRuns, builderRuns}, "no error"},
        {"no list: No, the default", {}, fails, {}, {}, {}, {unlisted}, ""},
        {"no list: a Yes holds while there is none", {}, fails, {}, fails, {true}, {unlisted}, "no error"},
        {"no list right before the write", {}, {}, {}, fails, {false}, {unlisted}, unlisted.c_str()},
        {"no list, Yes; then the IDE is seen", {}, fails, {delphi6}, {}, {true, false}, {unlisted, delphiRuns},
         delphiRuns.c_str()},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        ScriptedDialogs::Shown().clear();
        ScriptedDialogs::YesNoAnswers() = row.Answers;
        RunningProgramList::Paths() = row.Before;
        RunningProgramList::ListingFailure() = row.BeforeFailure;
        TRunningIdeQuestion asked;
        bool mayWrite = false;
        const std::string refused = FailureMessage([&] { mayWrite = asked.MayWrite(ticked); });
        EXPECT_EQ(refused, "no error");
        EXPECT_EQ(mayWrite, *row.Refused != '\0');
        RunningProgramList::Paths() = row.After;
        RunningProgramList::ListingFailure() = row.AfterFailure;
        if (mayWrite) {
            EXPECT_EQ(FailureMessage([&] { asked.CheckBeforeWrite(d6); }), row.Refused);
        }
        std::vector<std::string> questions;
        for (const ScriptedDialogs::TShownBox& box : ScriptedDialogs::Shown())
            questions.push_back(box.Kind == ScriptedDialogs::bkQuestion ? box.Text : "not a question: " + box.Text);
        std::vector<std::string> expected;
        for (const std::string& question : row.Questions)
            expected.push_back(question + " Write anyway?");
        EXPECT_EQ(questions, expected);
    }
    // The first version of the table is asked about as the others are.
    SetIdeProfile("");
    TestRegistry::PlantMachineText("Software\\Borland\\Delphi\\4.0", "App", "C:\\D4\\Bin\\delphi32.exe");
    RunningProgramList::Paths() = {"C:\\D4\\Bin\\delphi32.exe"};
    RunningProgramList::ListingFailure().reset();
    TIdeSelection delphi4{};
    delphi4[0] = true;
    EXPECT_FALSE(TRunningIdeQuestion().MayWrite(delphi4));
    TestRegistry::PlantMachineText("Software\\Borland\\Delphi\\4.0", "App", "");
}

}  // namespace
