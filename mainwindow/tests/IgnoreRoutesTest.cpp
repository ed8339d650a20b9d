#include "mainwindow/Form1.h"

#include "platform/Exception.h"
#include "platform/Registry.h"
#include "platform/portable/ScriptedDialogs.h"
#include "mainwindow/tests/FormTestBase.h"
#include "platform/tests/support/ScanRecorder.h"
#include "platform/tests/support/TempTree.h"
#include "platform/tests/support/TestData.h"
#include "ide/SearchPathStore.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using TEntries = std::vector<std::string>;
const std::string SettingsKey = "Software\\Brenvik\\Quillmere";
const std::string Delphi5 = "Software\\Borland\\Delphi\\5.0\\Library";

class IgnoreRoutesTest : public FormTestBase {};

// Whatever way a folder reaches the lists or the search list, once Ignore
// holds it (in any letter case) no Set Path writes it: either the search
// list leaves it out, or Set Path refuses the list until a Scan does.
TEST_F(IgnoreRoutesTest, AnIgnoredFolderIsNeverWrittenWhicheverWayItCame)
{
    TTempTree tree;
    tree.File("libs\\kept\\k.pas");
    tree.File("libs\\ignored\\i.pas");
    const std::string ignored = tree.Path("libs\\ignored");
    const std::string spelled = UpperCase(ignored);
    struct TRoute {
        const char* Name;
        std::function<void()> Before;  // before the window opens
        std::function<void(TForm1&)> Route;
    };
    const auto plantIgnore = [&] {
        Plant(SettingsKey, "Ignore Items", rdInteger, Dword(1));
        Plant(SettingsKey, "Ignore0", rdString, Sz(spelled));
    };
    const TRoute routes[] = {
        {"typed into Fixed", plantIgnore,
         [&](TForm1& form) {
             ScriptedDialogs::PromptAnswers() = {{true, ignored}};
             form.AddFixed();
         }},
        {"dropped on Fixed", plantIgnore, [&](TForm1& form) { form.AddFolders(form.Fixed, {ignored}); }},
        {"browsed into Fixed", plantIgnore,
         [&](TForm1& form) {
             ScriptedDialogs::BrowseAnswers() = {ignored};
             form.FixedFolder();
         }},
        {"loaded from the settings",
         [&] {
             plantIgnore();
             Plant(SettingsKey, "Fixed Items", rdInteger, Dword(2));
             Plant(SettingsKey, "Fixed0", rdString, Sz("C:\\Kept"));
             Plant(SettingsKey, "Fixed1", rdString, Sz(ignored));
         },
         [](TForm1&) {}},
        {"taken over from the IDE",
         [&] {
             plantIgnore();
             Plant(Delphi5, SearchPathValue, rdString, Sz("C:\\Old;" + ignored + ";"));
         },
         [](TForm1&) {}},
        {"found by the scan",
         [&] {
             plantIgnore();
             Plant(SettingsKey, "Folder Items", rdInteger, Dword(1));
             Plant(SettingsKey, "Folder0", rdString, Sz(tree.Path("libs")));
         },
         [](TForm1&) {}},
        {"added by Add Selected after it was listed",
         [&] {
             Plant(SettingsKey, "Fixed Items", rdInteger, Dword(2));
             Plant(SettingsKey, "Fixed0", rdString, Sz("C:\\Kept"));
             Plant(SettingsKey, "Fixed1", rdString, Sz(ignored));
         },
         [&](TForm1& form) {
             form.LibList.SetSelected(form.LibList.IndexOf(ignored), true);
             form.AddCurrent();
         }},
    };
    for (const TRoute& route : routes) {
        SCOPED_TRACE(route.Name);
        TestRegistry::DeleteKey("Software\\Brenvik");
        TestRegistry::DeleteKey("Software\\Borland");
        PlantKey(Delphi5);
        route.Before();
        TForm1 form;
        SettleScans(form.Scanner);
        route.Route(form);
        SettleScans(form.Scanner);
        try {
            form.SetPath();
        } catch (const Exception& refusal) {
            EXPECT_NE(std::string(refusal.what()).find("out of date"), std::string::npos) << refusal.what();
            form.DoScan();
            SettleScans(form.Scanner);
            form.SetPath();
        }
        const TEntries written = SplitSearchPath(StoredText(Delphi5, SearchPathValue));
        EXPECT_FALSE(written.empty());
        for (const std::string& entry : written)
            EXPECT_NE(CompareText(entry, ignored), 0) << StoredText(Delphi5, SearchPathValue);
    }
}

std::string FailureOf(const std::function<void()>& command)
{
    try {
        command();
    } catch (const Exception& failure) {
        return failure.what();
    }
    return "no error";
}

// A preview the lists have moved on from is never written; with the IDE's
// entries taken over, a change of the ticks changes which belong in it.
TEST_F(IgnoreRoutesTest, SetPathAndExportRefuseAnOutOfDatePreview)
{
    const std::string delphi4 = "Software\\Borland\\Delphi\\4.0\\Library";
    Plant(delphi4, SearchPathValue, rdString, Sz("C:\\Old4;"));
    Plant(Delphi5, SearchPathValue, rdString, Sz("C:\\Old5;"));
    TForm1 form;
    SettleScans(form.Scanner);
    const std::string stale = "The lists have changed since the last scan, so the search list is out of date; "
                              "press Scan, check the preview, then ";

    form.D4.Click();
    EXPECT_EQ(FailureOf([&] { form.SetPath(); }), stale + "set the path; no search path was written");
    EXPECT_EQ(FailureOf([&] { form.Export(); }), stale + "export it; nothing was written");
    EXPECT_EQ(StoredText(delphi4, SearchPathValue), "C:\\Old4;");
    form.DoScan();
    SettleScans(form.Scanner);
    form.SetPath();
    EXPECT_EQ(StoredText(delphi4, SearchPathValue), "$(DELPHI)\\BIN;$(DELPHI)\\IMPORTS;$(DELPHI)\\LIB;C:\\Old4;C:\\Old5;");

    const struct {
        const char* What;
        TCheckBox& Box;
        bool Stale;
    } rows[] = {
        {"the option unticked", form.AddToFixed, true},
        {"a version ticked, no IDE entries taken over", form.D6, false},
        {"the option ticked", form.AddToFixed, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.What);
        form.DoScan();
        SettleScans(form.Scanner);
        row.Box.Click();
        EXPECT_EQ(FailureOf([&] { form.SetPath(); }) == stale + "set the path; no search path was written", row.Stale);
    }
}

}  // namespace
