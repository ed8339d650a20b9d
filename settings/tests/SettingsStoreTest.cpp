/*
 * Checks TSettingsStore against a test registry: what a load shows for sound and damaged data,
 * what a save writes, and what it must leave alone. A typical test plants raw values under Key,
 * loads them into a TLists, perhaps edits a list, saves, and then reads the registry directly
 * rather than through the store. Two rules recur. A damaged list is written only after an edit,
 * and an entry keeps the type and exact text it was loaded with. A test whose registry cannot
 * produce the condition it needs is skipped.
 */
#include "settings/SettingsStore.h"
#include "platform/tests/support/TestData.h"

#include "platform/Exception.h"
#include "platform/tests/support/FailureMessage.h"
#include "platform/tests/support/RegistryTestBase.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace {

// Must name the same key as TSettingsStore::KeyPath, here without the leading backslash.
const std::string Key = "Software\\Brenvik\\Quillmere";
using TEntries = std::vector<std::string>;
// Must match TSettingsStore::BuiltInFixed, in the order the list box shows them.
const TEntries BuiltIn = {"$(DELPHI)\\BIN", "$(DELPHI)\\IMPORTS", "$(DELPHI)\\LIB"};



// Cleared first, so a second Fill replaces the entries instead of adding to them.
void Fill(TListBox& list, const TEntries& entries)
{
    list.Clear();
    for (const std::string& entry : entries)
        list.Add(entry);
}

// The three lists as the main window holds them when it is created.
struct TLists {
    // Fixed must hold the built-in entries before Load, because Load leaves a list untouched when
    // its count is zero or nothing is stored for it.
    TLists() { Fill(Fixed, BuiltIn); }
    TListBox Fixed, Ignore, Folders;
};

// Joins the messages into one string, so that a case can state them as a single text and "" means
// that there was none.
std::string Lines(const std::vector<std::string>& messages)
{
    std::string text;
    for (const std::string& message : messages)
        text += (text.empty() ? "" : "\n") + message;
    return text;
}

class SettingsStoreTest : public RegistryTestBase {};

TEST_F(SettingsStoreTest, LoadsWhatIsStored)
{
    struct TStored {
        std::string Name;
        std::uint32_t Type;
        std::string Data;
    };
    // The three lists are what the list boxes show after the load, in their own order, not in
    // stored order: "c:\z", "C:\A", "c:\a" come out as "C:\A", "c:\a", "c:\z". Letter case does
    // not count in the sorting, and duplicates stay.
    struct Case {
        const char* What;
        std::vector<TStored> Stored;
        TEntries Fixed, Ignore, Folders;
        std::string Error;
    };
    const std::string longEntry(10000, 'L');
    // The kind of count decides what a gap does. With a count of 4 and only Fixed0 and Fixed2
    // stored, both are loaded. With a count of -1, Ignore0 is loaded and the search stops at the
    // missing Ignore1, so Ignore2 is never reached. A count of 2147483647 is above MaxTrustedCount
    // and is treated the same way, but without a message.
    const std::vector<Case> cases = {
        {"first start", {}, BuiltIn, {}, {}, ""},
        {"count 0 leaves the list, -1 loads what is stored",
         {{"Fixed Items", rdInteger, Dword(0)}, {"Ignore Items", rdInteger, Dword(-1)}, {"Ignore0", rdString, Sz("x")},
          {"Ignore2", rdString, Sz("after a gap")}},
         BuiltIn, {"x"}, {}, "Invalid count for 'Ignore Items'"},
        {"entries missing below the count are left out",
         {{"Fixed Items", rdInteger, Dword(4)}, {"Fixed0", rdString, Sz("b")}, {"Fixed2", rdString, Sz("a")}},
         {"a", "b"}, {}, {}, ""},
        {"entries out of order, duplicates and leftovers beyond the count",
         {{"Folder Items", rdInteger, Dword(3)}, {"Folder0", rdString, Sz("c:\\z")}, {"Folder1", rdString, Sz("C:\\A")},
          {"Folder2", rdString, Sz("c:\\a")}, {"Folder3", rdString, Sz("left over")}},
         BuiltIn, {}, {"C:\\A", "c:\\a", "c:\\z"}, ""},
        {"expand strings as stored, no NUL, empty values, a long value",
         {{"Ignore Items", rdInteger, Dword(5)}, {"Ignore0", rdExpandString, Sz("%DELPHI%\\x")},
          {"Ignore1", rdString, "no nul"}, {"Ignore2", rdString, ""}, {"Ignore3", rdBinary, ""},
          {"Ignore4", rdString, Sz(longEntry)}},
         BuiltIn, {"", "", "%DELPHI%\\x", longEntry, "no nul"}, {}, ""},
        {"a short text count",
         {{"Fixed Items", rdInteger, Dword(1)}, {"Fixed0", rdString, Sz("F")}, {"Ignore Items", rdInteger, Dword(1)},
          {"Ignore0", rdString, Sz("I")}, {"Folder Items", rdString, Sz("12")}},
         {"F"}, {"I"}, {}, "Invalid data type for 'Folder Items'"},
        {"a long text count",
         {{"Fixed Items", rdInteger, Dword(1)}, {"Fixed0", rdString, Sz("F")}, {"Folder Items", rdString, Sz("1234")}},
         {"F"}, {}, {}, "Failed to get data for 'Folder Items'"},
        {"a binary entry is left out and loading goes on",
         {{"Ignore Items", rdInteger, Dword(3)}, {"Ignore0", rdString, Sz("kept")}, {"Ignore1", rdBinary, "\1"},
          {"Ignore2", rdString, Sz("also")}, {"Folder Items", rdInteger, Dword(1)}, {"Folder0", rdString, Sz("f")}},
         BuiltIn, {"also", "kept"}, {"f"}, "Invalid data type for 'Ignore1'"},
        {"a multi-string entry",
         {{"Fixed Items", rdInteger, Dword(1)}, {"Fixed0", rdMultiString, std::string("a\0b\0\0", 5)}},
         {}, {}, {}, "Invalid data type for 'Fixed0'"},
        {"entries without their count are damaged data, not a first run",
         {{"Fixed0", rdString, Sz("keep")}, {"Fixed1", rdString, Sz("also")}, {"Fixed3", rdString, Sz("after a gap")}},
         {"also", "keep"}, {}, {}, "The count 'Fixed Items' is missing"},
        {"a damaged count loads the entries really stored",
         {{"Fixed Items", rdInteger, Dword(2147483647)}, {"Fixed0", rdString, Sz("x")}, {"Fixed1", rdString, Sz("y")},
          {"Fixed3", rdString, Sz("after a gap")}},
         {"x", "y"}, {}, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // Removes the values of the row before, which would otherwise be loaded with this row's.
        TestRegistry::DeleteKey(Key);
        for (const TStored& value : c.Stored)
            Plant(Key, value.Name, value.Type, value.Data);
        TLists lists;
        TSettingsStore store;
        store.Open();
        // The time limit is for the row with a count of 2147483647: a loader that believed it
        // would look for that many names instead of stopping at the first missing one.
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(Lines(store.Load(lists.Fixed, lists.Ignore, lists.Folders)), c.Error);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
        // Holds for the first row as well, where nothing was planted: Open itself creates the key.
        EXPECT_TRUE(TestRegistry::KeyExists(Key));
        EXPECT_EQ(EntriesOf(lists.Fixed), c.Fixed);
        EXPECT_EQ(EntriesOf(lists.Ignore), c.Ignore);
        EXPECT_EQ(EntriesOf(lists.Folders), c.Folders);
    }
}

TEST_F(SettingsStoreTest, SavesCountsAndEntriesInListOrder)
{
    TLists lists;
    // Five entries now and two in the next save, so Folder2 to Folder4 are left to be deleted. No
    // Load has run, so no list is marked as damaged and both saves write.
    Fill(lists.Folders, {"e", "d", "c", "b", "a"});
    TSettingsStore store;
    store.Open();
    store.Save(lists.Fixed, lists.Ignore, lists.Folders);
    Fill(lists.Folders, {"Z:\\src", "z:\\SRC"});
    store.Save(lists.Fixed, lists.Ignore, lists.Folders);
    store.Close();

    const struct {
        std::string Name;
        std::uint32_t Type;
        std::string Data;
    } expected[] = {
        {"Fixed Items", rdInteger, Dword(3)},       {"Fixed0", rdString, Sz("$(DELPHI)\\BIN")},
        {"Fixed1", rdString, Sz("$(DELPHI)\\IMPORTS")}, {"Fixed2", rdString, Sz("$(DELPHI)\\LIB")},
        {"Ignore Items", rdInteger, Dword(0)},      {"Folder Items", rdInteger, Dword(2)},
        {"Folder0", rdString, Sz("Z:\\src")},       {"Folder1", rdString, Sz("z:\\SRC")},
    };
    for (const auto& value : expected) {
        SCOPED_TRACE(value.Name);
        std::uint32_t type = 0;
        std::string data;
        // Ends the test when a value is missing, as there would be no type or data to compare.
        ASSERT_TRUE(TestRegistry::Read(Key, value.Name, type, data));
        EXPECT_EQ(type, value.Type);
        EXPECT_EQ(data, value.Data);
    }
    // The longer save's entries went with the shorter one.
    for (const char* name : {"Folder2", "Folder3", "Folder4"})
        EXPECT_EQ(StoredText(Key, name), "<none>") << name;

    // A second store reads the result back, so the check does not depend on what the first one
    // remembers.
    TLists loaded;
    TSettingsStore again;
    again.Open();
    again.Load(loaded.Fixed, loaded.Ignore, loaded.Folders);
    EXPECT_EQ(EntriesOf(loaded.Folders), (TEntries{"Z:\\src", "z:\\SRC"}));
    EXPECT_EQ(EntriesOf(loaded.Fixed), BuiltIn);
}

TEST_F(SettingsStoreTest, DeletedFixedEntriesComeBackBuiltIn)
{
    TLists lists;
    // An empty Fixed is saved as a count of 0, and a load with that count keeps what the list
    // already holds. The built-in entries from the constructor of TLists therefore show again.
    lists.Fixed.Clear();
    TSettingsStore store;
    store.Open();
    store.Save(lists.Fixed, lists.Ignore, lists.Folders);
    TLists next;
    store.Load(next.Fixed, next.Ignore, next.Folders);
    EXPECT_EQ(EntriesOf(next.Fixed), BuiltIn);
}

TEST_F(SettingsStoreTest, KeyThatCannotBeOpenedLoadsNothingAndSavesNothing)
{
    Plant(Key, "Fixed Items", rdInteger, Dword(1));
    Plant(Key, "Fixed0", rdString, Sz("stored"));
    TestRegistry::DeleteKey("Software\\Brenvik");
    if (!TestRegistry::BreakSettingsKey())
        GTEST_SKIP() << "the registry here cannot refuse the key";
    TLists lists;
    TSettingsStore store;
    store.Open();
    store.Load(lists.Fixed, lists.Ignore, lists.Folders);
    EXPECT_EQ(EntriesOf(lists.Fixed), BuiltIn);
    // Neither way of opening worked, so ReadOnly is false and Save is not skipped without a word:
    // it goes as far as its first write, the count of Fixed, and raises there.
    EXPECT_EQ(FailureMessage([&] { store.Save(lists.Fixed, lists.Ignore, lists.Folders); }),
              "Failed to set data for 'Fixed Items'");
    EXPECT_FALSE(TestRegistry::KeyExists(Key));
}

TEST_F(SettingsStoreTest, FailedWriteEndsTheSave)
{
    TLists lists;
    TSettingsStore store;
    store.Open();
    // A key deleted under the open handle fails the first write.
    TestRegistry::DeleteKey(Key);
    EXPECT_EQ(FailureMessage([&] { store.Save(lists.Fixed, lists.Ignore, lists.Folders); }),
              "Failed to set data for 'Fixed Items'");

    // A new store is needed because the first one's handle still belongs to the deleted key; Open
    // creates the key again.
    TSettingsStore reopened;
    reopened.Open();
    if (!TestRegistry::FailWritesAfter(2))
        GTEST_SKIP() << "the registry here cannot fail a write part-way";
    // The two writes let through are the count and Fixed0, so Fixed1 is the first to fail. The
    // count is written before the entries.
    EXPECT_EQ(FailureMessage([&] { reopened.Save(lists.Fixed, lists.Ignore, lists.Folders); }),
              "Failed to set data for 'Fixed1'");
    TestRegistry::FailWritesAfter(-1);
    std::uint32_t type = 0;
    std::string data;
    // Nothing is taken back after a failure: Fixed0 stays, while Fixed1 and the whole of Ignore
    // were never written.
    EXPECT_TRUE(TestRegistry::Read(Key, "Fixed0", type, data));
    EXPECT_FALSE(TestRegistry::Read(Key, "Fixed1", type, data));
    EXPECT_FALSE(TestRegistry::Read(Key, "Ignore Items", type, data));

    // Ignore is saved before Folders.
    TestRegistry::DeleteKey(Key);
    TSettingsStore ordered;
    ordered.Open();
    // Four writes are just enough for Fixed, its count and three entries, so the fifth, the count
    // of Ignore, fails. Had Folders come second, the message would name its count.
    TestRegistry::FailWritesAfter(4);
    EXPECT_EQ(FailureMessage([&] { ordered.Save(lists.Fixed, lists.Ignore, lists.Folders); }),
              "Failed to set data for 'Ignore Items'");
    TestRegistry::FailWritesAfter(-1);
    EXPECT_FALSE(TestRegistry::Read(Key, "Folder Items", type, data));
}

TEST_F(SettingsStoreTest, UnchangedEntriesAreSavedBackAsStored)
{
    const std::u16string library = u"C:\\\u0411\u0438\u0431\u043b\u0438\u043e\u0442\u0435\u043a\u0430";
    // Gives the text as the code page shows it, with "?" for each letter it lacks. Without a "?"
    // nothing is lost in showing the entry, and the test would prove nothing.
    const std::string shown = TestRegistry::PlantUnrepresentable(Key, "Folder0", rdString, library);
    if (shown.find('?') == std::string::npos)
        GTEST_SKIP() << "the ANSI code page here has Cyrillic";
    TestRegistry::PlantUnrepresentable(Key, "Folder1", rdExpandString, u"%ROOT%\\\u0411");
    Plant(Key, "Folder2", rdExpandString, Sz("%DELPHI%\\Source"));
    Plant(Key, "Folder Items", rdInteger, Dword(3));
    TLists lists;
    TSettingsStore store;
    store.Open();
    store.Load(lists.Fixed, lists.Ignore, lists.Folders);
    // The lists hold what the code page shows.
    EXPECT_EQ(EntriesOf(lists.Folders), (TEntries{"%DELPHI%\\Source", "%ROOT%\\?", shown}));
    // Sorts after the Cyrillic entry, which is shown with "?" where this one has "N"; so it is
    // saved as Folder4.
    lists.Folders.Add("C:\\New");
    // A typed entry of the same text as a loaded one is new: plain text.
    lists.Folders.Add("%DELPHI%\\Source");
    store.Save(lists.Fixed, lists.Ignore, lists.Folders);
    store.Close();

    // The stored form goes with the entry, not with its position: the Cyrillic path was loaded
    // from Folder0 and is saved as Folder3, still with its own letters. Of the two entries shown
    // as "%DELPHI%\Source" the loaded one comes first and keeps its expand type, and the typed one
    // is a plain string.
    const struct {
        std::string Name;
        std::uint32_t Type;
        std::u16string Text;
    } expected[] = {
        {"Folder0", rdExpandString, u"%DELPHI%\\Source"},
        {"Folder1", rdString, u"%DELPHI%\\Source"},
        {"Folder2", rdExpandString, u"%ROOT%\\\u0411"},
        {"Folder3", rdString, library},
        {"Folder4", rdString, u"C:\\New"},
    };
    for (const auto& value : expected) {
        SCOPED_TRACE(value.Name);
        std::uint32_t type = 0;
        std::u16string text;
        ASSERT_TRUE(TestRegistry::ReadUnrepresentable(Key, value.Name, type, text));
        EXPECT_EQ(type, value.Type);
        EXPECT_TRUE(text == value.Text);
    }
    // Three entries loaded and two added.
    EXPECT_EQ(StoredText(Key, "Folder Items"), "5");
}

TEST_F(SettingsStoreTest, ManyUnreadableValuesAreSummedUpAfterTheFirstTwenty)
{
    // 20 is exactly MaxNamedValues, so each value is named and no summary follows. With 22 the
    // first 20 are named and the last line counts the other 2.
    for (const int bad : {20, 22}) {
        SCOPED_TRACE(bad);
        TestRegistry::DeleteKey(Key);
        Plant(Key, "Ignore Items", rdInteger, Dword(bad));
        std::vector<std::string> expected;
        for (int i = 0; i < bad; ++i) {
            // An integer where text belongs, so that reading each entry raises; the load goes on
            // and collects the messages.
            Plant(Key, "Ignore" + std::to_string(i), rdInteger, Dword(i));
            if (i < 20)
                expected.push_back("Invalid data type for 'Ignore" + std::to_string(i) + "'");
        }
        if (bad > 20)
            expected.push_back("and 2 more values that could not be read");
        TLists lists;
        TSettingsStore store;
        store.Open();
        EXPECT_EQ(store.Load(lists.Fixed, lists.Ignore, lists.Folders), expected);
    }
}

TEST_F(SettingsStoreTest, EntriesWithoutTheirCountAreNeverOverwrittenUnlessEdited)
{
    for (int i = 0; i < 4; ++i)
        Plant(Key, "Fixed" + std::to_string(i), rdString, Sz("mine" + std::to_string(i)));
    TLists lists;
    TSettingsStore store;
    store.Open();
    // Marks Fixed as damaged because its count is missing, and remembers the four entries as
    // shown. The save that follows finds the list equal to them and returns before writing.
    store.Load(lists.Fixed, lists.Ignore, lists.Folders);
    store.Save(lists.Fixed, lists.Ignore, lists.Folders);
    std::uint32_t type = 0;
    std::string data;
    // Still missing: writing a count here would mean that the unedited list was saved after all.
    EXPECT_FALSE(TestRegistry::Read(Key, "Fixed Items", type, data));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(StoredText(Key, "Fixed" + std::to_string(i)), "mine" + std::to_string(i));

    // An edit saves the list as shown.
    lists.Fixed.Add("new");
    // The list now differs from what was shown at loading, so it is written in full, count
    // included, and is no longer marked as damaged.
    store.Save(TSettingsStore::TList::Fixed, lists.Fixed);
    EXPECT_EQ(StoredText(Key, "Fixed Items"), "5");
    EXPECT_EQ(StoredText(Key, "Fixed4"), "new");
    // Once saved, taking the edit back is saved too.
    lists.Fixed.Delete(lists.Fixed.IndexOf("new"));
    // The list again equals what was first loaded. It is written all the same, because the save
    // before cleared the mark; if the mark had stayed, the count would remain 5 and "new" would
    // stay stored.
    store.Save(TSettingsStore::TList::Fixed, lists.Fixed);
    EXPECT_EQ(StoredText(Key, "Fixed Items"), "4");
}

// Every edit is saved at once: a deleted entry must not stay stored past the
// count, where a load that goes by the entries (a lost count) would find it.
TEST_F(SettingsStoreTest, ADeletedEntryDoesNotComeBackAfterALostCount)
{
    Plant(Key, "Fixed Items", rdInteger, Dword(3));
    for (int i = 0; i < 3; ++i)
        Plant(Key, "Fixed" + std::to_string(i), rdString, Sz("C:\\Lib" + std::to_string(i)));
    // Past a gap, as a damaged store may hold it; and names that are no position.
    Plant(Key, "fixed12", rdString, Sz("C:\\Stale"));
    // No position is ever written with a leading zero, so this name, like the next, is not the
    // store's to delete.
    Plant(Key, "Fixed07", rdString, Sz("not a position"));
    Plant(Key, "FixedNote", rdString, Sz("not a position"));
    TLists lists;
    TSettingsStore store;
    store.Open();
    store.Load(lists.Fixed, lists.Ignore, lists.Folders);
    lists.Fixed.Delete(lists.Fixed.IndexOf("C:\\Lib2"));
    // Two entries are left, so Fixed2 goes, and so does position 12. Its name is found although it
    // is written in small letters and lies beyond a gap, so the deletion cannot stop at the first
    // missing name.
    store.Save(TSettingsStore::TList::Fixed, lists.Fixed);
    store.Close();
    EXPECT_EQ(StoredText(Key, "Fixed Items"), "2");
    EXPECT_EQ(StoredText(Key, "Fixed2"), "<none>");
    EXPECT_EQ(StoredText(Key, "fixed12"), "<none>");
    EXPECT_EQ(StoredText(Key, "Fixed07"), "not a position");
    EXPECT_EQ(StoredText(Key, "FixedNote"), "not a position");

    // A count that cannot be read: the entries are loaded up to the first missing one.
    Plant(Key, "Fixed Items", rdString, Sz("lost"));
    TLists loaded;
    TSettingsStore again;
    again.Open();
    again.Load(loaded.Fixed, loaded.Ignore, loaded.Folders);
    // The load tries Fixed0, Fixed1 and then Fixed2, where it stops. Had the deleted entry stayed
    // stored there, "C:\Lib2" would be back in the list.
    EXPECT_EQ(EntriesOf(loaded.Fixed), (TEntries{"C:\\Lib0", "C:\\Lib1"}));
}

// Two entries shown alike: each row stays tied to the value it was loaded
// from, so deleting one saves the other, never the deleted one's text.
TEST_F(SettingsStoreTest, RowsShownAlikeKeepTheirOwnStoredText)
{
    const std::u16string japan = u"C:\\\u65E5\u672C";
    const std::u16string china = u"C:\\\u4E2D\u56FD";
    Plant(Key, "Folder Items", rdInteger, Dword(2));
    TestRegistry::PlantUnrepresentable(Key, "Folder0", rdString, japan);
    TestRegistry::PlantUnrepresentable(Key, "Folder1", rdString, china);
    TLists lists;
    TSettingsStore store;
    store.Open();
    store.Load(lists.Fixed, lists.Ignore, lists.Folders);
    ASSERT_EQ(EntriesOf(lists.Folders), (TEntries{"C:\\??", "C:\\??"}));
    // Removes the row loaded from Folder0. The one from Folder1 moves up and must be saved as
    // Folder0 with its own characters.
    lists.Folders.Delete(0);
    store.Save(lists.Fixed, lists.Ignore, lists.Folders);
    std::uint32_t type = 0;
    std::u16string text;
    ASSERT_TRUE(TestRegistry::ReadUnrepresentable(Key, "Folder0", type, text));
    EXPECT_TRUE(text == china);
    EXPECT_EQ(StoredText(Key, "Folder Items"), "1");
}

// A list whose count could not be trusted is saved back as it was stored,
// gap and count included, as long as it is not edited.
TEST_F(SettingsStoreTest, AnUntrustedCountLeavesTheListAsStored)
{
    // Both counts lead to the same load, by the entries up to the first gap, though only -1 gives
    // a message. Either way the list is marked as damaged and shows "x" alone.
    for (const std::int32_t count : {-1, 2147483647}) {
        SCOPED_TRACE(count);
        TestRegistry::DeleteKey(Key);
        Plant(Key, "Ignore Items", rdInteger, Dword(count));
        Plant(Key, "Ignore0", rdString, Sz("x"));
        Plant(Key, "Ignore2", rdString, Sz("after a gap"));
        TLists lists;
        TSettingsStore store;
        store.Open();
        store.Load(lists.Fixed, lists.Ignore, lists.Folders);
        // Without the early return for an unedited damaged list, this would store a count of 1 and
        // delete Ignore2 as past the end.
        store.Save(lists.Fixed, lists.Ignore, lists.Folders);
        EXPECT_EQ(StoredText(Key, "Ignore Items"), std::to_string(count));
        EXPECT_EQ(StoredText(Key, "Ignore2"), "after a gap");
    }
}

}  // namespace
