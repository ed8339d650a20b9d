#include "ide/LocalTime.h"

#include "platform/CivilDate.h"
#include "platform/FileTime.h"

#include <chrono>
#include <cstdio>

std::string LocalTimeText(std::uint64_t fileTime)
{
    const auto seconds = static_cast<std::int64_t>(FileTimeToLocal(fileTime)) / FileTimeUnitsPerSecond;
    const std::int64_t days = seconds / 86400 + FileTimeEpochDays;
    const auto secondOfDay = static_cast<int>(seconds % 86400);
    const TCivilDate date = CivilFromDays(days);
    char text[64];
    std::snprintf(text, sizeof text, "%04lld-%02u-%02u %02d:%02d:%02d", static_cast<long long>(date.Year), date.Month,
                  date.Day, secondOfDay / 3600, secondOfDay / 60 % 60, secondOfDay % 60);
    return text;
}

std::string NowText()
{
    const auto sinceUnixEpoch = std::chrono::duration_cast<std::chrono::seconds>(
        std::chrono::system_clock::now().time_since_epoch());
    const std::int64_t unixEpochSeconds = -FileTimeEpochDays * 86400;
    return LocalTimeText(static_cast<std::uint64_t>((sinceUnixEpoch.count() + unixEpochSeconds) * FileTimeUnitsPerSecond));
}
