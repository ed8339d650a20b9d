#include "platform/TickExtension.h"

#include <gtest/gtest.h>

namespace {

TEST(TickExtensionTest, AWrapIsTakenOnlyWhenTheCountWentBackByMoreThanHalfItsRange)
{
    const struct {
        const char* What;
        std::uint64_t Highest;
        std::uint32_t Reading;
        std::uint64_t Count;
    } rows[] = {
        {"on", 0x1'0000'1000, 0x1500, 0x1'0000'1500},
        {"the same reading", 0x1'0000'1000, 0x1000, 0x1'0000'1000},
        // Two threads read at once; the later one to store holds the older reading.
        {"a moment older, from another thread", 0x1'0000'1000, 0x0FFF, 0x1'0000'1000},
        {"just before a wrap, from another thread", 0x2'0000'0005, 0xFFFF'FFF0, 0x2'0000'0005},
        {"across the wrap", 0x1'FFFF'FFF0, 0x10, 0x2'0000'0010},
        {"half the range back is still older", 0x1'8000'0000, 0x0, 0x1'8000'0000},
        {"more than half back is a wrap", 0x1'8000'0001, 0x0, 0x2'0000'0000},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.What);
        EXPECT_EQ(ExtendedTickCount(row.Highest, row.Reading), row.Count);
    }
}

}  // namespace
