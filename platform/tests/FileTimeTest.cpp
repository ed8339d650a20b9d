#include "platform/FileTime.h"

#include "platform/CivilDate.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::uint64_t FileTimeOf(int year, unsigned month, unsigned day, int hour, int minute, int second)
{
    const std::int64_t days = DaysFromCivil(year, month, day) - FileTimeEpochDays;
    return static_cast<std::uint64_t>((days * 86400 + hour * 3600 + minute * 60 + second) * FileTimeUnitsPerSecond);
}

TEST(FileTimeTest, ConvertsToDosAndDateTime)
{
    struct Case {
        int Year;
        unsigned Month, Day;
        int Hour, Minute, Second;
        bool HasDosForm;
        double DateTime;
    };
    const std::vector<Case> cases = {
        {1980, 1, 1, 0, 0, 0, true, 29221.0},
        {2000, 1, 1, 12, 0, 0, true, 36526.5},
        // Seconds go down to an even number.
        {2000, 1, 1, 0, 0, 3, true, 36526.0 + 2.0 / 86400},
        {2107, 12, 31, 23, 59, 58, true, 75971.0 + 86398.0 / 86400},
        {1979, 12, 31, 23, 59, 59, false, 29220.0 + 86398.0 / 86400},
        {2108, 1, 1, 0, 0, 0, false, 75972.0},
        {1970, 1, 1, 0, 0, 0, false, 25569.0},
        // Before 1899-12-30 the day counts back and the time still forward.
        {1899, 12, 29, 6, 0, 0, false, -1.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Year << "-" << c.Month << "-" << c.Day);
        const std::uint64_t time = FileTimeOf(c.Year, c.Month, c.Day, c.Hour, c.Minute, c.Second);
        std::uint16_t date = 0xdead;
        std::uint16_t clock = 0xbeef;
        ASSERT_EQ(FileTimeToDos(time, date, clock), c.HasDosForm);
        if (c.HasDosForm) {
            EXPECT_DOUBLE_EQ(DosToDateTime(date, clock), c.DateTime);
        }
        EXPECT_DOUBLE_EQ(FileTimeToDateTime(time), c.DateTime);
    }
}

TEST(FileTimeTest, LocalTimeIsWithinADayOfUtc)
{
    const std::uint64_t time = FileTimeOf(2020, 6, 15, 12, 0, 0);
    const auto difference = static_cast<std::int64_t>(FileTimeToLocal(time) - time);
    EXPECT_LE(std::llabs(difference), 14 * 3600 * FileTimeUnitsPerSecond);
}

}  // namespace
