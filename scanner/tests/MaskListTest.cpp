#include "scanner/FScanner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

bool SameSteps(const TMask& a, const TMask& b)
{
    if (a.StepCount() != b.StepCount())
        return false;
    for (int i = 0; i < a.StepCount(); ++i) {
        const TMaskStep& x = a.Step(i);
        const TMaskStep& y = b.Step(i);
        if (x.SkipBefore != y.SkipBefore || x.Kind != y.Kind || x.Literal != y.Literal ||
            x.Negated != y.Negated || x.CharSet != y.CharSet || x.LeadByte != y.LeadByte ||
            x.TrailByte != y.TrailByte)
            return false;
    }
    return true;
}

TEST(MaskListTest, SplitsTextIntoMasks)
{
    struct Case {
        std::string Text;
        std::vector<std::string> Masks;
    };
    const std::vector<Case> cases = {
        {"*.pas;*.dcu", {"*.pas", "*.dcu"}},
        {"*.pas;", {"*.pas"}},
        {" *.pas ", {"*.pas"}},
        {"*.pas ;  *.dcu  ", {"*.pas", "*.dcu"}},
        {"a b;c", {"a b", "c"}},
        {"", {}},
        {"   ", {}},
        {";*.pas", {"*.pas"}},
        {"*.pas;;*.dcu", {"*.pas", "*.dcu"}},
        {"*.pas; ;*.dcu", {"*.pas", "*.dcu"}},
        {"*", {"*"}},
        // Only the space is trimmed; a tab belongs to the mask.
        {"\t*.pas ", {"\t*.pas"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("'" + c.Text + "'");
        TMaskList list;
        ParseMaskList(list, c.Text);
        ASSERT_EQ(list.Count(), static_cast<int>(c.Masks.size()));
        for (int i = 0; i < list.Count(); ++i) {
            ASSERT_NE(list[i].FMask, nullptr);
            EXPECT_TRUE(SameSteps(*list[i].FMask, TMask(c.Masks[static_cast<std::size_t>(i)]))) << c.Masks[i];
        }
    }
}

TEST(MaskListTest, MatchesWhenAnyMaskFits)
{
    TMaskList list;
    ParseMaskList(list, "*.pas;*.dcu");
    EXPECT_TRUE(MatchAny(list, "unit.pas"));
    EXPECT_TRUE(MatchAny(list, "x.DCU"));
    EXPECT_FALSE(MatchAny(list, "unit.dpr"));

    TMaskList empty;
    ParseMaskList(empty, "  ");
    EXPECT_FALSE(MatchAny(empty, ""));
    EXPECT_FALSE(MatchAny(empty, "unit.pas"));
}

TEST(MaskListTest, BadPieceKeepsItemsMadeBeforeIt)
{
    TMaskList list;
    try {
        ParseMaskList(list, "*.pas; [] ;*.dcu");
        FAIL() << "no error";
    } catch (const Exception& e) {
        // The message names the trimmed piece and counts within it.
        EXPECT_STREQ(e.what(), "'[]' is an invalid mask at (2)");
    }
    ASSERT_EQ(list.Count(), 2);
    EXPECT_NE(list[0].FMask, nullptr);
    EXPECT_EQ(list[1].FMask, nullptr);
}

}  // namespace
