#include "scanner/FScanner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each piece must fit exactly the names its own mask fits; a space kept or a
// character lost in the split shows in one of these.
const std::vector<std::string> Probes = {
    "", "unit.pas", " unit.pas", "unit.pas ", "\tunit.pas", "unit.dcu", " unit.dcu", "unit.dcu  ",
    "a b", "ab", "a  b", "c", " c", "c ", "x",
};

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
            const TMask expected(c.Masks[static_cast<std::size_t>(i)]);
            for (const std::string& name : Probes)
                EXPECT_EQ(list[i].FMask->MatchName(name), expected.MatchName(name))
                    << "mask " << i << " '" << c.Masks[static_cast<std::size_t>(i)] << "' name '" << name << "'";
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
