#include "ide/IdeKeys.h"

#include <gtest/gtest.h>

namespace {

// Every version's keys, in the IDE's own settings and in a profile: the
// profile takes the product's place under the release's vendor, and the
// installation record stays the product's.
TEST(IdeKeysTest, EachVersionKeepsItsSettingsUnderItsVendorAndAProfileTakesTheProductsPlace)
{
    const struct {
        const char* Caption;
        const char* Own;
        const char* InProfile;
        const char* Machine;
    } rows[] = {
        {"Delphi 4", "\\Software\\Borland\\Delphi\\4.0", "\\Software\\Borland\\TeamA\\4.0", "\\Software\\Borland\\Delphi\\4.0"},
        {"Delphi 7", "\\Software\\Borland\\Delphi\\7.0", "\\Software\\Borland\\TeamA\\7.0", "\\Software\\Borland\\Delphi\\7.0"},
        {"C++Builder 6", "\\Software\\Borland\\C++Builder\\6.0", "\\Software\\Borland\\TeamA\\6.0",
         "\\Software\\Borland\\C++Builder\\6.0"},
        {"Delphi 2005", "\\Software\\Borland\\BDS\\3.0", "\\Software\\Borland\\TeamA\\3.0", "\\Software\\Borland\\BDS\\3.0"},
        {"Delphi 2006", "\\Software\\Borland\\BDS\\4.0", "\\Software\\Borland\\TeamA\\4.0", "\\Software\\Borland\\BDS\\4.0"},
        {"Delphi 2007", "\\Software\\Borland\\BDS\\5.0", "\\Software\\Borland\\TeamA\\5.0", "\\Software\\Borland\\BDS\\5.0"},
        {"Delphi 2009", "\\Software\\CodeGear\\BDS\\6.0", "\\Software\\CodeGear\\TeamA\\6.0",
         "\\Software\\CodeGear\\BDS\\6.0"},
        {"Delphi 2010", "\\Software\\CodeGear\\BDS\\7.0", "\\Software\\CodeGear\\TeamA\\7.0",
         "\\Software\\CodeGear\\BDS\\7.0"},
        {"Delphi XE", "\\Software\\Embarcadero\\BDS\\8.0", "\\Software\\Embarcadero\\TeamA\\8.0",
         "\\Software\\Embarcadero\\BDS\\8.0"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Caption);
        const TIdeVersion& version = *std::find_if(IdeVersions.begin(), IdeVersions.end(), [&](const TIdeVersion& v) {
            return std::string(v.Caption) == row.Caption;
        });
        SetIdeProfile("");
        EXPECT_EQ(UserKeyPath(version).Text(), row.Own);
        EXPECT_EQ(LibraryKeyPath(version).Text(), std::string(row.Own) + "\\Library");
        EXPECT_EQ(MachineKeyPath(version), row.Machine);
        SetIdeProfile("TeamA");
        EXPECT_EQ(UserKeyPath(version).Text(), row.InProfile);
        EXPECT_EQ(MachineKeyPath(version), row.Machine);
    }
    // In a profile the releases of one vendor and number share a key.
    TIdeSelection ticked{};
    ticked[0] = ticked[7] = true;  // Delphi 4 and Delphi 2006
    EXPECT_EQ(SharedKeyText(ticked), "Delphi 4 and Delphi 2006 keep their settings in one key in profile TeamA "
                                     "('\\Software\\Borland\\TeamA\\4.0'): tick one of them");
    ticked = {};
    ticked[8] = ticked[9] = ticked[11] = true;  // 2007, 2009, XE: three vendors
    EXPECT_EQ(SharedKeyText(ticked), "");
    SetIdeProfile("");
    ticked[0] = ticked[7] = true;
    EXPECT_EQ(SharedKeyText(ticked), "");
    // A product's own key name is no profile's, whichever vendor it is under.
    EXPECT_EQ(ProfileNameProblem("bds"), "'bds' is no profile name: \\Software\\Borland\\BDS holds the IDE's own "
                                         "settings, which it uses without -r (start Quillmere without -r for those)");
}

}  // namespace
