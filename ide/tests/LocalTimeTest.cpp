#include "ide/LocalTime.h"

#include "platform/CivilDate.h"
#include "platform/FileTime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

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
}

// A backup's time is the clock's time now, as the C library shows it here.
TEST(LocalTimeTest, NowIsTheClocksLocalTime)
{
    const std::time_t before = std::time(nullptr);
    const std::string now = NowText();
    const std::time_t after = std::time(nullptr);
    std::vector<std::string> seconds;
    for (std::time_t t = before; t <= after; ++t) {
        char text[32];
        std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", std::localtime(&t));
        seconds.emplace_back(text);
    }
    EXPECT_NE(std::find(seconds.begin(), seconds.end(), now), seconds.end()) << now << " against " << seconds.front();
}

}  // namespace
