#pragma once

#include "ide/CompiledUnits.h"
#include "ide/IdeVersions.h"

#include <cstddef>
#include <cstdint>
#include <string>

// The start of a compiled unit with these first four bytes (as the versions'
// table gives them), followed by a little of what a unit holds after them.
inline std::string UnitBytes(std::uint32_t firstBytes)
{
    std::string bytes;
    for (int i = 0; i < 4; ++i)
        bytes += static_cast<char>(firstBytes >> (8 * i) & 0xFF);
    return bytes + std::string("\x00\x00\x00\x00unit", 8);
}

// A unit of the version's compiler: the first of its headers.
inline std::string UnitOf(std::size_t version) { return UnitBytes(IdeVersions[version].UnitHeaders[0]); }

// What the examiner tells of such a unit.
inline TFoundFileKind UnitFound(std::size_t version) { return FoundUnitReadBy(VersionsReadingUnit(UnitOf(version))); }
