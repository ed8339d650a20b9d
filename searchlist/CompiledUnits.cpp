/*
 * Turns each found file into a kind number, reading the first four bytes of a unit to tell its
 * compiler, and gathers these numbers per folder so that UsableBy can rule a folder out for a
 * compiler.
 */
#include "searchlist/CompiledUnits.h"

#include "platform/AsciiCase.h"
#include "platform/Files.h"
#include "scanner/ScannerTypes.h"

std::optional<TCompiler> CompilerOfUnit(const std::string& firstBytes)
{
    if (firstBytes.size() < 4)
        return std::nullopt;
    std::uint32_t value = 0;
    // Starts at the last byte, so the bytes D8 A6 68 47 give 0x4768A6D8.
    for (int i = 3; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(firstBytes[static_cast<std::size_t>(i)]);
    for (const TUnitHeader& header : UnitHeaders)
        if (header.FirstBytes == value)
            return header.Compiler;
    return std::nullopt;
}

TFoundFileKind ExamineFoundFile(const std::string& name, const std::string& folder)
{
    if (name.size() < 4 || UpperCase(name.substr(name.size() - 4)) != ".DCU")
        return FoundSource;
    const std::optional<std::string> start = ReadFileStart(JoinPath(folder, name), 4);
    const std::optional<TCompiler> compiler = start ? CompilerOfUnit(*start) : std::nullopt;
    return compiler ? FoundUnitOf(*compiler) : FoundUnknownUnit;
}

void TFolderUnits::Add(TFoundFileKind file)
{
    // The last branch undoes FoundUnitOf: kind 5 is 5 - 2 = 3, Delphi7.
    if (file == FoundSource)
        Sources = true;
    else if (file == FoundUnknownUnit)
        UnknownUnits = true;
    else
        Compilers.Include(static_cast<TCompiler>(file - 2));
}

bool TFolderUnits::UsableBy(TCompiler compiler) const
{
    // An empty set also covers a folder for which nothing was added.
    return Sources || UnknownUnits || Compilers.Bits() == 0 || Compilers.Contains(compiler);
}
