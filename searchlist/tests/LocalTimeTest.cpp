/*
 * Checks that a UTC file time is shown as local time, with leading zeros and a 24-hour clock. The
 * expected texts are local times, so each row is first turned back into UTC with the machine's own
 * offset, and the rows do not depend on its time zone.
 */
#include "searchlist/LocalTime.h"

#include "platform/CivilDate.h"
#include "platform/FileTime.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

TEST(LocalTimeTest, ShowsTheLocalTimeToTheSecond)
{
    const struct {
        std::int64_t Year;
        unsigned Month, Day;
        int Seconds;  // into the day
        const char* Text;
    } rows[] = {
        {2026, 12, 16, 10 * 3600 + 22 * 60 + 5, "2026-12-16 10:22:05"},
        {1999, 12, 31, 86399, "1999-12-31 23:59:59"},
        {2000, 2, 29, 0, "2000-02-29 00:00:00"},
        {2107, 1, 1, 3600 + 1, "2107-01-01 01:00:01"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Text);
        const auto local = static_cast<std::uint64_t>(
            ((DaysFromCivil(row.Year, row.Month, row.Day) - FileTimeEpochDays) * 86400 + row.Seconds) *
                FileTimeUnitsPerSecond +
            1234567);  // a fraction of a second is left out
        // The UTC time that is that local time here.
        const std::uint64_t utc = local - (FileTimeToLocal(local) - local);
        EXPECT_EQ(LocalTimeText(utc), row.Text);
    }
    // The current time cannot be compared with a fixed text, so only its form is checked.
    EXPECT_TRUE(std::regex_match(NowText(), std::regex(R"(20\d\d-\d\d-\d\d \d\d:\d\d:\d\d)"))) << NowText();
}

}  // namespace
