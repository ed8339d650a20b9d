#pragma once

#include "e2e/Driver.h"
#include "platform/tests/support/TestRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// What every end-to-end scenario shares: the names it looks for, and a
// registry without the product's settings and the IDE's keys before and
// after each scenario.
namespace AppFixture {

using TEntries = std::vector<std::string>;

inline const std::string SettingsKey = "Software\\Brenvik\\Quillmere";
inline const TEntries BuiltIn = {"$(DELPHI)\\BIN", "$(DELPHI)\\IMPORTS", "$(DELPHI)\\LIB"};
inline constexpr const char* Preview = "Delphi Library Search List Preview";
inline constexpr const char* RestartNotice = "You need to restart Delphi for these changes to take effect.";

inline std::string IdeKey(const char* version)
{
    return std::string("Software\\Borland\\Delphi\\") + version + "\\Library";
}

class TAppTest : public testing::Test {
protected:
    void SetUp() override
    {
        TestRegistry::DeleteKey("Software\\Brenvik");
        for (const char* vendor : {"Software\\Borland", "Software\\CodeGear", "Software\\Embarcadero"})
            TestRegistry::DeleteKey(vendor);
    }
    void TearDown() override { SetUp(); }

    // Presses "Close" and waits for the program to end well.
    static void CloseAndWait(Driver::TApp& app)
    {
        Driver::Click(Driver::FindButton(Driver::FindGroup(app.Window(), Preview), "Close"));
        EXPECT_EQ(app.WaitForExit(), 0);
    }

    // Presses "Set Path" and answers the box that follows; its text.
    static std::string SetPath(const Driver::TApp& app)
    {
        Driver::Click(Driver::FindButton(Driver::FindGroup(app.Window(), Preview), "Set Path"));
        const Driver::TBox box = Driver::WaitForBox(app);
        Driver::Acknowledge(box);
        return box.Text;
    }
};

}  // namespace AppFixture
