#include "scanner/FScanner.h"

#include "platform/AsciiCase.h"
#include "platform/tests/CodePage932.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

std::string Repeat(const std::string& piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

struct MatchCase {
    std::string Mask;
    std::string Name;
    bool Fits;
};

void ExpectMatches(const std::vector<MatchCase>& cases)
{
    for (const MatchCase& c : cases) {
        SCOPED_TRACE("mask '" + c.Mask + "' name '" + c.Name + "'");
        EXPECT_EQ(TMask(c.Mask).MatchName(c.Name), c.Fits);
    }
}

TEST(MaskTest, MatchesNames)
{
    ExpectMatches({
        {"*.pas", "unit.pas", true},
        {"*.pas", "UNIT.PAS", true},
        {"*.pas", ".pas", true},
        {"*.pas", "a.pas.pas", true},
        {"*.pas", "unit.pasx", false},
        {"*.pas", "unit.pa", false},
        {"*.*", "abc.", true},
        {"*.*", "abc", false},
        {"*", "", true},
        {"*", "anything at all", true},
        {"", "", true},
        {"", "a", false},
        // "*?" is the same as "*", so it needs no character at all.
        {"*?", "", true},
        {"*?", "x", true},
        {"*?.pas", ".pas", true},
        {"?", "", false},
        {"?", "x", true},
        {"a?", "ab", true},
        {"a?", "a", false},
        {"[!a-c]", "d", true},
        {"[!a-c]", "1", true},
        {"[!a-c]", "B", false},
        {"[!a-c]", "", false},
        {"a", "A", true},
        {"A", "a", true},
        {"*a", "aXa", true},
        {"*a", "aXb", false},
        {"*a*b", "xaayb", true},
        {"*a*b", "xaayc", false},
        {"*[0-9]", "abc1", true},
        {"*[0-9]", "abc", false},
        {"a*", "a", true},
        {"a*", "ba", false},
        {"*ab*cd*", "xxabyyabzzcdcd", true},
        {"**a", "a", true},
        {"[a-]!]", "]", true},
        {"[a-]!]", "!", true},
        {"[a-]!]", "^", false},
        {Repeat("*a", 30), Repeat("a", 60), true},
        {Repeat("*a", 30), Repeat("a", 29), false},
    });
}

TEST(MaskTest, UpCasesOnlyAsciiLetters)
{
    // Without double-byte support, bytes above 127 compare exactly.
    ExpectMatches({
        {"\xE9", "\xC9", false},
        {"\xC9", "\xE9", false},
        {"\xE9", "\xE9", true},
        {"[\xE0-\xEF]", "\xC9", false},
        {"[\xE0-\xEF]", "\xE9", true},
    });
}

// A NUL byte in a name is an ordinary byte, never the end of the name.
TEST(MaskTest, NulByteInNameIsNotTheEnd)
{
    ExpectMatches({
        {"a", std::string("a\0b", 3), false},
        {"a?b", std::string("a\0b", 3), true},
        {std::string("a\0", 2), std::string("a\0", 2), true},
        {std::string("a\0", 2), "a", false},
    });
}

TEST(MaskTest, CharacterSetMembers)
{
    struct Case {
        std::string Mask;
        std::string Members;  // every byte value the set holds, letters upper-cased
    };
    const std::vector<Case> cases = {
        {"[z-a]", "Z"},
        {"[a-c-e]", "ABCDE"},
        {"[A-z]", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
        {"[_-z]", "_"},
        {"[a-]!]", "!ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]"},
        {"[!xa]", "AX"},
        {"[a!]", "!A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Mask);
        const TMask mask(c.Mask);
        const bool negated = c.Mask[1] == '!';
        // A set is one character: every byte alone fits or not by its
        // membership, letters in either case; no other length fits.
        for (unsigned v = 0; v < 256; ++v) {
            const auto byte = static_cast<unsigned char>(v);
            const bool member = c.Members.find(static_cast<char>(UpCase(byte))) != std::string::npos;
            EXPECT_EQ(mask.MatchName(std::string(1, static_cast<char>(byte))), member != negated) << "byte " << v;
        }
        const std::string fitting(1, negated ? '\x01' : c.Members[0]);
        EXPECT_FALSE(mask.MatchName(""));
        EXPECT_FALSE(mask.MatchName(fitting + fitting));
    }
}

// Runs of "*" are one "*", and a "?" right after a "*" takes no character of
// its own; the mask must still reach the end of the name.
TEST(MaskTest, StarsAndTheirQuestionMarksCollapse)
{
    ExpectMatches({
        {"*", "", true},
        {"*", "x.y", true},
        {"*?", "", true},
        {"*?", "xy", true},
        {"***?*a", "a", true},
        {"***?*a", "xyza", true},
        {"***?*a", "", false},
        {"***?*a", "ab", false},
        {"?*", "", false},
        {"?*", "x", true},
        {"?*", "xyz", true},
        {"a?[b]", "aXb", true},
        {"a?[b]", "aXB", true},
        {"a?[b]", "ab", false},
        {"a?[b]", "aXXb", false},
        {"a?[b]", "xaXb", false},
        {"a?[b]", "aXbc", false},
        {"a?[b]", std::string("aXb\0", 4), false},
        {Repeat("*a", 30), Repeat("a", 30), true},
        {Repeat("*a", 30), "x" + Repeat("ba", 30), true},
        {Repeat("*a", 30), Repeat("a", 30) + "b", false},
    });
}

struct ErrorCase {
    std::string Mask;
    int Position;
};

void ExpectErrors(const std::vector<ErrorCase>& cases)
{
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.Mask);
        try {
            TMask mask(c.Mask);
            ADD_FAILURE() << "no error";
        } catch (const Exception& e) {
            EXPECT_EQ(std::string(e.what()),
                      "'" + c.Mask + "' is an invalid mask at (" + std::to_string(c.Position) + ")");
        }
    }
}

TEST(MaskTest, ReportsInvalidMasks)
{
    ExpectErrors({
        {"[]", 2},
        {"[!]", 3},
        {"[abc", 5},
        {"[", 2},
        {"[!", 3},
        {"[-a]", 2},
        {"[!-a]", 3},
        {"[a-]", 5},
        {"[a-", 4},
        {"x[]y", 3},
        {Repeat("*a", 31), 62},
        {Repeat("*a", 30) + "*", 62},
        {Repeat("*a", 30) + "*[b]", 64},
        // A malformed set is reported before too many "*" groups, wherever it stands.
        {Repeat("*a", 31) + "[]", 64},
    });
}

TEST(MaskTest, DoubleByteCharacters)
{
    const ScopedLeadByteTable cp932(CodePage932LeadBytes());

    ExpectMatches({
        // One character of two bytes, then any rest.
        {"\x82\xA0*", "\x82\xA0", true},
        {"\x82\xA0*", "\x82\xA0xyz", true},
        {"\x82\xA0*", "\x82", false},
        {"\x82\xA0*", "\x82\xA1", false},
        {"\x83\xA0*", "\x82\xA0", false},
        {"\x82\xA0*", "x\x82\xA0", false},
        {"\x82\xA0", "\x82\xA0", true},
        // The trail byte is taken as written: "a" after a lead byte is not upper-cased.
        {"\x82\x61", "\x82\x41", false},
        {"\x82\x61", "\x82\x61", true},
        {"\x82\x61*", "\x82\x41", false},
        {"\x82\x61*", "\x82\x61rest", true},
        {"*\x82\xA0", "ab\x82\xA0", true},
        {"*\x82\xA0", "ab\x82", false},
        {"*\x82\xA0.pas", "\x82\xA0\x82\xA0.pas", true},
        {"?\x82\xA0", "\x82\xA0", false},
        {"[\x82\xA0x]", "X", true},
        {"[\x82\xA0x]", "\x82", false},
        // A range may end in any byte, a lead byte included.
        {"[a-\x82]", "\x80", true},
    });
    ExpectErrors({
        // A lead byte that ends the mask leaves its character incomplete.
        {"a\x82", 3},
        {"*\x82", 3},
        {"[\x82\xA0]", 4},
        // The byte after a lead byte is taken as its trail byte, "]" included.
        {"[\x82]", 4},
        {"[\x82", 3},
        {"[\x82\xA0-a]", 4},
    });
}

// The case that made the first matcher hang: every "*" has many places to try.
TEST(MaskTest, ManyStarGroupsFailQuickly)
{
    const TMask mask(Repeat("*a", 20) + "b");
    EXPECT_FALSE(mask.MatchName(Repeat("a", 60)));
    EXPECT_TRUE(mask.MatchName(Repeat("a", 60) + "b"));
    EXPECT_FALSE(TMask(Repeat("*a", 29) + "*b").MatchName(Repeat("a", 255)));
}

TEST(MaskTest, OneMaskServesSeveralThreads)
{
    const TMask mask("*a*[0-9]?.pas");
    const std::vector<std::string> names = {"xa1y.pas", "a1.pas", "abc9z.PAS", "a9.pa"};
    std::vector<std::thread> threads;
    std::vector<std::vector<bool>> results(4);
    for (auto& result : results)
        threads.emplace_back([&] {
            for (int round = 0; round < 1000; ++round)
                for (const std::string& name : names)
                    if (round == 0)
                        result.push_back(mask.MatchName(name));
                    else
                        EXPECT_EQ(mask.MatchName(name), result[&name - names.data()]);
        });
    for (auto& thread : threads)
        thread.join();
    for (const auto& result : results)
        EXPECT_EQ(result, (std::vector<bool>{true, false, true, false}));
}

}  // namespace
