#pragma once

#include "platform/Set.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

// Which compiler made a compiled unit (*.dcu): its first four bytes, a
// little-endian number, name it. A compiler reads only the units it made.
enum class TCompiler : std::uint8_t {
    Delphi4,
    Delphi5,  // also C++Builder 5's Pascal compiler
    Delphi6,  // also C++Builder 6's
    Delphi7,
    Delphi2005,
    Delphi2006,  // Delphi 2006 and 2007 share one unit format
    Delphi2009,
    Delphi2010,
    DelphiXE,
};

struct TUnitHeader {
    std::uint32_t FirstBytes;
    TCompiler Compiler;
};

inline constexpr std::array<TUnitHeader, 13> UnitHeaders{{
    {0x4768A6D8, TCompiler::Delphi4},
    {0xF21F148B, TCompiler::Delphi5},
    {0x0E0000DD, TCompiler::Delphi6},
    {0x0E8000DD, TCompiler::Delphi6},
    {0xFF0000DF, TCompiler::Delphi7},
    {0x0F0000DF, TCompiler::Delphi7},
    {0x0F8000DF, TCompiler::Delphi7},
    {0x1100000D, TCompiler::Delphi2005},
    {0x11800009, TCompiler::Delphi2005},
    {0x12000023, TCompiler::Delphi2006},
    {0x14000039, TCompiler::Delphi2009},
    {0x15000045, TCompiler::Delphi2010},
    {0x1600034B, TCompiler::DelphiXE},
}};

// The compiler a unit's first bytes name; none for bytes no compiler of the
// table writes (a damaged or short file, a newer compiler's unit).
std::optional<TCompiler> CompilerOfUnit(const std::string& firstBytes);

// What a file a scan found tells of its folder, as a number that travels
// with the scan's report: a source, a unit of a compiler, or a unit whose
// maker is not known.
using TFoundFileKind = std::uint32_t;
inline constexpr TFoundFileKind FoundSource = 0;
inline constexpr TFoundFileKind FoundUnknownUnit = 1;
constexpr TFoundFileKind FoundUnitOf(TCompiler compiler) { return 2 + static_cast<TFoundFileKind>(compiler); }

// Tells a found file: a *.dcu by its first bytes (one that cannot be opened
// or read, locked or without permission, is a unit of no known compiler),
// anything else a source. Reads the file, so it runs on the scan's worker.
TFoundFileKind ExamineFoundFile(const std::string& name, const std::string& folder);

// What the files found in one folder tell of the compilers that can use it.
class TFolderUnits {
public:
    void Add(TFoundFileKind file);
    // The folder is of use to the compiler unless it holds units and no
    // sources, and every one of its units is another known compiler's:
    // when unsure, it is.
    bool UsableBy(TCompiler compiler) const;

private:
    bool Sources = false;
    bool UnknownUnits = false;
    TSet<TCompiler, std::uint16_t> Compilers;
};
