#include "ide/SearchPathBackups.h"
#include "searchlist/EntryVersions.h"
#include "searchlist/SetPath.h"
#include "ide/Installations.h"

#include "platform/Registry.h"
#include "platform/tests/support/FailureMessage.h"
#include "platform/tests/support/RegistryTestBase.h"
#include "platform/tests/support/TestData.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

// The test registry names keys without the leading "\".
std::string KeyOf(const char* path) { return std::string(path).substr(1); }
std::string IdeKey(std::size_t v) { return KeyOf(LibraryKeyPath(IdeVersions[v]).Text().c_str()); }
std::string BackupKey(std::size_t v) { return BackupKeyPath(IdeVersions[v]).Text().substr(1); }
constexpr std::size_t D4 = 0, D5 = 1, D7 = 3;

// A backup as the tests compare it: version, time, type and text.
struct TSeen {
    std::size_t Version;
    std::string Time;
    std::string Text;
    bool operator==(const TSeen&) const = default;
};

std::ostream& operator<<(std::ostream& out, const TSeen& seen)
{
    return out << IdeVersions[seen.Version].Caption << " " << seen.Time << " " << seen.Text;
}

std::vector<TSeen> Seen(const std::vector<TSearchPathBackup>& backups)
{
    std::vector<TSeen> seen;
    for (const TSearchPathBackup& backup : backups)
        seen.push_back({backup.Version, backup.Time, backup.Path.Text()});
    return seen;
}

class SearchPathBackupsTest : public RegistryTestBase {
protected:
    void PlantBackup(std::size_t v, int i, std::uint32_t type, const std::string& text, const std::string& time)
    {
        Plant(BackupKey(v), "Path" + std::to_string(i), type, Sz(text));
        Plant(BackupKey(v), "Time" + std::to_string(i), rdString, Sz(time));
    }
    static std::uint32_t StoredType(const std::string& key, const std::string& name)
    {
        std::uint32_t type = 0;
        std::string data;
        return TestRegistry::Read(key, name, type, data) ? type : rdNone;
    }
};

TEST_F(SearchPathBackupsTest, EachWriteKeepsTheValueItReplacesNewestFirstWithItsType)
{
    Plant(IdeKey(D5), SearchPathValue, rdExpandString, Sz("%ROOT%\\Lib;"));
    TListBox searchList;
    searchList.Add("C:\\First");
    WriteSearchPaths({false, true, false, false}, searchList, TEntryVersions());
    searchList.Add("C:\\Second");
    WriteSearchPaths({false, true, false, false}, searchList, TEntryVersions());
    // The same text again replaces nothing, so it keeps nothing.
    WriteSearchPaths({false, true, false, false}, searchList, TEntryVersions());

    EXPECT_EQ(StoredText(BackupKey(D5), "Count"), "2");
    EXPECT_EQ(StoredText(BackupKey(D5), "Path0"), "C:\\First;");
    EXPECT_EQ(StoredType(BackupKey(D5), "Path0"), rdString);
    EXPECT_EQ(StoredText(BackupKey(D5), "Path1"), "%ROOT%\\Lib;");
    EXPECT_EQ(StoredType(BackupKey(D5), "Path1"), rdExpandString);
    const std::regex localTime(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)");
    for (const char* time : {"Time0", "Time1"}) {
        EXPECT_EQ(StoredType(BackupKey(D5), time), rdString);
        EXPECT_TRUE(std::regex_match(StoredText(BackupKey(D5), time), localTime)) << StoredText(BackupKey(D5), time);
    }
    const std::vector<TSearchPathBackup> backups = ReadBackups(D5);
    ASSERT_EQ(backups.size(), 2u);
    EXPECT_EQ(backups[1].Path.Text(), "%ROOT%\\Lib;");
    // A version whose value was missing had nothing to keep.
    PlantKey(IdeKey(D4));
    WriteSearchPaths({true, false, false, false}, searchList, TEntryVersions());
    EXPECT_FALSE(TestRegistry::KeyExists(BackupKey(D4)));
}

TEST_F(SearchPathBackupsTest, OnlyTheNewestTwentyAreKept)
{
    for (int i = 0; i < MaxBackups; ++i)
        PlantBackup(D7, i, rdString, "old" + std::to_string(i) + ";", "2026-01-01 00:00:" + std::to_string(10 + i));
    Plant(BackupKey(D7), "Count", rdInteger, Dword(MaxBackups));
    Plant(IdeKey(D7), SearchPathValue, rdString, Sz("current;"));
    TListBox searchList;
    searchList.Add("C:\\New");
    WriteSearchPaths({false, false, false, true}, searchList, TEntryVersions());
    EXPECT_EQ(StoredText(BackupKey(D7), "Count"), "20");
    EXPECT_EQ(StoredText(BackupKey(D7), "Path0"), "current;");
    EXPECT_EQ(StoredText(BackupKey(D7), "Path1"), "old0;");
    EXPECT_EQ(StoredText(BackupKey(D7), "Time1"), "2026-01-01 00:00:10");
    EXPECT_EQ(StoredText(BackupKey(D7), "Path19"), "old18;");
    EXPECT_EQ(StoredText(BackupKey(D7), "Path20"), "<none>");
    EXPECT_EQ(ReadBackups(D7).size(), 20u);
}

// Damage leaves out what cannot be read and nothing else.
TEST_F(SearchPathBackupsTest, DamagedBackupsAreReadAsFarAsTheyCanBe)
{
    struct TRow {
        const char* Name;
        std::uint32_t CountType;  // rdNone: no Count
        std::int32_t Count;
        std::vector<std::string> Seen;  // the texts read, newest first
    };
    const TRow rows[] = {
        {"sound count", rdInteger, 4, {"p0;", "p3;"}},
        {"count below the places", rdInteger, 1, {"p0;"}},
        {"count of another type", rdString, 0, {"p0;", "p3;", "p5;"}},
        {"negative count", rdInteger, -1, {"p0;", "p3;", "p5;"}},
        {"count far too big", rdInteger, 2147483647, {"p0;", "p3;", "p5;"}},
        {"no count", rdNone, 0, {"p0;", "p3;", "p5;"}},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        TestRegistry::DeleteKey("Software\\Brenvik");
        PlantBackup(D5, 0, rdString, "p0;", "2026-02-02 10:00:00");
        // Place 1 is missing; place 2's path is not text; place 3 has no time.
        Plant(BackupKey(D5), "Time1", rdString, Sz("2026-02-01 10:00:00"));
        Plant(BackupKey(D5), "Path2", rdBinary, "p2;");
        Plant(BackupKey(D5), "Path3", rdString, Sz("p3;"));
        Plant(BackupKey(D5), "Time3", rdInteger, Dword(7));
        PlantBackup(D5, 5, rdString, "p5;", "2026-01-01 10:00:00");
        if (row.CountType == rdInteger)
            Plant(BackupKey(D5), "Count", rdInteger, Dword(row.Count));
        else if (row.CountType == rdString)
            Plant(BackupKey(D5), "Count", rdString, Sz("4"));
        std::vector<std::string> texts;
        for (const TSearchPathBackup& backup : ReadBackups(D5))
            texts.push_back(backup.Path.Text());
        EXPECT_EQ(texts, row.Seen);
        if (texts.size() > 1) {
            EXPECT_EQ(ReadBackups(D5)[1].Time, "");
        }
        // Keeping one more keeps every readable one.
        Plant(IdeKey(D5), SearchPathValue, rdString, Sz("now;"));
        TListBox searchList;
        searchList.Add("C:\\New");
        WriteSearchPaths({false, true, false, false}, searchList, TEntryVersions());
        texts.insert(texts.begin(), "now;");
        std::vector<std::string> after;
        for (const TSearchPathBackup& backup : ReadBackups(D5))
            after.push_back(backup.Path.Text());
        EXPECT_EQ(after, texts);
    }
}

TEST_F(SearchPathBackupsTest, AllVersionsAreListedNewestFirst)
{
    PlantBackup(D4, 0, rdString, "d4 new;", "2026-03-01 09:00:00");
    PlantBackup(D4, 1, rdString, "d4 old;", "2025-12-31 23:59:59");
    Plant(BackupKey(D4), "Count", rdInteger, Dword(2));
    PlantBackup(D7, 0, rdExpandString, "d7;", "2026-03-01 09:00:00");
    PlantBackup(D5, 0, rdString, "d5;", "2026-02-15 12:00:00");
    EXPECT_EQ(Seen(ReadAllBackups()), (std::vector<TSeen>{{D4, "2026-03-01 09:00:00", "d4 new;"},
                                                           {D7, "2026-03-01 09:00:00", "d7;"},
                                                           {D5, "2026-02-15 12:00:00", "d5;"},
                                                           {D4, "2025-12-31 23:59:59", "d4 old;"}}));
    TestRegistry::DeleteKey("Software\\Brenvik");
    EXPECT_TRUE(ReadAllBackups().empty());
}

// A value is never replaced without its backup.
TEST_F(SearchPathBackupsTest, AVersionWhoseBackupCannotBeKeptIsNotWritten)
{
    Plant(IdeKey(D4), SearchPathValue, rdString, Sz("old4;"));
    Plant(IdeKey(D5), SearchPathValue, rdString, Sz("old5;"));
    TListBox searchList;
    searchList.Add("C:\\New");

    // The message of the one version that failed.
    const auto failure = [&](const TIdeSelection& ticked) {
        const TWriteOutcome outcome = WriteSearchPaths(ticked, searchList, TEntryVersions());
        return outcome.Failed.size() == 1 ? outcome.Failed[0].second : "no single failure";
    };
    if (TestRegistry::FailWritesAfter(1)) {
        EXPECT_EQ(failure({true, false, false, false}),
                  "Delphi 4's search path could not be kept as a backup (Failed to set data for 'Time0'); it was "
                  "not replaced");
        TestRegistry::FailWritesAfter(-1);
        EXPECT_EQ(StoredText(IdeKey(D4), SearchPathValue), "old4;");
        EXPECT_EQ(StoredText(IdeKey(D5), SearchPathValue), "old5;");
    }

    TestRegistry::DeleteKey("Software\\Brenvik");
    Plant(BackupKey(D5), "Count", rdInteger, Dword(0));
    if (!TestRegistry::LockKey(BackupKey(D5), true))
        GTEST_SKIP() << "the registry here cannot refuse a key";
    EXPECT_EQ(failure({true, true, false, false}),
              "Delphi 5's search path could not be kept as a backup (the key "
              "'\\Software\\Brenvik\\Quillmere\\Backups\\Delphi 5' cannot be opened for writing); it was not "
              "replaced");
    // The other versions were written, each with its backup.
    EXPECT_EQ(StoredText(IdeKey(D4), SearchPathValue), "C:\\New;");
    EXPECT_EQ(StoredText(BackupKey(D4), "Path0"), "old4;");
    EXPECT_EQ(StoredText(IdeKey(D5), SearchPathValue), "old5;");
}

// A value that is no search path may still be the user's only copy: it is
// kept with its type and bytes, and putting the backup back restores it.
TEST_F(SearchPathBackupsTest, AValueThatIsNotTextIsKeptExactlyAndComesBack)
{
    const struct {
        std::uint32_t Type;
        std::string Data;
    } rows[] = {
        {rdMultiString, std::string("C:\\M1\0C:\\M2\0\0", 13)},
        {rdInteger, Dword(7)},
        {rdBinary, std::string("a;\0b", 4)},
        {rdBinary, ""},
    };
    TListBox searchList;
    searchList.Add("C:\\New");
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Type);
        TestRegistry::DeleteKey("Software\\Brenvik");
        Plant(IdeKey(D7), SearchPathValue, row.Type, row.Data);
        EXPECT_EQ(FailureMessage([&] { WriteSearchPaths({false, false, false, true}, searchList, TEntryVersions()); }), "no error");
        EXPECT_EQ(StoredText(IdeKey(D7), SearchPathValue), "C:\\New;");
        // Earlier versions of the program pass over a backup that is not text.
        EXPECT_EQ(StoredType(BackupKey(D7), "Path0"), rdBinary);

        const std::vector<TSearchPathBackup> backups = ReadBackups(D7);
        ASSERT_EQ(backups.size(), 1u);
        EXPECT_EQ(backups[0].Path.Type(), row.Type);
        WriteSearchPath(D7, backups[0].Path);
        std::uint32_t type = 0;
        std::string data;
        ASSERT_TRUE(TestRegistry::Read(IdeKey(D7), SearchPathValue, type, data));
        EXPECT_EQ(type, row.Type);
        EXPECT_EQ(data, row.Data);
        // The text it replaced is kept in its turn, before it.
        EXPECT_EQ(Seen(ReadBackups(D7)).at(0).Text, "C:\\New;");
        EXPECT_EQ(ReadBackups(D7).at(1).Path.Type(), row.Type);
    }
}

// Both lists hold the same backups in the same order, each path stored the
// same (type and data) and with the same time.
testing::AssertionResult SameBackups(const std::vector<TSearchPathBackup>& actual,
                                     const std::vector<TSearchPathBackup>& expected)
{
    bool same = actual.size() == expected.size();
    for (std::size_t i = 0; same && i < actual.size(); ++i)
        same = actual[i].Version == expected[i].Version && actual[i].Time == expected[i].Time &&
               actual[i].Path.SameStored(expected[i].Path);
    if (same)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << testing::PrintToString(Seen(actual)) << "\n  expected "
                                       << testing::PrintToString(Seen(expected));
}

// The backups after keeping one more.
std::vector<TSearchPathBackup> WithNewest(std::vector<TSearchPathBackup> backups, const TSearchPathBackup& newest)
{
    backups.insert(backups.begin(), newest);
    if (backups.size() > MaxBackups)
        backups.erase(backups.begin() + MaxBackups, backups.end());
    return backups;
}

// The time a test gives its i-th backup, later ones first.
std::string TimeOf(int i) { return "2026-04-" + std::to_string(30 - i) + " 12:00:00"; }

// A keep writes many values; whichever of them fails, each backup there was
// is still read, in its place and with its own time, and the next keep goes
// on from there.
TEST_F(SearchPathBackupsTest, EveryBackupOutlivesAKeepThatFailsAtAnyWrite)
{
    struct TPlace {
        int At;
        std::uint32_t PathType;  // rdNone: no path; rdBinary: one that is no text
        std::string Text;
        std::uint32_t TimeType;  // rdNone: no time; rdInteger: one that cannot be read
        std::string Time;
    };
    struct TRow {
        const char* Name;
        std::int32_t Count;  // -1: none
        std::vector<TPlace> Places;
        std::size_t Read;  // how many backups the places hold
    };
    std::vector<TPlace> full;
    for (int i = 0; i < MaxBackups; ++i)
        full.push_back({i, i % 2 ? rdExpandString : rdString, "old" + std::to_string(i) + ";", rdString, TimeOf(i)});
    const TRow rows[] = {
        {"a few", 3,
         {{0, rdString, "c;", rdString, TimeOf(0)},
          {1, rdExpandString, "%B%;", rdString, TimeOf(1)},
          {2, rdString, "a;", rdString, TimeOf(2)}},
         3},
        {"a full set", MaxBackups, full, MaxBackups},
        {"gaps, no count, a time that cannot be read", -1,
         {{0, rdString, "p0;", rdString, TimeOf(0)},
          {1, rdNone, "", rdString, TimeOf(1)},
          {2, rdBinary, "p2;", rdString, TimeOf(2)},
          {3, rdExpandString, "p3;", rdInteger, ""},
          {5, rdString, "p5;", rdString, TimeOf(5)}},
         3},
        {"the newest beyond place 0", 6,
         {{1, rdString, "q1;", rdString, TimeOf(1)},
          {2, rdString, "q2;", rdString, TimeOf(2)},
          {4, rdExpandString, "q4;", rdNone, ""}},
         3},
    };
    const TSearchPathBackup kept{D5, "2026-05-01 08:00:00", TRegistryText::FromString("kept;")};
    const TSearchPathBackup next{D5, "2026-05-01 09:00:00", TRegistryText::FromString("next;")};
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        bool failed = true;
        for (int n = 0; failed; ++n) {
            SCOPED_TRACE("writes that succeed: " + std::to_string(n));
            ASSERT_LT(n, 200) << "the keep never succeeded";
            TestRegistry::DeleteKey("Software\\Brenvik");
            for (const TPlace& place : row.Places) {
                if (place.PathType != rdNone)
                    Plant(BackupKey(D5), "Path" + std::to_string(place.At), place.PathType,
                          place.PathType == rdBinary ? place.Text : Sz(place.Text));
                if (place.TimeType != rdNone)
                    Plant(BackupKey(D5), "Time" + std::to_string(place.At), place.TimeType,
                          place.TimeType == rdInteger ? Dword(7) : Sz(place.Time));
            }
            if (row.Count >= 0)
                Plant(BackupKey(D5), "Count", rdInteger, Dword(row.Count));
            const std::vector<TSearchPathBackup> before = ReadBackups(D5);
            ASSERT_EQ(before.size(), row.Read);

            if (!TestRegistry::FailWritesAfter(n))
                GTEST_SKIP() << "the registry here cannot be made to fail writes";
            failed = FailureMessage([&] { KeepBackup(D5, kept.Path, kept.Time); }) != "no error";
            TestRegistry::FailWritesAfter(-1);
            const std::vector<TSearchPathBackup> after = ReadBackups(D5);
            std::vector<TSearchPathBackup> expected = before;
            if (!failed) {
                expected = WithNewest(before, kept);
            } else if (before.size() == MaxBackups && !after.empty() && SameBackups({after.front()}, {kept})) {
                // The new one shows before the end only when the last write
                // is the one that drops the oldest.
                expected.insert(expected.begin(), kept);
            }
            EXPECT_TRUE(SameBackups(after, expected));

            // What a failed keep leaves is as sound to keep on from.
            EXPECT_EQ(FailureMessage([&] { KeepBackup(D5, next.Path, next.Time); }), "no error");
            expected = WithNewest(expected, next);
            EXPECT_TRUE(SameBackups(ReadBackups(D5), expected));
            EXPECT_EQ(StoredText(BackupKey(D5), "Count"), std::to_string(expected.size()));
        }
    }
}

// A clock set back (or a fall-back hour repeated) gives a version's newer
// backup an earlier time: its own order stands, only versions are merged.
TEST_F(SearchPathBackupsTest, EachVersionKeepsItsOwnOrderWhenItsTimesRunBackwards)
{
    PlantBackup(D4, 0, rdString, "d4 newest;", "2026-10-25 02:10:00");
    PlantBackup(D4, 1, rdString, "d4 older;", "2026-10-25 02:50:00");
    Plant(BackupKey(D4), "Path2", rdString, Sz("d4 oldest, time unknown;"));
    Plant(BackupKey(D4), "Count", rdInteger, Dword(3));
    PlantBackup(D5, 0, rdString, "d5;", "2026-10-25 02:30:00");
    Plant(BackupKey(D5), "Path1", rdString, Sz("d5, time unknown;"));
    PlantBackup(D7, 0, rdString, "d7;", "2026-10-25 02:10:00");
    EXPECT_EQ(Seen(ReadAllBackups()), (std::vector<TSeen>{{D5, "2026-10-25 02:30:00", "d5;"},
                                                           {D4, "2026-10-25 02:10:00", "d4 newest;"},
                                                           {D4, "2026-10-25 02:50:00", "d4 older;"},
                                                           {D7, "2026-10-25 02:10:00", "d7;"},
                                                           {D4, "", "d4 oldest, time unknown;"},
                                                           {D5, "", "d5, time unknown;"}}));
}

}  // namespace
