#include "searchlist/EntryVersions.h"

#include "ide/Installations.h"
#include "ide/tests/UnitBytes.h"
#include "platform/tests/support/FailureMessage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr std::size_t D5 = 1, D7 = 3, CB6 = 5, D2009 = 9;

TIdeSelection Only(std::initializer_list<std::size_t> versions)
{
    TIdeSelection selection{};
    for (const std::size_t v : versions)
        selection[v] = true;
    return selection;
}

TIdeSelection Every()
{
    TIdeSelection every{};
    every.fill(true);
    return every;
}

TRegistryText Entry(const std::string& text) { return TRegistryText::FromString(text); }

// Installation folders as the records name them; no version defines another's root macro.
TEntryVersions::TRoots Roots(std::initializer_list<std::pair<std::size_t, std::string>> folders)
{
    TEntryVersions::TRoots roots;
    for (const auto& [version, folder] : folders)
        roots[version] = TEntryVersions::TRoot{*RootFolderOf(folder), TRootSpelling(IdeVersions[version], [](const std::string&) {
                                                   return std::optional<std::string>();
                                               })};
    return roots;
}

// Delphi 7 and C++Builder 6 ticked, their current entries taken over: a
// root-macro entry goes into the other only where its installation has
// that folder; without an installation folder, only where it came from.
TEST(EntryVersionsTest, AnEntryUnderARootMacroGoesWhereTheOtherInstallationHasItsFolder)
{
    TEntryVersions versions;
    versions.Start(Roots({{D7, "C:\\D7\\"}, {CB6, "C:\\CB6"}}));
    versions.AddTaken(Entry("$(BCB)\\include\\vcl"), CB6);
    versions.AddTaken(Entry("$(BCB)\\lib\\obj"), CB6);
    versions.AddTaken(Entry("$(DELPHI)\\Bin"), D7);
    versions.AddTaken(Entry("$(BCB)\\Bin"), CB6);
    versions.AddTaken(Entry("$(DELPHI)\\Lib"), D7);
    versions.AddTaken(Entry("$(DELPHI)\\Imports"), D7);
    versions.AddTaken(Entry("$(DELPHI)\\Projects\\Bpl"), D7);
    versions.AddTaken(Entry("$(DELPHI)\\Lib\\$(Platform)"), D7);
    versions.AddTaken(Entry("$(BDSCOMMONDIR)\\Dcp"), D2009);

    // Each looked at where it would go, in the other version's installation.
    std::vector<std::string> examined = versions.FoldersToExamine();
    std::sort(examined.begin(), examined.end());
    EXPECT_EQ(examined, (std::vector<std::string>{"C:\\CB6\\Imports", "C:\\CB6\\Lib", "C:\\CB6\\Projects\\Bpl",
                                                  "C:\\D7\\include\\vcl", "C:\\D7\\lib\\obj"}));
    versions.AddExamined("C:\\D7\\include\\vcl", false);
    versions.AddExamined("C:\\D7\\lib\\obj", false);
    versions.AddExamined("C:\\CB6\\Imports", true);
    versions.AddExamined("C:\\CB6\\Lib", true);
    versions.AddFoundFile("C:\\CB6\\Lib", UnitFound(2));
    versions.AddExamined("C:\\CB6\\Projects\\Bpl", true);
    versions.AddFoundFile("C:\\CB6\\Projects\\Bpl", UnitFound(3));

    const struct {
        const char* Entry;
        TIdeSelection Versions;
    } rows[] = {
        {"$(BCB)\\include\\vcl", Only({CB6})},  // not in Delphi 7's folder
        {"$(DELPHI)\\include\\vcl", Only({CB6})},  // either spelling
        {"$(BCB)\\lib\\obj", Only({CB6})},
        {"$(DELPHI)\\Bin", Only({D7, CB6})},  // in both, taken from both
        {"$(DELPHI)\\Imports", Only({D7, CB6})},  // there, with nothing to tell against it
        {"$(DELPHI)\\Lib", Only({D7, CB6})},  // there, with C++Builder 6's compiler's units
        {"$(DELPHI)\\Projects\\Bpl", Only({D7})},  // there, with units C++Builder 6 cannot read
        {"$(DELPHI)\\Lib\\$(Platform)", Only({D7})},  // no folder to look at
        {"$(BDSCOMMONDIR)\\Dcp", Only({D2009})},  // Delphi 2009's own variable
    };
    for (const auto& row : rows)
        EXPECT_EQ(versions.Of(Entry(row.Entry)), row.Versions) << row.Entry;

    // Delphi 5 has no installation folder: it gets them only from its own search path.
    versions.AddTaken(Entry("$(DELPHI)\\Bin"), D5);
    EXPECT_EQ(versions.Of(Entry("$(DELPHI)\\Bin")), Only({D5, D7, CB6}));
    EXPECT_EQ(versions.Of(Entry("$(DELPHI)\\Lib")), Only({D7, CB6}));
}

TEST(EntryVersionsTest, AFolderOfUnitsGoesToTheVersionsWhoseCompilerMadeOne)
{
    TEntryVersions versions;
    versions.Start({});
    versions.AddFixed(Entry("C:\\Shelf\\Lib\\D7"));
    versions.AddFoundFile("C:\\Shelf\\Lib\\D7", UnitFound(3));
    versions.AddFoundFile("c:\\shelf\\lib\\d5", UnitFound(1));
    versions.AddFoundFile("C:\\Shelf\\Lib\\D6", UnitFound(2));
    versions.AddFoundFile("C:\\Shelf\\Source", FoundSource);
    versions.AddTaken(Entry("C:\\Taken\\D7"), D5);
    versions.AddFoundFile("C:\\Taken\\D7", UnitFound(3));
    const struct {
        const char* Entry;
        TIdeSelection Versions;
    } rows[] = {
        {"C:\\Shelf\\Lib\\D7", Every()},  // the user said "always add these"
        {"C:\\Shelf\\Lib\\D5", Only({D5, 4})},  // and C++Builder 5, letter case aside
        {"C:\\Shelf\\Lib\\D6", Only({2, CB6})},
        {"C:\\Shelf\\Source", Every()},
        {"C:\\Taken\\D7", Only({D7})},  // taken from Delphi 5, whose compiler cannot read it
        {"C:\\Elsewhere", Every()},  // nothing known of it
        {"$(MYLIBS)\\D7", Every()},
    };
    for (const auto& row : rows)
        EXPECT_EQ(versions.Of(Entry(row.Entry)), row.Versions) << row.Entry;
    EXPECT_EQ(versions.FoldersToExamine(), std::vector<std::string>{"C:\\Taken\\D7"});

    TListBox list;
    for (const char* entry : {"C:\\Shelf\\Lib\\D6", "C:\\Shelf\\Source", "C:\\Taken\\D7"})
        list.Add(entry);
    const TListBox forD7 = versions.ListFor(list, D7);
    ASSERT_EQ(forD7.Count(), 2);
    EXPECT_EQ(forD7.Get(0), "C:\\Shelf\\Source");
    EXPECT_EQ(forD7.Get(1), "C:\\Taken\\D7");
    list.Delete(1);
    EXPECT_EQ(FailureMessage([&] { versions.ListFor(list, D5); }),
              "Delphi 5 gets no entry of the search list: each is for another compiler, or not in its installation");
    EXPECT_EQ(versions.ListFor(TListBox(), D5).Count(), 0);
}

TEST(EntryVersionsTest, ThePreviewNotesTheTickedVersionsOfAnEntryThatNotEveryOneGets)
{
    const struct {
        TIdeSelection Gets, Ticked;
        const char* Note;
    } rows[] = {
        {Every(), Only({D5, D7}), ""},
        {Only({D7}), Only({D7}), ""},
        {Only({D7, CB6}), Only({D5, D7}), "only for Delphi 7"},
        {Only({D5, 4}), Only({D5, D7, 4}), "only for Delphi 5, C++Builder 5"},
        {Only({D7}), Only({D5}), "for no ticked version"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(PreviewNote(row.Gets, row.Ticked), row.Note);
}

}  // namespace
