#include "searchlist/SearchPathBackups.h"

#include "platform/Registry.h"
#include "platform/tests/support/FailureMessage.h"
#include "platform/tests/support/RegistryTestBase.h"
#include "platform/tests/support/TestData.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

// The test registry names keys without the leading "\".
std::string KeyOf(const char* path) { return std::string(path).substr(1); }
std::string IdeKey(std::size_t v) { return KeyOf(IdeVersions[v].KeyPath); }
std::string BackupKey(std::size_t v) { return BackupKeyPath(IdeVersions[v]).substr(1); }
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
    WriteSearchPaths({false, true, false, false}, searchList);
    searchList.Add("C:\\Second");
    WriteSearchPaths({false, true, false, false}, searchList);
    // The same text again replaces nothing, so it keeps nothing.
    WriteSearchPaths({false, true, false, false}, searchList);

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
    WriteSearchPaths({true, false, false, false}, searchList);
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
    WriteSearchPaths({false, false, false, true}, searchList);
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
        WriteSearchPaths({false, true, false, false}, searchList);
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

    if (TestRegistry::FailWritesAfter(1)) {
        EXPECT_EQ(FailureMessage([&] { WriteSearchPaths({true, true, false, false}, searchList); }),
                  "Delphi 4's search path could not be kept as a backup (Failed to set data for 'Time0'); it was "
                  "not replaced");
        TestRegistry::FailWritesAfter(-1);
        EXPECT_EQ(StoredText(IdeKey(D4), SearchPathValue), "old4;");
        EXPECT_EQ(StoredText(IdeKey(D5), SearchPathValue), "old5;");
    }

    // A value that is not text is no search path: written over, with nothing kept.
    Plant(IdeKey(D7), SearchPathValue, rdBinary, "a;b");
    EXPECT_EQ(FailureMessage([&] { WriteSearchPaths({false, false, false, true}, searchList); }), "no error");
    EXPECT_EQ(StoredText(IdeKey(D7), SearchPathValue), "C:\\New;");
    EXPECT_FALSE(TestRegistry::KeyExists(BackupKey(D7)));

    TestRegistry::DeleteKey("Software\\Brenvik");
    Plant(BackupKey(D5), "Count", rdInteger, Dword(0));
    if (!TestRegistry::LockKey(BackupKey(D5), true))
        GTEST_SKIP() << "the registry here cannot refuse a key";
    EXPECT_EQ(FailureMessage([&] { WriteSearchPaths({true, true, false, false}, searchList); }),
              "Delphi 5's search path could not be kept as a backup (the key "
              "'\\Software\\Brenvik\\Quillmere\\Backups\\Delphi 5' cannot be opened for writing); it was not "
              "replaced");
    // The versions before it were written, each with its backup.
    EXPECT_EQ(StoredText(IdeKey(D4), SearchPathValue), "C:\\New;");
    EXPECT_EQ(StoredText(BackupKey(D4), "Path0"), "old4;");
    EXPECT_EQ(StoredText(IdeKey(D5), SearchPathValue), "old5;");
}

}  // namespace
