#pragma once

#include "searchlist/CompiledUnits.h"

#include <cstdint>
#include <string>

// The start of a compiled unit with these first four bytes (as the table
// gives them), followed by a little of what a unit holds after them.
inline std::string UnitBytes(std::uint32_t firstBytes)
{
    std::string bytes;
    for (int i = 0; i < 4; ++i)
        bytes += static_cast<char>(firstBytes >> (8 * i) & 0xFF);
    return bytes + std::string("\x00\x00\x00\x00unit", 8);
}

// A unit of the compiler: the first of its headers in the table.
inline std::string UnitBytes(TCompiler compiler)
{
    for (const TUnitHeader& header : UnitHeaders)
        if (header.Compiler == compiler)
            return UnitBytes(header.FirstBytes);
    return {};
}
