#include "platform/FileTime.h"

#include "platform/CivilDate.h"

#include <windows.h>

namespace {

FILETIME ToFileTime(std::uint64_t value)
{
    return {static_cast<DWORD>(value), static_cast<DWORD>(value >> 32)};
}

}  // namespace

std::uint64_t FileTimeToLocal(std::uint64_t fileTime)
{
    const FILETIME utc = ToFileTime(fileTime);
    FILETIME local{};
    FileTimeToLocalFileTime(&utc, &local);
    return (static_cast<std::uint64_t>(local.dwHighDateTime) << 32) | local.dwLowDateTime;
}

bool FileTimeToDos(std::uint64_t localFileTime, std::uint16_t& dosDate, std::uint16_t& dosTime)
{
    // Wine 8 accepts times up to 2116 and lets the year field overflow
    // (2108 comes back as 1980); Windows fails from 2108 on, as it must.
    constexpr std::uint64_t year2108 =
        static_cast<std::uint64_t>(DaysFromCivil(2108, 1, 1) - FileTimeEpochDays) * 86400 * FileTimeUnitsPerSecond;
    if (localFileTime >= year2108)
        return false;
    const FILETIME local = ToFileTime(localFileTime);
    WORD date = 0;
    WORD time = 0;
    if (!FileTimeToDosDateTime(&local, &date, &time))
        return false;
    dosDate = date;
    dosTime = time;
    return true;
}
