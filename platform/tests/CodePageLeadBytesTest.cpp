#include "platform/tests/CodePage932.h"
#include "platform/win32/CodePageLeadBytes.h"

#include <gtest/gtest.h>

namespace {

// What GetCPInfo reports, pinned so the table the tests install matches the system's.
TEST(CodePageLeadBytesTest, ReportsLeadByteRanges)
{
    EXPECT_EQ(CodePageLeadBytes(932), CodePage932LeadBytes());
    EXPECT_TRUE(CodePageLeadBytes(1252).none());
    EXPECT_TRUE(CodePageLeadBytes(437).none());
    // Korean: 0x81-0xFE.
    EXPECT_EQ(CodePageLeadBytes(949).count(), 0xFEu - 0x81u + 1u);
}

}  // namespace
