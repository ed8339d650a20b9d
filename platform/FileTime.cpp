#include "platform/FileTime.h"

#include "platform/CivilDate.h"

namespace {

constexpr std::int64_t DateTimeEpochDays = DaysFromCivil(1899, 12, 30);
constexpr double MillisecondsPerDay = 86'400'000.0;

// Before the epoch the whole part counts days back and the fraction still
// counts forward into the day, so the two are subtracted.
double DateTimeValue(std::int64_t days, std::int64_t millisecondsOfDay)
{
    const double day = static_cast<double>(days - DateTimeEpochDays);
    const double time = static_cast<double>(millisecondsOfDay) / MillisecondsPerDay;
    return day >= 0 ? day + time : day - time;
}

}  // namespace

double DosToDateTime(std::uint16_t dosDate, std::uint16_t dosTime)
{
    const std::int64_t days = DaysFromCivil(1980 + (dosDate >> 9), (dosDate >> 5) & 0x0F, dosDate & 0x1F);
    const std::int64_t seconds = (dosTime >> 11) * 3600 + ((dosTime >> 5) & 0x3F) * 60 + (dosTime & 0x1F) * 2;
    return DateTimeValue(days, seconds * 1000);
}

double FileTimeToDateTime(std::uint64_t localFileTime)
{
    std::int64_t seconds = static_cast<std::int64_t>(localFileTime / FileTimeUnitsPerSecond);
    seconds -= seconds % 2;
    return DateTimeValue(FileTimeEpochDays + seconds / 86400, (seconds % 86400) * 1000);
}
