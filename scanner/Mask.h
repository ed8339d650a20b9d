#pragma once

#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

enum TMaskStepKind : std::uint8_t { mkLiteral, mkAnyChar, mkCharSet, mkDoubleByte };

// Members of a character set, upper-cased, one bit per byte value.
using TMaskCharSet = std::bitset<256>;

// One compiled element of a mask. Only the fields of its Kind are meaningful.
struct TMaskStep {
    bool SkipBefore = false;  // a "*" stands before this step
    TMaskStepKind Kind = mkLiteral;
    unsigned char Literal = 0;  // mkLiteral: the byte upper-cased; 0 in the terminating step
    bool Negated = false;       // mkCharSet: the set began with "!"
    unsigned char LeadByte = 0;   // mkDoubleByte: the character's bytes as written
    unsigned char TrailByte = 0;
    TMaskCharSet CharSet;       // mkCharSet
};

// A file-name mask with "*", "?", character sets in "[...]" (with "!" and
// ranges) and literal bytes that ignore ASCII letter case. Compiled once on
// construction; raises the invalid-mask error for a bad text.
class TMask {
public:
    // At most this many steps may follow a "*".
    static constexpr int MaxSkipSteps = 30;

    explicit TMask(const std::string& mask);

    // True when the whole name fits. Safe to call from several threads at once.
    bool MatchName(const std::string& name) const;

    // The compiled steps, for the backtracking search the matcher is checked
    // against; the last one is the terminating step.
    int StepCount() const { return static_cast<int>(Steps.size()); }
    const TMaskStep& Step(int index) const { return Steps[static_cast<std::size_t>(index)]; }

private:
    std::vector<TMaskStep> Steps;
    // The last step after a "*" (none: the step count) and the bytes that it
    // and the steps after it take: that tail must end with the name.
    std::size_t TailStep = 0;
    std::size_t TailWidth = 0;
};
