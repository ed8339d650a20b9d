/*
 * Checks how search path text is split into entries, read from a version's registry value and
 * written back from the search list. The tests plant values under each version's library key, call
 * the store, and compare the raw data through StoredText. Writing goes through the ticked versions
 * in table order and ends at the first that fails: versions before it keep their new path, and
 * those from it on keep the old one. Nothing is rolled back.
 */
#include "searchlist/IdePathStore.h"

#include "platform/Exception.h"
#include "platform/Registry.h"
#include "platform/tests/support/FailureMessage.h"
#include "platform/tests/support/RegistryTestBase.h"

#include <gtest/gtest.h>

namespace {

using TEntries = std::vector<std::string>;

// The keys as the test registry names them: no leading "\".
std::string KeyOf(const TIdeVersion& version) { return std::string(version.KeyPath).substr(1); }
const TIdeVersion& D4 = IdeVersions[0];
const TIdeVersion& D5 = IdeVersions[1];
const TIdeVersion& D6 = IdeVersions[2];
const TIdeVersion& D7 = IdeVersions[3];

// A semicolon ends an entry, so a final one adds no empty entry, and a last entry without one
// still counts. Thus ";" is one empty entry, ";a" is an empty one and then "a". Blanks around an
// entry are kept.
TEST(IdePathStoreTest, SplitsAtEverySemicolon)
{
    const struct {
        std::string Text;
        TEntries Entries;
    } cases[] = {
        {"", {}},
        {";", {""}},
        {"a;b;", {"a", "b"}},
        {"a;b", {"a", "b"}},
        {"a;;b;", {"a", "", "b"}},
        {";a", {"", "a"}},
        {" $(DELPHI)\\Lib ;C:\\x;", {" $(DELPHI)\\Lib ", "C:\\x"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(SplitSearchPath(c.Text), c.Entries);
    }
}

class IdePathStoreRegistryTest : public RegistryTestBase {
protected:
    static std::string StoredText(const TIdeVersion& version)
    {
        std::uint32_t type = 0;
        std::string data;
        if (!TestRegistry::Read(KeyOf(version), SearchPathValue, type, data))
            return "<none>";
        EXPECT_EQ(type, rdString);
        EXPECT_TRUE(!data.empty() && data.back() == '\0');
        return data.substr(0, data.size() - 1);
    }
};

TEST_F(IdePathStoreRegistryTest, ReadsTheStoredEntries)
{
    Plant(KeyOf(D4), SearchPathValue, rdString, std::string("$(DELPHI)\\Lib;C:\\A;;C:\\B;\0", 25));
    Plant(KeyOf(D5), SearchPathValue, rdExpandString, std::string("%X%;y\0", 6));
    Plant(KeyOf(D6), SearchPathValue, rdString, "");
    // The empty entry between two semicolons survives, "%X%" comes back unexpanded, and a value of
    // no bytes at all is an empty path.
    EXPECT_EQ(ReadSearchPath(D4), (TEntries{"$(DELPHI)\\Lib", "C:\\A", "", "C:\\B"}));
    EXPECT_EQ(ReadSearchPath(D5), (TEntries{"%X%", "y"}));
    EXPECT_EQ(ReadSearchPath(D6), TEntries{});

    // The bytes would split well as text; it is the value's type that makes the read fail.
    Plant(KeyOf(D6), SearchPathValue, rdBinary, "a;b");
    EXPECT_EQ(FailureMessage([] { ReadSearchPath(D6); }), "Invalid data type for 'Search Path'");
}

TEST_F(IdePathStoreRegistryTest, MissingKeyOrValueReadsAsNoEntries)
{
    // Delphi 5 has the key without the value, Delphi 4 not even the key.
    PlantKey(KeyOf(D5));
    EXPECT_EQ(ReadSearchPath(D4), TEntries{});
    EXPECT_EQ(ReadSearchPath(D5), TEntries{});
    // Reading must not create the key it failed to find.
    EXPECT_FALSE(TestRegistry::KeyExists(KeyOf(D4)));
}

TEST_F(IdePathStoreRegistryTest, WritesTheSearchListIntoTickedVersions)
{
    // The explicit length 5 takes in the final zero; built from the literal alone, the string
    // would end before it.
    for (const TIdeVersion& version : IdeVersions)
        Plant(KeyOf(version), SearchPathValue, rdString, std::string("old;\0", 5));
    TListBox searchList(smExtended);
    for (const char* entry : {"C:\\b", "$(DELPHI)\\Lib", "C:\\A;B"})
        searchList.Add(entry);
    WriteSearchPaths({true, false, true, true}, searchList);
    // The entries are stored in sorted order and not as added: "$" comes before "C", and "C:\A;B"
    // before "C:\b". Each one, the last included, is followed by a semicolon.
    EXPECT_EQ(StoredText(D4), "$(DELPHI)\\Lib;C:\\A;B;C:\\b;");
    EXPECT_EQ(StoredText(D5), "old;");
    EXPECT_EQ(StoredText(D6), "$(DELPHI)\\Lib;C:\\A;B;C:\\b;");
    EXPECT_EQ(StoredText(D7), "$(DELPHI)\\Lib;C:\\A;B;C:\\b;");
    // An entry holding ";" comes back as two.
    EXPECT_EQ(ReadSearchPath(D4), (TEntries{"$(DELPHI)\\Lib", "C:\\A", "B", "C:\\b"}));
}

TEST_F(IdePathStoreRegistryTest, EmptySearchListIsNeverWritten)
{
    for (const TIdeVersion& version : IdeVersions)
        Plant(KeyOf(version), SearchPathValue, rdString, std::string("old;\0", 5));
    // The second selection ticks nothing and still gets this message, so the empty list is refused
    // whatever is ticked.
    for (const TIdeSelection& ticked : {TIdeSelection{false, true, false}, TIdeSelection{false, false, false}})
        EXPECT_EQ(FailureMessage([&] { WriteSearchPaths(ticked, TListBox()); }),
                  "The search list is empty; no search path was written");
    for (const TIdeVersion& version : IdeVersions)
        EXPECT_EQ(StoredText(version), "old;");
}

TEST_F(IdePathStoreRegistryTest, LockedKeysAreReadWhereTheyCanBeAndReportedWhereNot)
{
    for (const TIdeVersion& version : IdeVersions)
        Plant(KeyOf(version), SearchPathValue, rdString, std::string("old;\0", 5));
    // Delphi 5's key can still be read but not written; Delphi 6's refuses both.
    if (!TestRegistry::LockKey(KeyOf(D5), true) || !TestRegistry::LockKey(KeyOf(D6), false))
        GTEST_SKIP() << "the registry here cannot refuse a key";
    EXPECT_EQ(ReadSearchPath(D5), TEntries{"old"});
    EXPECT_EQ(FailureMessage([] { ReadSearchPath(D6); }),
              "Delphi 6's library settings cannot be read (key '\\Software\\Borland\\Delphi\\6.0\\Library')");

    TListBox searchList;
    searchList.Add("C:\\new");
    const struct {
        TIdeSelection Ticked;
        std::string Message;
    } cases[] = {
        {{false, true, false},
         "Delphi 5's search path cannot be written (key '\\Software\\Borland\\Delphi\\5.0\\Library' cannot be "
         "opened for writing); it was not set"},
        {{false, false, true},
         "Delphi 6's search path cannot be written (key '\\Software\\Borland\\Delphi\\6.0\\Library' cannot be "
         "opened for writing); it was not set"},
        {{true, true, true},
         "Delphi 5's search path cannot be written (key '\\Software\\Borland\\Delphi\\5.0\\Library' cannot be "
         "opened for writing); it was not set"},
    };
    // The first two cases stop at their only ticked version. The third writes Delphi 4, then stops
    // at Delphi 5, so its message does not mention Delphi 6.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Message);
        EXPECT_EQ(FailureMessage([&] { WriteSearchPaths(c.Ticked, searchList); }), c.Message);
    }
    // Written up to the version that refused.
    EXPECT_EQ(StoredText(D4), "C:\\new;");
    EXPECT_EQ(StoredText(D5), "old;");
}

TEST_F(IdePathStoreRegistryTest, TickedVersionWithoutAKeyIsReportedAndNeverCreated)
{
    Plant(KeyOf(D4), SearchPathValue, rdString, std::string("old;\0", 5));
    // Delphi 6 could be written, so its old value at the end shows that the loop stopped at Delphi
    // 5.
    Plant(KeyOf(D6), SearchPathValue, rdString, std::string("old;\0", 5));
    TListBox searchList;
    searchList.Add("C:\\new");
    EXPECT_EQ(FailureMessage([&] { WriteSearchPaths({true, true, true}, searchList); }),
              "Delphi 5 has no library settings for this user (no key "
              "'\\Software\\Borland\\Delphi\\5.0\\Library'); its search path was not set");
    // Creating the library key would also create its parent, the settings key by which a version
    // counts as installed.
    EXPECT_FALSE(TestRegistry::KeyExists(KeyOf(D5)));
    // Written up to the version that failed, as a failed write would be.
    EXPECT_EQ(StoredText(D4), "C:\\new;");
    EXPECT_EQ(StoredText(D6), "old;");
}

TEST_F(IdePathStoreRegistryTest, FailedWriteEndsAtThatVersion)
{
    for (const TIdeVersion& version : IdeVersions)
        Plant(KeyOf(version), SearchPathValue, rdString, std::string("old;\0", 5));
    // Delphi 4's backup (its path, time and count) and value, then Delphi 5's backup.
    if (!TestRegistry::FailWritesAfter(4 + 3))
        GTEST_SKIP() << "the registry here cannot fail a write part-way";
    TListBox searchList;
    searchList.Add("C:\\new");
    // Seven writes succeed: four for Delphi 4 and three for Delphi 5's backup. The eighth, Delphi
    // 5's search path itself, is the first to fail.
    EXPECT_EQ(FailureMessage([&] { WriteSearchPaths({true, true, true, true}, searchList); }),
              "Failed to set data for 'Search Path'");
    TestRegistry::FailWritesAfter(-1);
    EXPECT_EQ(StoredText(D4), "C:\\new;");
    // The backup is made before the value is replaced, so a failure between the two leaves the old
    // path in place.
    EXPECT_EQ(StoredText(D5), "old;");
    EXPECT_EQ(StoredText(D6), "old;");
    EXPECT_EQ(StoredText(D7), "old;");
}

}  // namespace
