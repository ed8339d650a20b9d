#include "searchlist/EntryVersions.h"
#include "searchlist/SetPath.h"
#include "ide/SearchPathStore.h"
#include "ide/Installations.h"

#include "platform/Exception.h"
#include "platform/Registry.h"
#include "platform/tests/support/FailureMessage.h"
#include "platform/tests/support/RegistryTestBase.h"
#include "platform/tests/support/TestData.h"

#include <gtest/gtest.h>

namespace {

using TEntries = std::vector<std::string>;

// The keys as the test registry names them: no leading "\".
std::string KeyOf(const TIdeVersion& version) { return LibraryKeyPath(version).Text().substr(1); }
const TIdeVersion& D4 = IdeVersions[0];
const TIdeVersion& D5 = IdeVersions[1];
const TIdeVersion& D6 = IdeVersions[2];
const TIdeVersion& D7 = IdeVersions[3];
const TIdeVersion& CB6 = IdeVersions[5];

TEST(SearchPathStoreTest, SplitsAtEverySemicolon)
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

class SearchPathStoreRegistryTest : public RegistryTestBase {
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

TEntries Texts(const std::vector<TRegistryText>& entries)
{
    TEntries texts;
    for (const TRegistryText& entry : entries)
        texts.push_back(entry.Text());
    return texts;
}

// The versions that failed, each with its message.
std::vector<std::pair<std::size_t, std::string>> Failed(const TWriteOutcome& outcome) { return outcome.Failed; }

TEST_F(SearchPathStoreRegistryTest, ReadsTheStoredEntries)
{
    Plant(KeyOf(D4), SearchPathValue, rdString, std::string("$(DELPHI)\\Lib;C:\\A;;C:\\B;\0", 25));
    Plant(KeyOf(D5), SearchPathValue, rdExpandString, std::string("%X%;y\0", 6));
    Plant(KeyOf(D6), SearchPathValue, rdString, "");
    EXPECT_EQ(Texts(ReadSearchPath(D4)), (TEntries{"$(DELPHI)\\Lib", "C:\\A", "", "C:\\B"}));
    EXPECT_EQ(Texts(ReadSearchPath(D5)), (TEntries{"%X%", "y"}));
    EXPECT_EQ(Texts(ReadSearchPath(D6)), TEntries{});

    Plant(KeyOf(D6), SearchPathValue, rdBinary, "a;b");
    EXPECT_EQ(FailureMessage([] { ReadSearchPath(D6); }), "Invalid data type for 'Search Path'");
}

TEST_F(SearchPathStoreRegistryTest, MissingKeyOrValueReadsAsNoEntries)
{
    PlantKey(KeyOf(D5));
    EXPECT_EQ(Texts(ReadSearchPath(D4)), TEntries{});
    EXPECT_EQ(Texts(ReadSearchPath(D5)), TEntries{});
    EXPECT_FALSE(TestRegistry::KeyExists(KeyOf(D4)));
}

// Entries with characters the code page lacks are written back exactly, never
// as the "?" or the near characters the code page shows of them.
TEST_F(SearchPathStoreRegistryTest, EntriesKeepTheirExactTextFromReadToWrite)
{
    const std::u16string stored = u"C:\\\u0411\u0438\u0431\u043B;C:\\\u0141\u00F3d\u017A\\Lib;C:\\Keep;";
    PlantKey(KeyOf(D5));
    TestRegistry::PlantUnrepresentable(KeyOf(D5), SearchPathValue, rdString, stored);
    const std::vector<TRegistryText> entries = ReadSearchPath(D5);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_TRUE(entries[0].Lossy());
    EXPECT_TRUE(entries[1].Lossy());
    EXPECT_FALSE(entries[2].Lossy());
    EXPECT_EQ(entries[0].Text(), "C:\\????");
    EXPECT_EQ(entries[1].Exact(), u"C:\\\u0141\u00F3d\u017A\\Lib");

    TListBox searchList(smExtended);
    for (const TRegistryText& entry : entries)
        searchList.Add(entry);
    searchList.Add("C:\\Found");
    PlantKey(KeyOf(D7));
    EXPECT_TRUE(WriteSearchPaths({false, false, false, true}, searchList, TEntryVersions()).Failed.empty());
    std::uint32_t type = 0;
    std::u16string written;
    ASSERT_TRUE(TestRegistry::ReadUnrepresentable(KeyOf(D7), SearchPathValue, type, written));
    EXPECT_EQ(type, rdString);
    EXPECT_EQ(written, u"C:\\\u0411\u0438\u0431\u043B;C:\\\u0141\u00F3d\u017A\\Lib;C:\\Found;C:\\Keep;");
}

TEST_F(SearchPathStoreRegistryTest, WritesTheSearchListIntoTickedVersions)
{
    for (const TIdeVersion& version : IdeVersions)
        Plant(KeyOf(version), SearchPathValue, rdString, std::string("old;\0", 5));
    TListBox searchList(smExtended);
    for (const char* entry : {"C:\\b", "$(DELPHI)\\Lib", "C:\\A;B"})
        searchList.Add(entry);
    const TWriteOutcome outcome = WriteSearchPaths({true, false, true, true}, searchList, TEntryVersions());
    EXPECT_EQ(outcome.Written, (TIdeSelection{true, false, true, true}));
    EXPECT_TRUE(outcome.Failed.empty());
    EXPECT_EQ(StoredText(D4), "$(DELPHI)\\Lib;C:\\A;B;C:\\b;");
    EXPECT_EQ(StoredText(D5), "old;");
    EXPECT_EQ(StoredText(D6), "$(DELPHI)\\Lib;C:\\A;B;C:\\b;");
    EXPECT_EQ(StoredText(D7), "$(DELPHI)\\Lib;C:\\A;B;C:\\b;");
    // An entry holding ";" comes back as two.
    EXPECT_EQ(Texts(ReadSearchPath(D4)), (TEntries{"$(DELPHI)\\Lib", "C:\\A", "B", "C:\\b"}));
}

// The check right before each write may refuse one version (an IDE that
// started meanwhile): it is told and left as it was, the others written.
TEST_F(SearchPathStoreRegistryTest, AVersionRefusedRightBeforeItsWriteIsLeftAndTheOthersWritten)
{
    for (const TIdeVersion& version : IdeVersions)
        Plant(KeyOf(version), SearchPathValue, rdString, Sz("old;"));
    TListBox searchList(smExtended);
    searchList.Add("C:\\New");
    std::vector<std::size_t> checked;
    const TWriteOutcome outcome = WriteSearchPaths({false, true, false, true}, searchList, TEntryVersions(), [&](std::size_t version) {
        checked.push_back(version);
        // Each version is checked when the ones before it are written.
        EXPECT_EQ(StoredText(D5), version == 3 ? "C:\\New;" : "old;");
        if (version == 3)
            throw Exception("Delphi 7 is running.");
    });
    EXPECT_EQ(checked, (std::vector<std::size_t>{1, 3}));
    EXPECT_EQ(outcome.Written, (TIdeSelection{false, true, false, false}));
    ASSERT_EQ(outcome.Failed.size(), 1u);
    EXPECT_EQ(outcome.Failed[0], (std::pair<std::size_t, std::string>{3, "Delphi 7 is running."}));
    EXPECT_EQ(StoredText(D7), "old;");
}

// "$(DELPHI)" and "$(BCB)" each name the installation folder of the IDE that
// reads them: each version gets its own, unless it defines the other's name
// as a variable of its own.
TEST_F(SearchPathStoreRegistryTest, EachVersionGetsTheRootFolderInItsOwnMacro)
{
    for (const TIdeVersion& version : {D6, D7, CB6})
        Plant(KeyOf(version), SearchPathValue, rdString, Sz("old;"));
    Plant("Software\\Borland\\Delphi\\6.0\\Environment Variables", "BCB", rdString, Sz("D:\\CBuilder6"));
    TListBox searchList(smExtended);
    for (const char* entry : {"$(BCB)\\Include", "$(BCB)\\Lib", "$(delphi)\\Imports", "$(DELPHI)\\Lib",
                              "$(DELPHIX)\\Lib", "C:\\Plain"})
        searchList.Add(entry);
    const TWriteOutcome outcome = WriteSearchPaths({false, false, true, true, false, true}, searchList, TEntryVersions());
    EXPECT_TRUE(outcome.Failed.empty());
    // Two entries that become one folder are written once; each where it
    // sorts as it is written.
    EXPECT_EQ(StoredText(D7), "$(delphi)\\Imports;$(DELPHI)\\Include;$(DELPHI)\\Lib;$(DELPHIX)\\Lib;C:\\Plain;");
    EXPECT_EQ(StoredText(CB6), "$(BCB)\\Imports;$(BCB)\\Include;$(BCB)\\Lib;$(DELPHIX)\\Lib;C:\\Plain;");
    EXPECT_EQ(StoredText(D6),
              "$(BCB)\\Include;$(BCB)\\Lib;$(delphi)\\Imports;$(DELPHI)\\Lib;$(DELPHIX)\\Lib;C:\\Plain;");
    EXPECT_EQ(::StoredText("Software\\Brenvik\\Quillmere\\Backups\\C++Builder 6", "Path0"), "old;");

    // Only a pair that respelling makes one is written once; the user's own twice typed entry stays twice.
    searchList.Clear();
    for (const char* entry : {"$(BCB)\\A", "$(DELPHI)\\a", "C:\\Plain", "C:\\Plain"})
        searchList.Add(entry);
    EXPECT_TRUE(WriteSearchPaths({false, false, false, true, false, true}, searchList, TEntryVersions()).Failed.empty());
    EXPECT_EQ(StoredText(D7), "$(DELPHI)\\A;C:\\Plain;C:\\Plain;");
    EXPECT_EQ(StoredText(CB6), "$(BCB)\\A;C:\\Plain;C:\\Plain;");
}

// In a profile the IDEs of one number share a key: writing both would keep
// one's entries as the other's backup.
TEST_F(SearchPathStoreRegistryTest, VersionsSharingAProfilesKeyAreNotWrittenTogether)
{
    struct TProfile {
        TProfile() { SetIdeProfile("TeamA"); }
        ~TProfile() { SetIdeProfile(""); }
    } profile;
    Plant("Software\\Borland\\TeamA\\6.0\\Library", SearchPathValue, rdString, Sz("old;"));
    TListBox searchList;
    searchList.Add("C:\\new");
    EXPECT_EQ(FailureMessage([&] { WriteSearchPaths({false, false, true, false, false, true}, searchList, TEntryVersions()); }),
              "Delphi 6 and C++Builder 6 keep their settings in one key in profile TeamA "
              "('\\Software\\Borland\\TeamA\\6.0'): tick one of them; no search path was written");
    EXPECT_EQ(::StoredText("Software\\Borland\\TeamA\\6.0\\Library", SearchPathValue), "old;");
    EXPECT_TRUE(WriteSearchPaths({false, false, false, false, false, true}, searchList, TEntryVersions()).Failed.empty());
    EXPECT_EQ(::StoredText("Software\\Borland\\TeamA\\6.0\\Library", SearchPathValue), "C:\\new;");
}

TEST_F(SearchPathStoreRegistryTest, EmptySearchListOrNoVersionIsNeverWritten)
{
    for (const TIdeVersion& version : IdeVersions)
        Plant(KeyOf(version), SearchPathValue, rdString, std::string("old;\0", 5));
    for (const TIdeSelection& ticked : {TIdeSelection{false, true, false}, TIdeSelection{false, false, false}})
        EXPECT_EQ(FailureMessage([&] { WriteSearchPaths(ticked, TListBox(), TEntryVersions()); }),
                  "The search list is empty; no search path was written");
    TListBox searchList;
    searchList.Add("C:\\new");
    EXPECT_EQ(FailureMessage([&] { WriteSearchPaths({}, searchList, TEntryVersions()); }),
              "No IDE version is ticked; no search path was written");
    for (const TIdeVersion& version : IdeVersions)
        EXPECT_EQ(StoredText(version), "old;");
}

TEST_F(SearchPathStoreRegistryTest, LockedKeysAreReadWhereTheyCanBeAndReportedWhereNot)
{
    for (const TIdeVersion& version : IdeVersions)
        Plant(KeyOf(version), SearchPathValue, rdString, std::string("old;\0", 5));
    if (!TestRegistry::LockKey(KeyOf(D5), true) || !TestRegistry::LockKey(KeyOf(D6), false))
        GTEST_SKIP() << "the registry here cannot refuse a key";
    EXPECT_EQ(Texts(ReadSearchPath(D5)), TEntries{"old"});
    EXPECT_EQ(FailureMessage([] { ReadSearchPath(D6); }),
              "Delphi 6's library settings cannot be read (key '\\Software\\Borland\\Delphi\\6.0\\Library')");

    TListBox searchList;
    searchList.Add("C:\\new");
    // The versions that can be written are, past the ones that cannot.
    const TWriteOutcome outcome = WriteSearchPaths({true, true, true, true}, searchList, TEntryVersions());
    EXPECT_EQ(outcome.Written, (TIdeSelection{true, false, false, true}));
    EXPECT_EQ(Failed(outcome),
              (std::vector<std::pair<std::size_t, std::string>>{
                  {1, "Delphi 5's search path cannot be written (key '\\Software\\Borland\\Delphi\\5.0\\Library' "
                      "cannot be opened for writing); it was not set"},
                  {2, "Delphi 6's search path cannot be written (key '\\Software\\Borland\\Delphi\\6.0\\Library' "
                      "cannot be opened for writing); it was not set"}}));
    EXPECT_EQ(StoredText(D4), "C:\\new;");
    EXPECT_EQ(StoredText(D5), "old;");
    EXPECT_EQ(StoredText(D7), "C:\\new;");
}

TEST_F(SearchPathStoreRegistryTest, TickedVersionWithoutAKeyIsToldAsNotInstalledAndNeverCreated)
{
    Plant(KeyOf(D5), SearchPathValue, rdString, std::string("old;\0", 5));
    Plant(KeyOf(D6), SearchPathValue, rdString, std::string("old;\0", 5));
    // Installed, but never started: the IDE makes its Library key at its first start.
    PlantKey("Software\\Borland\\Delphi\\7.0");
    TListBox searchList;
    searchList.Add("C:\\new");
    const TWriteOutcome outcome = WriteSearchPaths({true, true, true, true}, searchList, TEntryVersions());
    EXPECT_FALSE(TestRegistry::KeyExists("Software\\Borland\\Delphi\\4.0"));
    EXPECT_FALSE(TestRegistry::KeyExists(KeyOf(D7)));
    EXPECT_EQ(StoredText(D5), "C:\\new;");
    EXPECT_EQ(StoredText(D6), "C:\\new;");
    EXPECT_EQ(WriteFailureText(outcome),
              "The search path was not written into:\n"
              "Delphi 4 is not installed for this user (no key '\\Software\\Borland\\Delphi\\4.0'); its "
              "search path was not set\n"
              "Delphi 7 has no library settings for this user yet (no key "
              "'\\Software\\Borland\\Delphi\\7.0\\Library'): start it once; its search path was not set\n\n"
              "It was written into Delphi 5, Delphi 6.");
}

TEST_F(SearchPathStoreRegistryTest, FailedWritesAreToldForEachVersion)
{
    for (const TIdeVersion& version : IdeVersions)
        Plant(KeyOf(version), SearchPathValue, rdString, std::string("old;\0", 5));
    if (!TestRegistry::FailWritesAfter(0))
        GTEST_SKIP() << "the registry here cannot fail a write";
    TListBox searchList;
    searchList.Add("C:\\new");
    const TWriteOutcome outcome = WriteSearchPaths({true, false, true, false}, searchList, TEntryVersions());
    TestRegistry::FailWritesAfter(-1);
    EXPECT_EQ(outcome.Written, TIdeSelection{});
    ASSERT_EQ(outcome.Failed.size(), 2u);
    EXPECT_EQ(outcome.Failed[0].first, 0u);
    EXPECT_EQ(outcome.Failed[1].first, 2u);
    const std::string text = WriteFailureText(outcome);
    EXPECT_NE(text.find("\nDelphi 4"), std::string::npos) << text;
    EXPECT_NE(text.find("\nDelphi 6"), std::string::npos) << text;
    EXPECT_TRUE(text.ends_with("No version was written.")) << text;
    for (const TIdeVersion& version : IdeVersions)
        EXPECT_EQ(StoredText(version), "old;");
}

}  // namespace
