#include "mainwindow/Form1.h"
#include "platform/tests/support/TestData.h"

#include "platform/Application.h"
#include "platform/Registry.h"
#include "platform/portable/ScriptedDialogs.h"
#include "mainwindow/tests/FormTestBase.h"
#include "platform/tests/support/ScanRecorder.h"
#include "platform/tests/support/TempTree.h"
#include "platform/tests/support/TestRegistry.h"
#include "ide/Installations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

namespace {

using TEntries = std::vector<std::string>;
const std::string SettingsKey = "Software\\Brenvik\\Quillmere";
const TEntries BuiltIn = {"$(DELPHI)\\BIN", "$(DELPHI)\\IMPORTS", "$(DELPHI)\\LIB"};


std::string Stored(const std::string& name) { return StoredText(SettingsKey, name); }


class Form1Test : public FormTestBase {};

TEST_F(Form1Test, FirstStartKeepsTheBuiltInEntriesAndSavesThem)
{
    {
        TForm1 form;
        SettleScans(form.Scanner);
        EXPECT_EQ(EntriesOf(form.Fixed), BuiltIn);
        EXPECT_EQ(EntriesOf(form.LibList), BuiltIn);
        EXPECT_TRUE(form.AddToFixed.Checked());
    }
    EXPECT_EQ(Stored("Fixed Items"), "3");
    EXPECT_EQ(Stored("Fixed0"), "$(DELPHI)\\BIN");
    EXPECT_EQ(Stored("Fixed2"), "$(DELPHI)\\LIB");
    EXPECT_EQ(Stored("Ignore Items"), "0");
    EXPECT_EQ(Stored("Folder Items"), "0");
    EXPECT_TRUE(ScriptedDialogs::Shown().empty());
}

// A box is ticked only where its version is installed for this user; the
// ticks are kept, and a first start ticks Delphi 5, else the newest.
TEST_F(Form1Test, VersionBoxesFollowWhatIsInstalledAndKeepTheirTicks)
{
    const struct {
        const char* Name;
        std::vector<const char*> Installed;  // the versions' keys under Borland
        const char* Kept;  // the settings' "Versions"; nullptr: none
        const char* Ticked;
    } rows[] = {
        {"nothing installed", {}, nullptr, ""},
        {"Delphi 7 alone", {"Delphi\\7.0"}, nullptr, "7"},
        {"every version", {"Delphi\\4.0", "Delphi\\5.0", "Delphi\\6.0", "Delphi\\7.0", "C++Builder\\5.0", "C++Builder\\6.0"}, nullptr, "5"},
        {"C++Builder 6 alone", {"C++Builder\\6.0"}, nullptr, "cb6"},
        {"kept ticks of installed versions alone", {"Delphi\\6.0", "Delphi\\7.0", "C++Builder\\6.0"}, "4,7,cb5,cb6", "7,cb6"},
        {"kept none", {"Delphi\\6.0", "Delphi\\7.0"}, "", ""},
        {"blanks and empty items, as a hand edits", {"Delphi\\5.0", "Delphi\\7.0"}, " 5, ,7,", "5,7"},
        {"unreadable kept ticks: a first start's", {"Delphi\\4.0", "Delphi\\6.0"}, "5;6", "6"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        TestRegistry::DeleteKey("Software\\Borland");
        TestRegistry::DeleteKey("Software\\Brenvik");
        for (const char* version : row.Installed)
            PlantKey(std::string("Software\\Borland\\") + version);
        if (row.Kept != nullptr)
            Plant(SettingsKey, "Versions", rdString, Sz(row.Kept));
        ScriptedDialogs::Shown().clear();
        TForm1 form;
        SettleScans(form.Scanner);
        TIdeSelection ticked{};
        for (std::size_t v = 0; v < IdeVersions.size(); ++v) {
            const std::string key = std::string(IdeVersions[v].Product) + "\\" + IdeVersions[v].Number;
            // Every release from 2005 on is of another key than these rows plant.
            const bool installed = std::find(row.Installed.begin(), row.Installed.end(), key) != row.Installed.end();
            EXPECT_EQ(form.VersionBox(v).Enabled(), installed) << IdeVersions[v].Caption;
            EXPECT_EQ(form.VersionBox(v).Hint(),
                      installed ? "" : std::string(IdeVersions[v].Caption) + " is not installed for this user");
            ticked[v] = form.VersionBox(v).Checked();
        }
        EXPECT_EQ(VersionNames(ticked), row.Ticked);
        EXPECT_EQ(StoredText(SettingsKey, "Versions"), row.Kept != nullptr ? row.Kept : "<none>");
        // A value that cannot be read is named in the start-up box.
        const bool readable = row.Kept == nullptr || ParseVersionNames(row.Kept);
        ASSERT_EQ(ScriptedDialogs::Shown().size(), readable ? 0u : 1u);
        if (!readable) {
            EXPECT_NE(ScriptedDialogs::Shown()[0].Text.find("The IDE versions kept as ticked ('Versions' = '" +
                                                            std::string(row.Kept) + "') cannot be read"),
                      std::string::npos)
                << ScriptedDialogs::Shown()[0].Text;
        }
    }
    // A value of another type is named too, and a first start's ticks shown.
    TestRegistry::DeleteKey("Software\\Brenvik");
    Plant(SettingsKey, "Versions", rdInteger, Dword(7));
    ScriptedDialogs::Shown().clear();
    {
        TForm1 typed;
        SettleScans(typed.Scanner);
        ASSERT_EQ(ScriptedDialogs::Shown().size(), 1u);
        EXPECT_NE(ScriptedDialogs::Shown()[0].Text.find("'Versions'"), std::string::npos) << ScriptedDialogs::Shown()[0].Text;
        EXPECT_TRUE(typed.D6.Checked());
    }
    // The user's click is kept at once.
    TForm1 form;
    SettleScans(form.Scanner);
    form.D6.Click();
    EXPECT_EQ(StoredText(SettingsKey, "Versions"), "");
    form.D4.Click();
    EXPECT_EQ(StoredText(SettingsKey, "Versions"), "4");
}

// A click changes the tick of the box clicked: the kept ticks of versions
// not shown as installed (here Delphi 5, in a profile that lacks it) stay.
TEST_F(Form1Test, AClickKeepsTheTicksOfVersionsNotShownAsInstalled)
{
    PlantKey("Software\\Borland\\Delphi\\5.0");
    PlantKey("Software\\Borland\\TeamA\\7.0");
    TestRegistry::PlantMachineText("Software\\Borland\\Delphi\\7.0", "RootDir", "C:\\D7");
    Plant(SettingsKey, "Versions", rdString, Sz("4,5,7"));
    SetIdeProfile("TeamA");
    {
        TForm1 form;
        SettleScans(form.Scanner);
        EXPECT_FALSE(form.D5.Enabled());
        EXPECT_FALSE(form.D5.Checked());
        EXPECT_TRUE(form.D7.Checked());
        form.D7.Click();
        EXPECT_EQ(StoredText(SettingsKey, "Versions"), "4,5");
        form.D7.Click();
        EXPECT_EQ(StoredText(SettingsKey, "Versions"), "4,5,7");
    }
    SetIdeProfile("");
    TestRegistry::PlantMachineText("Software\\Borland\\Delphi\\7.0", "RootDir", "");
    TForm1 form;
    SettleScans(form.Scanner);
    EXPECT_TRUE(form.D5.Checked());
}

// In a profile Delphi 5 and Delphi 2007 keep their settings in one key:
// Set Path asks before it makes Delphi 5's entries Delphi 2007's, and No,
// the default, writes nothing.
TEST_F(Form1Test, SetPathAsksBeforeItWritesOverAnotherIdesEntriesInAProfilesKey)
{
    const std::string key = "Software\\Borland\\TeamA\\5.0\\Library";
    TestRegistry::PlantMachineText("Software\\Borland\\Delphi\\5.0", "RootDir", "C:\\D5");
    TestRegistry::PlantMachineText("Software\\Borland\\BDS\\5.0", "RootDir", "C:\\RS5");
    Plant(SettingsKey, "Versions", rdString, Sz("2007"));
    SetIdeProfile("TeamA");
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        Plant(key, "Search Path", rdString, Sz("$(DELPHI)\\Lib;C:\\Team;"));
        TForm1 form;
        SettleScans(form.Scanner);
        ScriptedDialogs::YesNoAnswers() = yes ? std::vector<bool>{true} : std::vector<bool>{};
        ScriptedDialogs::Shown().clear();
        form.SetPath();
        ASSERT_FALSE(ScriptedDialogs::Shown().empty());
        EXPECT_EQ(ScriptedDialogs::Shown()[0].Kind, ScriptedDialogs::bkQuestion);
        EXPECT_EQ(ScriptedDialogs::Shown()[0].Text,
                  "Delphi 2007 keeps its settings in profile TeamA in the key of Delphi 5 "
                  "('\\Software\\Borland\\TeamA\\5.0'), whose search path there holds Delphi 5's entries "
                  "$(DELPHI)\\Lib: writing Delphi 2007 would make them its own. Write anyway?");
        EXPECT_EQ(StoredText(key, "Search Path") == "$(DELPHI)\\Lib;C:\\Team;", !yes);
    }
    SetIdeProfile("");
    TestRegistry::PlantMachineText("Software\\Borland\\Delphi\\5.0", "RootDir", "");
    TestRegistry::PlantMachineText("Software\\Borland\\BDS\\5.0", "RootDir", "");
}

TEST_F(Form1Test, StartUpScansTheStoredFoldersAndAsksAboutIgnoredFixedEntries)
{
    TTempTree tree;
    tree.File("src\\a.pas");
    tree.File("src\\lib\\b.dcu");
    Plant(SettingsKey, "Fixed Items", rdInteger, Dword(2));
    Plant(SettingsKey, "Fixed0", rdString, Sz("C:\\Fixed"));
    Plant(SettingsKey, "Fixed1", rdString, Sz("C:\\Dropped"));
    Plant(SettingsKey, "Ignore Items", rdInteger, Dword(1));
    Plant(SettingsKey, "Ignore0", rdString, Sz("c:\\dropped"));
    Plant(SettingsKey, "Folder Items", rdInteger, Dword(1));
    Plant(SettingsKey, "Folder0", rdString, Sz(tree.Path("src")));
    TForm1 form;
    ASSERT_EQ(ScriptedDialogs::Shown().size(), 1u);
    EXPECT_EQ(ScriptedDialogs::Shown()[0].Kind, ScriptedDialogs::bkMessage);
    EXPECT_EQ(ScriptedDialogs::Shown()[0].Title, "Quillmere");
    EXPECT_EQ(ScriptedDialogs::Shown()[0].Text, "c:\\dropped");
    SettleScans(form.Scanner);
    EXPECT_EQ(EntriesOf(form.LibList), (TEntries{"C:\\Fixed", tree.Path("src"), tree.Path("src\\lib")}));
}

TEST_F(Form1Test, BadStoredCountIsShownAndTheWindowStillOpens)
{
    Plant(SettingsKey, "Fixed Items", rdString, Sz("3"));
    TForm1 form;
    ASSERT_EQ(ScriptedDialogs::Shown().size(), 1u);
    EXPECT_EQ(ScriptedDialogs::Shown()[0].Kind, ScriptedDialogs::bkError);
    EXPECT_EQ(ScriptedDialogs::Shown()[0].Text, "Invalid data type for 'Fixed Items'");
    // Loading went on: no fixed entry is stored, so the list holds none.
    EXPECT_EQ(form.Fixed.Count(), 0);
}

TEST_F(Form1Test, SetPathWritesTickedVersionsAndAsksForARestart)
{
    for (const char* version : {"4.0", "5.0", "6.0"})
        Plant(std::string("Software\\Borland\\Delphi\\") + version + "\\Library", "Search Path", rdString,
              Sz("C:\\Old;"));
    TForm1 form;
    SettleScans(form.Scanner);
    form.D4.SetChecked(true);
    form.D5.SetChecked(false);
    form.D6.SetChecked(true);
    ScriptedDialogs::Shown().clear();
    form.SetPath();
    ASSERT_EQ(ScriptedDialogs::Shown().size(), 1u);
    EXPECT_EQ(ScriptedDialogs::Shown()[0].Kind, ScriptedDialogs::bkInformation);
    EXPECT_EQ(ScriptedDialogs::Shown()[0].Title, "Information");
    EXPECT_EQ(ScriptedDialogs::Shown()[0].Text, "You need to restart Delphi for these changes to take effect.");
    std::uint32_t type = 0;
    std::string data;
    ASSERT_TRUE(TestRegistry::Read("Software\\Borland\\Delphi\\4.0\\Library", "Search Path", type, data));
    // The stored entry was merged at start-up, as AddToFixed is ticked.
    EXPECT_EQ(data, Sz("$(DELPHI)\\BIN;$(DELPHI)\\IMPORTS;$(DELPHI)\\LIB;C:\\Old;"));
    ASSERT_TRUE(TestRegistry::Read("Software\\Borland\\Delphi\\5.0\\Library", "Search Path", type, data));
    EXPECT_EQ(data, Sz("C:\\Old;"));
}

TEST_F(Form1Test, ClosingDuringAScanSavesTheListsAndCutsTheScanOff)
{
    TTempTree tree;
    for (int i = 0; i < 50; ++i)
        tree.File("big\\f" + std::to_string(i) + "\\u.pas");
    Plant(SettingsKey, "Folder Items", rdInteger, Dword(1));
    Plant(SettingsKey, "Folder0", rdString, Sz(tree.Path("big")));
    {
        TForm1 form;
        CheckSynchronize(10);
        ASSERT_TRUE(form.Scanner.IsScanning());
    }
    EXPECT_EQ(Stored("Folder Items"), "1");
    EXPECT_TRUE(PumpUntil([] { return TThread::InstanceCount() == 0; }));
}

// The settings key's values, each as its type and data, for comparing before and after a run.
std::map<std::string, std::string> SettingsValues()
{
    std::map<std::string, std::string> values;
    const std::string prefix = "SOFTWARE\\BRENVIK\\QUILLMERE|";
    for (const std::string& entry : TestRegistry::Snapshot()) {
        if (entry.rfind(prefix, 0) != 0)
            continue;
        std::uint32_t type = 0;
        std::string data;
        TestRegistry::Read(SettingsKey, entry.substr(prefix.size()), type, data);
        values[entry] = std::to_string(type) + ":" + data;
    }
    return values;
}

struct TStoredValue {
    std::string Name;
    std::uint32_t Type;
    std::string Data;
};

TEST_F(Form1Test, DamagedSettingsAreNamedOnceLoadWhatCanBeReadAndStayAsStored)
{
    TTempTree tree;
    tree.File("one\\a.pas");
    tree.File("two\\b.dcu");
    struct Case {
        const char* What;
        std::vector<TStoredValue> Stored;
        TEntries Fixed, Ignore, Folders;
        std::string Box;
    };
    const std::vector<Case> cases = {
        {"a text count",
         {{"Fixed Items", rdString, Sz("2")}, {"Fixed0", rdString, Sz("C:\\F0")}, {"Fixed1", rdString, Sz("C:\\F1")},
          {"Ignore Items", rdInteger, Dword(2)}, {"Ignore0", rdString, Sz("C:\\I0")}, {"Ignore1", rdString, Sz("C:\\I1")},
          {"Folder Items", rdInteger, Dword(2)}, {"Folder0", rdString, Sz(tree.Path("one"))},
          {"Folder1", rdString, Sz(tree.Path("two"))}},
         {"C:\\F0", "C:\\F1"}, {"C:\\I0", "C:\\I1"}, {tree.Path("one"), tree.Path("two")},
         "Invalid data type for 'Fixed Items'"},
        {"a value of the wrong type in every list",
         {{"Fixed Items", rdInteger, Dword(-1)}, {"Fixed0", rdString, Sz("C:\\F0")},
          {"Ignore Items", rdInteger, Dword(3)}, {"Ignore0", rdString, Sz("C:\\I0")}, {"Ignore1", rdInteger, Dword(7)},
          {"Ignore2", rdMultiString, std::string("a\0b\0\0", 5)}, {"Folder Items", rdBinary, "\2\0\0\0"},
          {"Folder0", rdString, Sz(tree.Path("one"))}},
         {"C:\\F0"}, {"C:\\I0"}, {tree.Path("one")},
         "Invalid count for 'Fixed Items'\nInvalid data type for 'Ignore1'\nInvalid data type for 'Ignore2'\n"
         "Invalid data type for 'Folder Items'"},
        {"a missing folder below the count",
         {{"Fixed Items", rdInteger, Dword(1)}, {"Fixed0", rdString, Sz("C:\\F0")}, {"Ignore Items", rdInteger, Dword(0)},
          {"Folder Items", rdInteger, Dword(3)}, {"Folder0", rdString, Sz(tree.Path("one"))},
          {"Folder2", rdString, Sz(tree.Path("two"))}},
         {"C:\\F0"}, {}, {tree.Path("one"), tree.Path("two")}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TestRegistry::DeleteKey(SettingsKey);
        for (const TStoredValue& value : c.Stored)
            Plant(SettingsKey, value.Name, value.Type, value.Data);
        const auto before = SettingsValues();
        ScriptedDialogs::Shown().clear();
        {
            TForm1 form;
            SettleScans(form.Scanner);
            EXPECT_EQ(EntriesOf(form.Fixed), c.Fixed);
            EXPECT_EQ(EntriesOf(form.Ignore), c.Ignore);
            EXPECT_EQ(EntriesOf(form.Folders), c.Folders);
            // The start-up scan ran over the folders that could be read, and never over an empty one.
            for (const std::string& folder : c.Folders)
                EXPECT_TRUE(form.LibList.IndexOf(folder) >= 0) << folder;
        }
        if (c.Box.empty()) {
            EXPECT_TRUE(ScriptedDialogs::Shown().empty());
        } else {
            ASSERT_EQ(ScriptedDialogs::Shown().size(), 1u);
            EXPECT_EQ(ScriptedDialogs::Shown()[0].Kind, ScriptedDialogs::bkError);
            EXPECT_EQ(ScriptedDialogs::Shown()[0].Text, c.Box);
        }
        // Lists with a damaged value that the user left alone are kept exactly as stored.
        EXPECT_EQ(SettingsValues(), before);
    }
}

TEST_F(Form1Test, ChangedListWithADamagedValueIsSavedAsShown)
{
    Plant(SettingsKey, "Fixed Items", rdString, Sz("2"));
    Plant(SettingsKey, "Fixed0", rdString, Sz("C:\\F0"));
    Plant(SettingsKey, "Fixed1", rdString, Sz("C:\\F1"));
    Plant(SettingsKey, "Ignore Items", rdInteger, Dword(2));
    Plant(SettingsKey, "Ignore0", rdString, Sz("C:\\I0"));
    Plant(SettingsKey, "Ignore1", rdBinary, "\1");
    {
        TForm1 form;
        SettleScans(form.Scanner);
        // Only the first entry differs from what was loaded.
        form.Fixed.Delete(0);
        form.Fixed.Add("C:\\E0");
        form.Ignore.Add("C:\\I2");
    }
    EXPECT_EQ(Stored("Fixed Items"), "2");
    EXPECT_EQ(Stored("Fixed0"), "C:\\E0");
    EXPECT_EQ(Stored("Fixed1"), "C:\\F1");
    EXPECT_EQ(Stored("Ignore Items"), "2");
    EXPECT_EQ(Stored("Ignore0"), "C:\\I0");
    EXPECT_EQ(Stored("Ignore1"), "C:\\I2");
    EXPECT_EQ(Stored("Folder Items"), "0");
}

TEST_F(Form1Test, ReadOnlySettingsKeyShowsTheListsAndSavesNothing)
{
    Plant(SettingsKey, "Fixed Items", rdInteger, Dword(1));
    Plant(SettingsKey, "Fixed0", rdString, Sz("C:\\Kept"));
    Plant(SettingsKey, "Ignore Items", rdString, Sz("x"));
    if (!TestRegistry::LockKey(SettingsKey, true))
        GTEST_SKIP() << "the registry here cannot refuse writing a key";
    const auto before = SettingsValues();
    {
        TForm1 form;
        SettleScans(form.Scanner);
        EXPECT_EQ(EntriesOf(form.Fixed), TEntries{"C:\\Kept"});
        EXPECT_EQ(EntriesOf(form.LibList), TEntries{"C:\\Kept"});
        form.Fixed.Add("C:\\Edited");
    }
    // Told once, at start; nothing tried at Close.
    ASSERT_EQ(ScriptedDialogs::Shown().size(), 1u);
    EXPECT_EQ(ScriptedDialogs::Shown()[0].Kind, ScriptedDialogs::bkError);
    EXPECT_EQ(ScriptedDialogs::Shown()[0].Text,
              "The settings cannot be saved: the key 'HKEY_CURRENT_USER\\Software\\Brenvik\\Quillmere' cannot be "
              "written\nInvalid data type for 'Ignore Items'");
    EXPECT_EQ(SettingsValues(), before);
}

TEST_F(Form1Test, SettingsKeyThatCannotBeOpenedIsToldAtStart)
{
    Plant(SettingsKey, "Fixed Items", rdInteger, Dword(1));
    Plant(SettingsKey, "Fixed0", rdString, Sz("C:\\Stored"));
    if (!TestRegistry::LockKey(SettingsKey, false))
        GTEST_SKIP() << "the registry here cannot refuse a key";
    {
        TForm1 form;
        SettleScans(form.Scanner);
        EXPECT_EQ(EntriesOf(form.Fixed), BuiltIn);
        ASSERT_EQ(ScriptedDialogs::Shown().size(), 1u);
        EXPECT_EQ(ScriptedDialogs::Shown()[0].Text,
                  "The settings cannot be loaded or saved: the key "
                  "'HKEY_CURRENT_USER\\Software\\Brenvik\\Quillmere' cannot be opened.");
    }
    // Closing still tries, and says what failed.
    ASSERT_EQ(ScriptedDialogs::Shown().size(), 2u);
    EXPECT_EQ(ScriptedDialogs::Shown()[1].Text, "Failed to set data for 'Fixed Items'");
}

}  // namespace
