#include "searchlist/CompiledUnits.h"

#include "platform/tests/support/LockedFile.h"
#include "platform/tests/support/TempTree.h"
#include "searchlist/tests/UnitBytes.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

TEST(CompiledUnitsTest, AUnitsFirstFourBytesNameItsCompiler)
{
    const struct {
        std::uint32_t FirstBytes;
        TCompiler Compiler;
    } known[] = {
        {0x4768A6D8, TCompiler::Delphi4},    {0xF21F148B, TCompiler::Delphi5},    {0x0E0000DD, TCompiler::Delphi6},
        {0x0E8000DD, TCompiler::Delphi6},    {0xFF0000DF, TCompiler::Delphi7},    {0x0F0000DF, TCompiler::Delphi7},
        {0x0F8000DF, TCompiler::Delphi7},    {0x1100000D, TCompiler::Delphi2005}, {0x11800009, TCompiler::Delphi2005},
        {0x12000023, TCompiler::Delphi2006}, {0x14000039, TCompiler::Delphi2009}, {0x15000045, TCompiler::Delphi2010},
        {0x1600034B, TCompiler::DelphiXE},
    };
    for (const auto& row : known) {
        SCOPED_TRACE(row.FirstBytes);
        EXPECT_EQ(CompilerOfUnit(UnitBytes(row.FirstBytes)), row.Compiler);
        // Four bytes are all it takes.
        EXPECT_EQ(CompilerOfUnit(UnitBytes(row.FirstBytes).substr(0, 4)), row.Compiler);
    }
    // Too short, another byte order, nothing any compiler of the table writes.
    for (const std::string& unknown : {std::string(), UnitBytes(0xFF0000DF).substr(0, 3), UnitBytes(0xDF0000FF),
                                       std::string(4, '\0'), UnitBytes(0x1700034B)})
        EXPECT_EQ(CompilerOfUnit(unknown), std::nullopt);
}

TEST(CompiledUnitsTest, AFoundFileIsASourceOrAUnitOfTheCompilerItsBytesName)
{
    TTempTree tree;
    tree.File("d7.dcu", UnitBytes(TCompiler::Delphi7));
    tree.File("D5.DCU", UnitBytes(TCompiler::Delphi5));
    tree.File("short.dcu", UnitBytes(TCompiler::Delphi7).substr(0, 2));
    tree.File("empty.dcu");
    tree.File("locked.dcu", UnitBytes(TCompiler::Delphi7));
    tree.File("unit.pas", UnitBytes(TCompiler::Delphi7));
    const TLockedFile locked(tree.Native("locked.dcu"));
    const struct {
        const char* Name;
        TFoundFileKind Kind;
    } rows[] = {
        {"d7.dcu", FoundUnitOf(TCompiler::Delphi7)},
        {"D5.DCU", FoundUnitOf(TCompiler::Delphi5)},
        {"short.dcu", FoundUnknownUnit},
        {"empty.dcu", FoundUnknownUnit},
        {"locked.dcu", FoundUnknownUnit},
        {"gone.dcu", FoundUnknownUnit},
        // Told by its name: a source is a source whatever it holds.
        {"unit.pas", FoundSource},
    };
    for (const auto& row : rows)
        EXPECT_EQ(ExamineFoundFile(row.Name, tree.Path()), row.Kind) << row.Name;
    // The folder as the walk spells it, with or without its "\".
    EXPECT_EQ(ExamineFoundFile("d7.dcu", tree.Path() + "\\"), FoundUnitOf(TCompiler::Delphi7));
}

// When unsure, a folder is of use: only units all of other known compilers keep it out.
TEST(CompiledUnitsTest, AFolderIsOfUseToACompilerUnlessEveryUnitInItIsAnothers)
{
    const TFoundFileKind d5 = FoundUnitOf(TCompiler::Delphi5);
    const TFoundFileKind d6 = FoundUnitOf(TCompiler::Delphi6);
    const TFoundFileKind d7 = FoundUnitOf(TCompiler::Delphi7);
    const struct {
        const char* Folder;
        std::vector<TFoundFileKind> Files;
        bool ForDelphi5, ForDelphi7;
    } rows[] = {
        {"nothing found", {}, true, true},
        {"sources", {FoundSource}, true, true},
        {"Delphi 7's units", {d7, d7}, false, true},
        {"sources and another compiler's units", {d7, FoundSource}, true, true},
        {"two compilers' units", {d5, d7}, true, true},
        {"unknown units", {FoundUnknownUnit}, true, true},
        {"Delphi 7's units and one unknown", {d7, FoundUnknownUnit}, true, true},
        {"Delphi 6's units", {d6}, false, false},
        {"a later compiler's units", {FoundUnitOf(TCompiler::Delphi2006)}, false, false},
    };
    for (const auto& row : rows) {
        TFolderUnits folder;
        for (const TFoundFileKind file : row.Files)
            folder.Add(file);
        EXPECT_EQ(folder.UsableBy(TCompiler::Delphi5), row.ForDelphi5) << row.Folder;
        EXPECT_EQ(folder.UsableBy(TCompiler::Delphi7), row.ForDelphi7) << row.Folder;
    }
}

}  // namespace
