#include "scanner/FScanner.h"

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
        std::string Members;  // every byte value the set holds, in rising order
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
        ASSERT_EQ(mask.StepCount(), 2);
        const TMaskStep& step = mask.Step(0);
        ASSERT_EQ(step.Kind, mkCharSet);
        std::string members;
        for (unsigned v = 0; v < 256; ++v)
            if (step.CharSet[v])
                members += static_cast<char>(v);
        EXPECT_EQ(members, c.Members);
        EXPECT_EQ(step.Negated, c.Mask[1] == '!');
    }
}

TEST(MaskTest, CompilesSteps)
{
    struct Case {
        std::string Mask;
        int StepCount;
        int SkipSteps;
    };
    const std::vector<Case> cases = {
        {"", 1, 0},
        {"*", 1, 1},
        {"*?", 1, 1},
        {"***?*a", 2, 1},
        {"?*", 2, 1},
        {"a?[b]", 4, 0},
        {Repeat("*a", 30), 31, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Mask);
        const TMask mask(c.Mask);
        ASSERT_EQ(mask.StepCount(), c.StepCount);
        int skipSteps = 0;
        for (int i = 0; i < mask.StepCount(); ++i)
            skipSteps += mask.Step(i).SkipBefore;
        EXPECT_EQ(skipSteps, c.SkipSteps);
        const TMaskStep& terminator = mask.Step(mask.StepCount() - 1);
        EXPECT_EQ(terminator.Kind, mkLiteral);
        EXPECT_EQ(terminator.Literal, 0);
    }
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

    const TMask mask("\x82\xA0*");
    ASSERT_EQ(mask.StepCount(), 2);
    EXPECT_EQ(mask.Step(0).Kind, mkDoubleByte);
    EXPECT_EQ(mask.Step(0).LeadByte, 0x82);
    EXPECT_EQ(mask.Step(0).TrailByte, 0xA0);

    ExpectMatches({
        {"\x82\xA0", "\x82\xA0", true},
        // The trail byte is taken as written: "a" after a lead byte is not upper-cased.
        {"\x82\x61", "\x82\x41", false},
        {"\x82\x61", "\x82\x61", true},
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
