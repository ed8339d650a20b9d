#pragma once

#include <cstdint>

// A file time (100-nanosecond units since 1601-01-01 UTC) in local time, by
// the system's current offset from UTC, as Windows converts it.
std::uint64_t FileTimeToLocal(std::uint64_t fileTime);

// The DOS date and time of a local file time, at two-second resolution;
// false for a time outside the years 1980 to 2107, which DOS cannot hold.
bool FileTimeToDos(std::uint64_t localFileTime, std::uint16_t& dosDate, std::uint16_t& dosTime);

// A date-time value: days since 1899-12-30 00:00, the fraction the time of day.
double DosToDateTime(std::uint16_t dosDate, std::uint16_t dosTime);

// The date-time value of a local file time, truncated to even seconds as DOS
// times are; for times that have no DOS form.
double FileTimeToDateTime(std::uint64_t localFileTime);
