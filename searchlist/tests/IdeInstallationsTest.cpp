/*
 * Checks which versions count as installed, how a profile redirects a version's registry keys,
 * which version is ticked at the first start, and how a selection turns into text and back. The
 * registry tests plant keys through RegistryTestBase and then look at both the answers and the
 * keys, while the last two tests work on selections alone. A selection goes by position, so index
 * 3 is Delphi 7 in IdeVersions, in Versions() and in WriteSearchPath.
 */
#include "searchlist/IdeInstallations.h"

#include "platform/tests/support/RegistryTestBase.h"
#include "platform/tests/support/TestData.h"
#include "searchlist/SearchPathBackups.h"

#include <gtest/gtest.h>

namespace {

// Four booleans as the versions' table orders them: Delphi 4 to 7.
TIdeSelection Versions(bool d4, bool d5, bool d6, bool d7) { return {d4, d5, d6, d7}; }

class IdeInstallationsTest : public RegistryTestBase {};

TEST_F(IdeInstallationsTest, AVersionIsInstalledWhenItsSettingsKeyExistsAndNothingIsCreated)
{
    // Delphi 6's settings without a Library key, Delphi 7's Library key alone:
    // the IDE makes its settings key at its first start, before any library path.
    PlantKey("Software\\Borland\\Delphi\\6.0");
    // Creating a key creates its parents too, so 7.0 exists here and Delphi 7 counts.
    PlantKey("Software\\Borland\\Delphi\\7.0\\Library");
    // Another product's key and a key that only looks like a version's.
    PlantKey("Software\\Borland\\C++Builder\\5.0");
    PlantKey("Software\\Borland\\Delphi\\5.0x");
    // Delphi 5 stays out because 5.0x must not match 5.0 as a prefix.
    EXPECT_EQ(InstalledVersions(), Versions(false, false, true, true));
    // Looking must not create: a key made by the check would count as an installation the next
    // time.
    EXPECT_FALSE(TestRegistry::KeyExists("Software\\Borland\\Delphi\\4.0"));
}

TEST_F(IdeInstallationsTest, AKeyThatCannotBeOpenedStillCountsAsInstalled)
{
    PlantKey("Software\\Borland\\Delphi\\7.0");
    // With false the key refuses reading as well as writing.
    if (!TestRegistry::LockKey("Software\\Borland\\Delphi\\7.0", false))
        GTEST_SKIP() << "this system cannot lock a key";
    EXPECT_TRUE(IsInstalled(IdeVersions[3]));
}

// The IDE started with -rTeamA keeps its settings under Borland\TeamA: the
// profile's keys are read and written, its backups kept apart, and the
// installation record is the product's.
TEST_F(IdeInstallationsTest, AProfileMovesTheUsersKeysAndBackupsButNotTheInstallationRecord)
{
    // The profile is global state. The destructor resets it even when an exception ends the test
    // early; otherwise later tests would look under TeamA.
    struct TProfile {
        TProfile() { SetIdeProfile("TeamA"); }
        ~TProfile() { SetIdeProfile(""); }
    } profile;
    const TIdeVersion& d7 = IdeVersions[3];
    EXPECT_EQ(LibraryKeyPath(d7), "\\Software\\Borland\\TeamA\\7.0\\Library");
    EXPECT_EQ(MachineKeyPath(d7), "\\Software\\Borland\\Delphi\\7.0");
    EXPECT_EQ(BackupKeyPath(d7), "\\Software\\Brenvik\\Quillmere\\Backups\\Profiles\\TeamA\\Delphi 7");
    // Planted only under the product's own key, so Delphi 5 must not count while the profile is
    // set.
    PlantKey("Software\\Borland\\Delphi\\5.0");
    // Different texts in the two keys show which one was read, written and backed up.
    Plant("Software\\Borland\\Delphi\\7.0\\Library", "Search Path", rdString, Sz("C:\\Own;"));
    Plant("Software\\Borland\\TeamA\\7.0\\Library", "Search Path", rdString, Sz("C:\\Team;"));
    EXPECT_EQ(InstalledVersions(), Versions(false, false, false, true));
    WriteSearchPath(3, TRegistryText::FromString("C:\\New;"));
    EXPECT_EQ(StoredText("Software\\Borland\\TeamA\\7.0\\Library", "Search Path"), "C:\\New;");
    EXPECT_EQ(StoredText("Software\\Borland\\Delphi\\7.0\\Library", "Search Path"), "C:\\Own;");
    EXPECT_EQ(StoredText("Software\\Brenvik\\Quillmere\\Backups\\Profiles\\TeamA\\Delphi 7", "Path0"), "C:\\Team;");
    EXPECT_FALSE(TestRegistry::KeyExists("Software\\Brenvik\\Quillmere\\Backups\\Delphi 7"));
    // A backslash would split the name into two key levels. The name is refused before the current
    // profile changes.
    EXPECT_THROW(SetIdeProfile("Team\\A"), std::exception);
    EXPECT_EQ(IdeProfile(), "TeamA");
}

TEST(IdeInstallationsFirstStartTest, TicksDelphi5WhereInstalledElseTheNewestInstalled)
{
    // Delphi 5 wins even over newer versions. Without it the highest position wins: 4 and 6
    // installed ticks 6.
    const struct {
        TIdeSelection Installed, Ticked;
    } cases[] = {
        {Versions(true, true, true, true), Versions(false, true, false, false)},
        {Versions(false, false, false, true), Versions(false, false, false, true)},
        {Versions(true, false, true, false), Versions(false, false, true, false)},
        {Versions(true, false, false, false), Versions(true, false, false, false)},
        {Versions(false, false, false, false), Versions(false, false, false, false)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(VersionCaptions(c.Installed));
        EXPECT_EQ(FirstStartTicks(c.Installed), c.Ticked);
    }
}

TEST(IdeInstallationsNamesTest, VersionNamesReadBackAndAnythingElseReadsAsNothing)
{
    // The empty selection must read back as a selection with nothing in it, which differs from
    // text that cannot be read.
    for (const TIdeSelection& versions :
         {Versions(false, false, false, false), Versions(false, true, false, true), Versions(true, true, true, true)}) {
        SCOPED_TRACE(VersionNames(versions));
        EXPECT_EQ(ParseVersionNames(VersionNames(versions)), versions);
    }
    EXPECT_EQ(VersionNames(Versions(false, true, false, true)), "5,7");
    EXPECT_EQ(VersionCaptions(Versions(false, true, false, true)), "Delphi 5, Delphi 7");
    EXPECT_EQ(VersionCaptions({}), "none");
    // One bad item refuses the whole text: "5," starts with a valid name but ends in an empty one.
    for (const char* text : {"8", "5,", ",5", "5,,7", "5;7", " 5", "D5", "05"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ParseVersionNames(text));
    }
}

}  // namespace
