#include "ide/CompiledUnits.h"

#include "ide/IdeVersions.h"
#include "ide/tests/UnitBytes.h"
#include "platform/tests/support/LockedFile.h"
#include "platform/tests/support/TempTree.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr std::size_t D5 = 1, D7 = 3;

TEST(CompiledUnitsTest, AUnitsFirstFourBytesNameTheVersionsWhoseCompilerMadeIt)
{
    const struct {
        std::uint32_t FirstBytes;
        const char* Readers;
    } known[] = {
        {0x4768A6D8, "Delphi 4"},
        {0xF21F148B, "Delphi 5, C++Builder 5"},
        {0x0E0000DD, "Delphi 6, C++Builder 6"},
        {0x0E8000DD, "Delphi 6, C++Builder 6"},
        {0xFF0000DF, "Delphi 7"},
        {0x0F0000DF, "Delphi 7"},
        {0x0F8000DF, "Delphi 7"},
        {0x1100000D, "Delphi 2005"},
        {0x11800009, "Delphi 2005"},
        {0x12000023, "Delphi 2006, Delphi 2007"},
        {0x14000039, "Delphi 2009"},
        {0x15000045, "Delphi 2010"},
        {0x1600034B, "Delphi XE"},
    };
    for (const auto& row : known) {
        SCOPED_TRACE(row.FirstBytes);
        EXPECT_EQ(VersionCaptions(VersionsReadingUnit(UnitBytes(row.FirstBytes))), row.Readers);
        // Four bytes are all it takes.
        EXPECT_EQ(VersionCaptions(VersionsReadingUnit(UnitBytes(row.FirstBytes).substr(0, 4))), row.Readers);
    }
    // Too short, another byte order, nothing any compiler of the table writes.
    for (const std::string& unknown : {std::string(), UnitBytes(0xFF0000DF).substr(0, 3), UnitBytes(0xDF0000FF),
                                       std::string(4, '\0'), UnitBytes(0x1700034B)})
        EXPECT_EQ(VersionCaptions(VersionsReadingUnit(unknown)), "none");
}

TEST(CompiledUnitsTest, AFoundFileIsASourceOrAUnitOfTheCompilerItsBytesName)
{
    TTempTree tree;
    tree.File("d7.dcu", UnitOf(D7));
    tree.File("D5.DCU", UnitOf(D5));
    tree.File("short.dcu", UnitOf(D7).substr(0, 2));
    tree.File("empty.dcu");
    tree.File("locked.dcu", UnitOf(D7));
    tree.File("unit.pas", UnitOf(D7));
    const TLockedFile locked(tree.Native("locked.dcu"));
    const TFoundFileKind unknown = 0;
    const struct {
        const char* Name;
        TFoundFileKind Kind;
    } rows[] = {
        {"d7.dcu", UnitFound(D7)},
        {"D5.DCU", UnitFound(D5)},
        {"short.dcu", unknown},
        {"empty.dcu", unknown},
        {"locked.dcu", unknown},
        {"gone.dcu", unknown},
        // Told by its name: a source is a source whatever it holds.
        {"unit.pas", FoundSource},
    };
    for (const auto& row : rows)
        EXPECT_EQ(ExamineFoundFile(row.Name, tree.Path()), row.Kind) << row.Name;
    // The folder as the walk spells it, with or without its "\".
    EXPECT_EQ(ExamineFoundFile("d7.dcu", tree.Path() + "\\"), UnitFound(D7));
}

// When unsure, a folder is of use: only units all of other known compilers keep it out.
TEST(CompiledUnitsTest, AFolderIsOfUseToAVersionUnlessEveryUnitInItIsAnotherCompilers)
{
    const TFoundFileKind unknown = 0;
    const struct {
        const char* Folder;
        std::vector<TFoundFileKind> Files;
        bool ForDelphi5, ForDelphi7, ForCBuilder5;
    } rows[] = {
        {"nothing found", {}, true, true, true},
        {"sources", {FoundSource}, true, true, true},
        {"Delphi 7's units", {UnitFound(D7), UnitFound(D7)}, false, true, false},
        {"sources and another compiler's units", {UnitFound(D7), FoundSource}, true, true, true},
        {"two compilers' units", {UnitFound(D5), UnitFound(D7)}, true, true, true},
        {"unknown units", {unknown}, true, true, true},
        {"Delphi 7's units and one unknown", {UnitFound(D7), unknown}, true, true, true},
        {"Delphi 6's units", {UnitFound(2)}, false, false, false},
        {"a later compiler's units", {UnitFound(7)}, false, false, false},
    };
    for (const auto& row : rows) {
        TFolderUnits folder;
        for (const TFoundFileKind file : row.Files)
            folder.Add(file);
        EXPECT_EQ(folder.UsableBy(D5), row.ForDelphi5) << row.Folder;
        EXPECT_EQ(folder.UsableBy(D7), row.ForDelphi7) << row.Folder;
        EXPECT_EQ(folder.UsableBy(4), row.ForCBuilder5) << row.Folder;
    }
}

}  // namespace
