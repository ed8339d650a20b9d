#include "platform/FileTime.h"

#include "platform/CivilDate.h"

#include <ctime>

std::uint64_t FileTimeToLocal(std::uint64_t fileTime)
{
    // Windows applies today's offset to every time, whatever the date.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return fileTime + static_cast<std::uint64_t>(static_cast<std::int64_t>(local.tm_gmtoff) * FileTimeUnitsPerSecond);
}

bool FileTimeToDos(std::uint64_t localFileTime, std::uint16_t& dosDate, std::uint16_t& dosTime)
{
    const auto seconds = static_cast<std::int64_t>(localFileTime / FileTimeUnitsPerSecond);
    const TCivilDate date = CivilFromDays(FileTimeEpochDays + seconds / 86400);
    if (date.Year < 1980 || date.Year > 2107)
        return false;
    const std::int64_t secondOfDay = seconds % 86400;
    dosDate = static_cast<std::uint16_t>(((date.Year - 1980) << 9) | (date.Month << 5) | date.Day);
    dosTime = static_cast<std::uint16_t>(((secondOfDay / 3600) << 11) | ((secondOfDay / 60 % 60) << 5) |
                                         (secondOfDay % 60 / 2));
    return true;
}
