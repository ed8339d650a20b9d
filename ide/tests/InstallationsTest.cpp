#include "ide/Installations.h"

#include "platform/tests/support/RegistryTestBase.h"
#include "platform/tests/support/TestData.h"
#include "ide/SearchPathBackups.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

namespace {

// The versions with these captions.
TIdeSelection Versions(std::initializer_list<std::string_view> captions)
{
    TIdeSelection versions{};
    for (std::size_t v = 0; v < IdeVersions.size(); ++v)
        versions[v] = std::find(captions.begin(), captions.end(), IdeVersions[v].Caption) != captions.end();
    return versions;
}
const TIdeSelection Every = Versions({"Delphi 4", "Delphi 5", "Delphi 6", "Delphi 7", "C++Builder 5", "C++Builder 6"});

class InstallationsTest : public RegistryTestBase {};

TEST_F(InstallationsTest, AVersionIsInstalledWhenItsSettingsKeyExistsAndNothingIsCreated)
{
    // Delphi 6's settings without a Library key, Delphi 7's Library key alone:
    // the IDE makes its settings key at its first start, before any library path.
    PlantKey("Software\\Borland\\Delphi\\6.0");
    PlantKey("Software\\Borland\\Delphi\\7.0\\Library");
    // C++Builder's keys are its own; a key that only looks like a version's.
    PlantKey("Software\\Borland\\C++Builder\\6.0\\Library");
    PlantKey("Software\\Borland\\C++Builder\\4.0");
    PlantKey("Software\\Borland\\Delphi\\5.0x");
    EXPECT_EQ(InstalledVersions(), Versions({"Delphi 6", "Delphi 7", "C++Builder 6"}));
    EXPECT_FALSE(TestRegistry::KeyExists("Software\\Borland\\Delphi\\4.0"));
    EXPECT_FALSE(TestRegistry::KeyExists("Software\\Borland\\C++Builder\\5.0"));
}

TEST_F(InstallationsTest, AKeyThatCannotBeOpenedStillCountsAsInstalled)
{
    PlantKey("Software\\Borland\\Delphi\\7.0");
    if (!TestRegistry::LockKey("Software\\Borland\\Delphi\\7.0", false))
        GTEST_SKIP() << "this system cannot lock a key";
    EXPECT_TRUE(IsInstalled(IdeVersions[3]));
}

// The IDE started with -rTeamA keeps its settings under Borland\TeamA: the
// profile's keys are read and written, its backups kept apart, and the
// installation record is the product's.
TEST_F(InstallationsTest, AProfileMovesTheUsersKeysAndBackupsButNotTheInstallationRecord)
{
    struct TProfile {
        TProfile()
        {
            SetIdeProfile("TeamA");
            TestRegistry::PlantMachineText("Software\\Borland\\Delphi\\6.0", "RootDir", "C:\\D6");
            TestRegistry::PlantMachineText("Software\\Borland\\Delphi\\7.0", "App", "C:\\D7\\Bin\\delphi32.exe");
        }
        ~TProfile()
        {
            SetIdeProfile("");
            TestRegistry::PlantMachineText("Software\\Borland\\Delphi\\6.0", "RootDir", "");
            TestRegistry::PlantMachineText("Software\\Borland\\Delphi\\7.0", "App", "");
        }
    } profile;
    const TIdeVersion& d7 = IdeVersions[3];
    EXPECT_EQ(LibraryKeyPath(d7), "\\Software\\Borland\\TeamA\\7.0\\Library");
    EXPECT_EQ(MachineKeyPath(d7), "\\Software\\Borland\\Delphi\\7.0");
    EXPECT_EQ(BackupKeyPath(d7), "\\Software\\Brenvik\\Quillmere\\Backups\\Profiles\\TeamA\\Delphi 7");
    PlantKey("Software\\Borland\\Delphi\\5.0");
    Plant("Software\\Borland\\Delphi\\7.0\\Library", "Search Path", rdString, Sz("C:\\Own;"));
    Plant("Software\\Borland\\TeamA\\7.0\\Library", "Search Path", rdString, Sz("C:\\Team;"));
    // Delphi 6 and C++Builder 6 share TeamA\6.0: the one installed on this machine has it.
    PlantKey("Software\\Borland\\TeamA\\6.0");
    EXPECT_EQ(InstalledVersions(), Versions({"Delphi 6", "Delphi 7"}));
    EXPECT_EQ(NotInstalledText(IdeVersions[5]),
              "C++Builder 6 is not installed on this machine (no RootDir or App under "
              "'\\Software\\Borland\\C++Builder\\6.0'), and the key '\\Software\\Borland\\TeamA\\6.0' is another IDE's");
    WriteSearchPath(3, TRegistryText::FromString("C:\\New;"));
    EXPECT_EQ(StoredText("Software\\Borland\\TeamA\\7.0\\Library", "Search Path"), "C:\\New;");
    EXPECT_EQ(StoredText("Software\\Borland\\Delphi\\7.0\\Library", "Search Path"), "C:\\Own;");
    EXPECT_EQ(StoredText("Software\\Brenvik\\Quillmere\\Backups\\Profiles\\TeamA\\Delphi 7", "Path0"), "C:\\Team;");
    EXPECT_FALSE(TestRegistry::KeyExists("Software\\Brenvik\\Quillmere\\Backups\\Delphi 7"));
    EXPECT_THROW(SetIdeProfile("Team\\A"), std::exception);
    EXPECT_EQ(IdeProfile(), "TeamA");
}

// Each later release under its own vendor's key; in a profile, where its
// installation record names its folder or its program, whose program is then
// bds.exe in the folder's Bin.
TEST_F(InstallationsTest, TheLaterReleasesAreInstalledUnderTheirVendorsKeys)
{
    PlantKey("Software\\Borland\\BDS\\5.0");
    PlantKey("Software\\Embarcadero\\BDS\\8.0\\Library");
    PlantKey("Software\\CodeGear\\BDS\\8.0");  // XE's number, another vendor's
    PlantKey("Software\\CodeGear\\TeamA\\6.0");
    EXPECT_EQ(InstalledVersions(), Versions({"Delphi 2007", "Delphi XE"}));
    const std::size_t d2009 = 9;
    SetIdeProfile("TeamA");
    EXPECT_EQ(InstalledVersions(), Versions({}));
    EXPECT_EQ(NotInstalledText(IdeVersions[d2009]),
              "Delphi 2009 is not installed on this machine (no RootDir or App under '\\Software\\CodeGear\\BDS\\6.0'), "
              "and the key '\\Software\\CodeGear\\TeamA\\6.0' is another IDE's");
    TestRegistry::PlantMachineText("Software\\CodeGear\\BDS\\6.0", "RootDir", "C:\\RAD\\6.0\\");
    EXPECT_EQ(InstalledVersions(), Versions({"Delphi 2009"}));
    EXPECT_EQ(InstalledApp(IdeVersions[d2009]), "C:\\RAD\\6.0\\Bin\\bds.exe");
    TestRegistry::PlantMachineText("Software\\CodeGear\\BDS\\6.0", "App", "D:\\Bds\\bin\\bds.exe");
    EXPECT_EQ(InstalledApp(IdeVersions[d2009]), "D:\\Bds\\bin\\bds.exe");
    for (const char* name : {"RootDir", "App"})
        TestRegistry::PlantMachineText("Software\\CodeGear\\BDS\\6.0", name, "");
    SetIdeProfile("");
}

TEST(InstallationsFirstStartTest, TicksDelphi5WhereInstalledElseTheNewestDelphiUpTo7ElseTheNewestInstalled)
{
    const struct {
        TIdeSelection Installed, Ticked;
    } cases[] = {
        {Every, Versions({"Delphi 5"})},
        {Versions({"Delphi 7"}), Versions({"Delphi 7"})},
        {Versions({"Delphi 4", "Delphi 6"}), Versions({"Delphi 6"})},
        {Versions({"Delphi 4"}), Versions({"Delphi 4"})},
        {Versions({"Delphi 6", "C++Builder 5", "C++Builder 6"}), Versions({"Delphi 6"})},
        {Versions({"C++Builder 5", "C++Builder 6"}), Versions({"C++Builder 6"})},
        {Versions({"C++Builder 5"}), Versions({"C++Builder 5"})},
        // The later releases come after every Delphi up to 7, then newest first.
        {Versions({"Delphi 7", "Delphi 2007", "Delphi XE"}), Versions({"Delphi 7"})},
        {Versions({"C++Builder 6", "Delphi 2007", "Delphi 2009"}), Versions({"Delphi 2009"})},
        {Versions({"Delphi 2005"}), Versions({"Delphi 2005"})},
        {Versions({}), Versions({})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(VersionCaptions(c.Installed));
        EXPECT_EQ(FirstStartTicks(c.Installed), c.Ticked);
    }
}

TEST(VersionNamesTest, VersionNamesReadBackAndAnythingElseReadsAsNothing)
{
    for (const TIdeSelection& versions :
         {Versions({}), Versions({"Delphi 5", "Delphi 7"}), Versions({"C++Builder 6"}), Every}) {
        SCOPED_TRACE(VersionNames(versions));
        EXPECT_EQ(ParseVersionNames(VersionNames(versions)), versions);
    }
    EXPECT_EQ(VersionNames(Versions({"Delphi 5", "Delphi 7", "C++Builder 6"})), "5,7,cb6");
    EXPECT_EQ(ParseVersionNames("CB5,7"), Versions({"Delphi 7", "C++Builder 5"}));
    EXPECT_EQ(VersionCaptions(Versions({"Delphi 5", "Delphi 7", "C++Builder 6"})), "Delphi 5, Delphi 7, C++Builder 6");
    EXPECT_EQ(VersionCaptions({}), "none");
    // As a hand edits them: blanks around a name and empty items are nothing.
    const TIdeSelection five = Versions({"Delphi 5"});
    const TIdeSelection fiveAndSeven = Versions({"Delphi 5", "Delphi 7"});
    const struct {
        const char* Text;
        TIdeSelection Versions;
    } edited[] = {{"5,", five}, {",5", five}, {" 5", five}, {"5,,7", fiveAndSeven}, {"5 , 7", fiveAndSeven},
                  {"\t7,5 ", fiveAndSeven}, {"5, ,7", fiveAndSeven}, {" 5 ,7", fiveAndSeven}};
    for (const auto& row : edited) {
        SCOPED_TRACE(row.Text);
        EXPECT_EQ(ParseVersionNames(row.Text), row.Versions);
    }
    EXPECT_EQ(ParseVersionNames(" , "), Versions({}));
    EXPECT_EQ(VersionNames(Versions({"Delphi 7", "Delphi 2007", "Delphi XE"})), "7,2007,xe");
    EXPECT_EQ(ParseVersionNames("XE,2009"), Versions({"Delphi 2009", "Delphi XE"}));
    for (const char* text : {"8", "5;7", "D5", "05", "cb", "cb7", "bcb6", "c6", "5 7", "2008", "xe2", "d2007"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ParseVersionNames(text));
    }
}

}  // namespace
