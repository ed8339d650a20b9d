#include "mainwindow/Form1.h"
#include "platform/tests/support/TestData.h"

#include "platform/Application.h"
#include "platform/Registry.h"
#include "platform/portable/ScriptedDialogs.h"
#include "platform/tests/support/RegistryTestBase.h"
#include "platform/tests/support/TempTree.h"
#include "scanner/tests/ScanRecorder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace {

using TEntries = std::vector<std::string>;
const std::string SettingsKey = "Software\\Brenvik\\Quillmere";
const TEntries BuiltIn = {"$(DELPHI)\\BIN", "$(DELPHI)\\IMPORTS", "$(DELPHI)\\LIB"};


std::string Stored(const std::string& name) { return StoredText(SettingsKey, name); }


class Form1Test : public RegistryTestBase {
protected:
    void SetUp() override
    {
        RegistryTestBase::SetUp();
        Application().Title = "Quillmere";
        ScriptedDialogs::Shown().clear();
        ScriptedDialogs::WhileOpen(nullptr);
    }
};

TEST_F(Form1Test, FirstStartKeepsTheBuiltInEntriesAndSavesThem)
{
    {
        TForm1 form;
        SettleScans(form.Scanner);
        EXPECT_EQ(EntriesOf(form.Fixed), BuiltIn);
        EXPECT_EQ(EntriesOf(form.LibList), BuiltIn);
        EXPECT_TRUE(form.D5.Checked());
        EXPECT_TRUE(form.AddToFixed.Checked());
        EXPECT_FALSE(form.D4.Checked());
        EXPECT_FALSE(form.D6.Checked());
    }
    EXPECT_EQ(Stored("Fixed Items"), "3");
    EXPECT_EQ(Stored("Fixed0"), "$(DELPHI)\\BIN");
    EXPECT_EQ(Stored("Fixed2"), "$(DELPHI)\\LIB");
    EXPECT_EQ(Stored("Ignore Items"), "0");
    EXPECT_EQ(Stored("Folder Items"), "0");
    EXPECT_TRUE(ScriptedDialogs::Shown().empty());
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
    // Creation stopped before the start-up scan.
    EXPECT_EQ(form.LibList.Count(), 0);
    EXPECT_EQ(EntriesOf(form.Fixed), BuiltIn);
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
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (TThread::InstanceCount() > 0 && std::chrono::steady_clock::now() < deadline)
        CheckSynchronize(10);
    EXPECT_EQ(TThread::InstanceCount(), 0);
}

}  // namespace
