/*
 * Checks that JoinPath puts a backslash between folder and name only where the folder does not
 * already end in one.
 */
#include "scanner/FScanner.h"

#include "platform/tests/CodePage932.h"

#include <gtest/gtest.h>

namespace {

TEST(JoinPathTest, JoinsWithOneSeparator)
{
    struct Case {
        std::string Folder, Name, Joined;
    };
    // An empty folder adds no separator, doubled backslashes stay as they are, and "/" does not
    // count as a separator.
    const Case cases[] = {
        {"", "a.pas", "a.pas"},
        {"C:", "*.*", "C:\\*.*"},
        {"C:\\", "*.*", "C:\\*.*"},
        {"C:\\src", "a", "C:\\src\\a"},
        {"C:\\src\\\\", "a", "C:\\src\\\\a"},
        {"c:/src/", "a", "c:/src/\\a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Folder);
        EXPECT_EQ(JoinPath(c.Folder, c.Name), c.Joined);
    }
}

// In code page 932 the byte "\" is also the trail byte of characters such as 0x95 0x5C.
TEST(JoinPathTest, TrailByteIsNoSeparator)
{
    const ScopedLeadByteTable cp932(CodePage932LeadBytes());
    // The final 0x5C belongs to the character begun by 0x95, so a separator is still added; in the
    // next line a real one follows it.
    EXPECT_EQ(JoinPath("C:\\\x95\x5C", "a"), "C:\\\x95\x5C\\a");
    EXPECT_EQ(JoinPath("C:\\\x95\x5C\\", "a"), "C:\\\x95\x5C\\a");
    EXPECT_EQ(JoinPath("C:\\x\\", "a"), "C:\\x\\a");
}

}  // namespace
