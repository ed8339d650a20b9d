#pragma once

#include <cstdint>

// The 32-bit tick count carried on past its wrap every 49.7 days: the 64-bit
// count a reading gives after the highest count handed out so far. A reading
// up to half the 32-bit range ahead of that count (across a wrap too) moves
// it on; a reading behind it is one taken a moment earlier by another thread,
// and leaves it where it is, so that the count never runs backwards and never
// jumps a whole wrap ahead.
constexpr std::uint64_t ExtendedTickCount(std::uint64_t highest, std::uint32_t reading)
{
    const auto ahead = static_cast<std::uint32_t>(reading - static_cast<std::uint32_t>(highest));
    return ahead < 0x80000000u ? highest + ahead : highest;
}
