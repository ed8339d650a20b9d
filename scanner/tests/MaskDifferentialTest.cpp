#include "scanner/FScanner.h"

#include "platform/tests/CodePage932.h"
#include "scanner/tests/BacktrackingModel.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

std::string RandomText(std::mt19937& random, const std::string& alphabet, int maxLength)
{
    std::uniform_int_distribution<int> length(0, maxLength);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::string text(static_cast<std::size_t>(length(random)), ' ');
    for (char& c : text)
        c = alphabet[pick(random)];
    return text;
}

// Short random masks and names over a small alphabet, so that stars, sets,
// ranges, case and double-byte characters meet often; the bounded matcher
// must agree with the full backtracking search on every pair.
void CompareWithModel(unsigned seed)
{
    const std::string maskAlphabet = std::string("**??[]!-aAbB.") + "\x82\xA0";
    const std::string nameAlphabet = std::string("aAbB.!]-") + "\x82\xA0";
    std::mt19937 random(seed);
    int compiled = 0;
    for (int round = 0; round < 20000; ++round) {
        const std::string maskText = RandomText(random, maskAlphabet, 12);
        std::unique_ptr<TMask> mask;
        try {
            mask = std::make_unique<TMask>(maskText);
        } catch (const Exception&) {
            continue;
        }
        ++compiled;
        for (int i = 0; i < 10; ++i) {
            const std::string name = RandomText(random, nameAlphabet, 14);
            ASSERT_EQ(mask->MatchName(name), BacktrackingMatch(*mask, name))
                << "mask '" << maskText << "' name '" << name << "'";
        }
    }
    EXPECT_GT(compiled, 10000);
}

TEST(MaskDifferentialTest, AgreesWithBacktrackingSearch) { CompareWithModel(1); }

TEST(MaskDifferentialTest, AgreesWithBacktrackingSearchOnDoubleByteCodePage)
{
    const ScopedLeadByteTable cp932(CodePage932LeadBytes());
    CompareWithModel(2);
}

}  // namespace
