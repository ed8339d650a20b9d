/*
 * Checks how backed-up search paths are listed and how the chosen one is written back. A version's
 * backups are numbered values under its backup key, with Path0 the newest; ReadBackups loads them,
 * and BackupLine and BackupEntries turn each into what the chooser shows. RestoreSearchPath
 * returns the index of the version it wrote, or nothing. ScriptedDialogs plays the user: a test
 * sets ChooserAnswers before the call and looks in Choosers afterwards for what was shown.
 */
#include "searchlist/RestoreCommand.h"
#include "ide/Installations.h"

#include "platform/portable/ScriptedDialogs.h"
#include "platform/tests/support/FailureMessage.h"
#include "platform/tests/support/RegistryTestBase.h"
#include "platform/tests/support/TestData.h"

#include <gtest/gtest.h>

namespace {

using TEntries = std::vector<std::string>;
// The paths begin with a backslash, which the test registry's key names leave out.
std::string IdeKey(std::size_t v) { return LibraryKeyPath(IdeVersions[v]).Text().substr(1); }
std::string BackupKey(std::size_t v) { return BackupKeyPath(IdeVersions[v]).Text().substr(1); }
constexpr std::size_t D5 = 1, D7 = 3;

class RestoreCommandTest : public RegistryTestBase {
protected:
    void SetUp() override
    {
        RegistryTestBase::SetUp();
        // The dialog records outlive a test. Left uncleared, they would upset the checks that
        // exactly one chooser was shown.
        ScriptedDialogs::Shown().clear();
        ScriptedDialogs::Choosers().clear();
        ScriptedDialogs::ChooserAnswers().clear();
    }
    // Plants backup i of version v. Count becomes i + 1 on each call, so several backups of one
    // version must be planted in rising order, or Count would end too low.
    void PlantBackup(std::size_t v, int i, std::uint32_t type, const std::string& text, const std::string& time)
    {
        Plant(BackupKey(v), "Path" + std::to_string(i), type, Sz(text));
        Plant(BackupKey(v), "Time" + std::to_string(i), rdString, Sz(time));
        Plant(BackupKey(v), "Count", rdInteger, Dword(i + 1));
    }
};

TEST_F(RestoreCommandTest, LinesNameTheVersionTheTimeAndTheEntries)
{
    // An empty Time means that no Time0 is planted. The first row counts 4 entries because the
    // empty one between the semicolons is included. The REG_MULTI_SZ row has three strings of 5
    // characters, each with its zero, and a closing zero: 3 * 6 + 1 = 19 bytes.
    const struct {
        std::string Text;
        const char* Time;
        const char* Line;
        TEntries Entries;
        std::uint32_t Type = rdString;
    } rows[] = {
        {"$(DELPHI)\\Lib;C:\\A;;C:\\B;", "2026-12-16 10:22:05", "Delphi 7   2026-12-16 10:22:05   4 entries",
         {"$(DELPHI)\\Lib", "C:\\A", "", "C:\\B"}},
        {"C:\\Only", "2026-01-02 03:04:05", "Delphi 7   2026-01-02 03:04:05   1 entry", {"C:\\Only"}},
        {"", "2026-01-02 03:04:05", "Delphi 7   2026-01-02 03:04:05   0 entries", {}},
        {"x;", "", "Delphi 7   (time unknown)   1 entry", {"x"}},
        // Kept from values that were not text: their strings are shown, if any.
        {std::string("C:\\M1\0C:\\M2\0C:\\M3\0\0", 19), "2026-01-02 03:04:05",
         "Delphi 7   2026-01-02 03:04:05   not a search path (REG_MULTI_SZ)", {"C:\\M1", "C:\\M2", "C:\\M3"},
         rdMultiString},
        {Dword(3), "2026-01-02 03:04:05", "Delphi 7   2026-01-02 03:04:05   not a search path (REG_DWORD)",
         {}, rdInteger},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Line);
        // Clears the row before, whose Time0 or Type0 would otherwise still apply to this one.
        TestRegistry::DeleteKey("Software\\Brenvik");
        if (row.Type == rdString) {
            Plant(BackupKey(D7), "Path0", rdString, Sz(row.Text));
        } else {
            // A value that was not text is kept as raw bytes, with its original type number beside
            // it in Type0.
            Plant(BackupKey(D7), "Path0", rdBinary, row.Text);
            Plant(BackupKey(D7), "Type0", rdInteger, Dword(static_cast<std::int32_t>(row.Type)));
        }
        if (*row.Time != '\0')
            Plant(BackupKey(D7), "Time0", rdString, Sz(row.Time));
        // No Count was planted: Path0 alone is enough for a backup to be found.
        const std::vector<TSearchPathBackup> backups = ReadBackups(D7);
        ASSERT_EQ(backups.size(), 1u);
        EXPECT_EQ(BackupLine(backups[0]), row.Line);
        EXPECT_EQ(BackupEntries(backups[0]), row.Entries);
    }
}

TEST_F(RestoreCommandTest, ChosenBackupIsWrittenBackAfterTheValueItReplacesIsKept)
{
    Plant(IdeKey(D7), SearchPathValue, rdString, Sz("now;"));
    PlantBackup(D5, 0, rdString, "five;", "2026-12-15 08:00:00");
    PlantBackup(D7, 0, rdExpandString, "%X%;seven;", "2026-12-16 10:22:05");
    // Answer 0 restores the top line, which is Delphi 7's because its backup has the later time.
    ScriptedDialogs::ChooserAnswers() = {0};
    EXPECT_EQ(RestoreSearchPath(), std::optional<std::size_t>(D7));

    ASSERT_EQ(ScriptedDialogs::Choosers().size(), 1u);
    const ScriptedDialogs::TShownChooser& shown = ScriptedDialogs::Choosers()[0];
    EXPECT_EQ(ScriptedDialogs::Shown().at(0).Title, "Restore Search Path");
    EXPECT_EQ(shown.Lines, (TEntries{"Delphi 7   2026-12-16 10:22:05   2 entries",
                                     "Delphi 5   2026-12-15 08:00:00   1 entry"}));
    EXPECT_EQ(shown.Buttons, (TEntries{"Restore", "Cancel"}));
    EXPECT_EQ(shown.Details, (TEntries{"%X%", "seven"}));
    std::uint32_t type = 0;
    std::string data;
    ASSERT_TRUE(TestRegistry::Read(IdeKey(D7), SearchPathValue, type, data));
    // The type is restored along with the text: the value being replaced was a plain string.
    EXPECT_EQ(type, rdExpandString);
    EXPECT_EQ(data, Sz("%X%;seven;"));
    // The replaced value is the newest backup now, so the Restore can be undone.
    EXPECT_EQ(StoredText(BackupKey(D7), "Count"), "2");
    EXPECT_EQ(StoredText(BackupKey(D7), "Path0"), "now;");
    // The restored backup is not used up; it moves from 0 to 1 to make room for the replaced
    // value.
    EXPECT_EQ(StoredText(BackupKey(D7), "Path1"), "%X%;seven;");
    // Delphi 5's backup was listed too, but only the chosen version is written.
    EXPECT_EQ(StoredText(IdeKey(D5), SearchPathValue), "<none>");
}

// After the clock was set back, the newest backup has the earlier time: the
// top line is still the newest, and choosing it restores that path.
TEST_F(RestoreCommandTest, TheTopLineIsTheNewestBackupEvenWhenTheClockWentBack)
{
    Plant(IdeKey(D7), SearchPathValue, rdString, Sz("now;"));
    // Sorting by time alone would put backup 1, at 02:50, above backup 0, at 02:10. Within one
    // version the number decides.
    PlantBackup(D7, 0, rdString, "newest;", "2026-10-25 02:10:00");
    PlantBackup(D7, 1, rdString, "older;", "2026-10-25 02:50:00");
    ScriptedDialogs::ChooserAnswers() = {0};
    EXPECT_EQ(RestoreSearchPath(), std::optional<std::size_t>(D7));
    ASSERT_EQ(ScriptedDialogs::Choosers().size(), 1u);
    EXPECT_EQ(ScriptedDialogs::Choosers()[0].Lines, (TEntries{"Delphi 7   2026-10-25 02:10:00   1 entry",
                                                               "Delphi 7   2026-10-25 02:50:00   1 entry"}));
    EXPECT_EQ(StoredText(IdeKey(D7), SearchPathValue), "newest;");
}

TEST_F(RestoreCommandTest, CancelOrNoBackupsWritesNothing)
{
    // With no backups the chooser is still shown, with an explanation and only a Close button.
    EXPECT_EQ(RestoreSearchPath(), std::nullopt);
    ASSERT_EQ(ScriptedDialogs::Choosers().size(), 1u);
    EXPECT_TRUE(ScriptedDialogs::Choosers()[0].Lines.empty());
    EXPECT_EQ(ScriptedDialogs::Choosers()[0].Empty,
              "There are no backups yet. Set Path keeps one each time it replaces a search path.");
    EXPECT_EQ(ScriptedDialogs::Choosers()[0].Buttons, TEntries{"Close"});

    Plant(IdeKey(D5), SearchPathValue, rdString, Sz("now;"));
    PlantBackup(D5, 0, rdString, "five;", "2026-12-15 08:00:00");
    // Neither answer is the 0 that restores.
    for (int answer : {-1, 1}) {
        SCOPED_TRACE(answer);
        ScriptedDialogs::ChooserAnswers() = {answer};
        EXPECT_EQ(RestoreSearchPath(), std::nullopt);
        EXPECT_EQ(StoredText(IdeKey(D5), SearchPathValue), "now;");
        // A Count still at 1 shows that the current value is backed up only once a restore goes
        // ahead.
        EXPECT_EQ(StoredText(BackupKey(D5), "Count"), "1");
    }
}

TEST_F(RestoreCommandTest, AVersionWithoutItsKeyIsReportedAndNothingIsWritten)
{
    // Delphi 5 has a backup but no settings key, as when the IDE was removed after the backup was
    // made.
    PlantBackup(D5, 0, rdString, "five;", "2026-12-15 08:00:00");
    ScriptedDialogs::ChooserAnswers() = {0};
    EXPECT_EQ(FailureMessage([] { RestoreSearchPath(); }),
              "Delphi 5 is not installed for this user (no key "
              "'\\Software\\Borland\\Delphi\\5.0'); its search path was not set");
    EXPECT_FALSE(TestRegistry::KeyExists(IdeKey(D5)));
    // The missing key is noticed before anything is backed up, so the list of backups stays as it
    // was.
    EXPECT_EQ(StoredText(BackupKey(D5), "Count"), "1");
}

}  // namespace
