#pragma once

#include <cstdint>
#include <string>

// A file time (UTC) as local time, "YYYY-MM-DD hh:mm:ss", by the system's
// current offset from UTC.
std::string LocalTimeText(std::uint64_t fileTime);

// The time now, so.
std::string NowText();
