#include "scanner/Mask.h"

#include "platform/AsciiCase.h"
#include "platform/Exception.h"
#include "platform/LeadBytes.h"

#include <cstring>
#include <string_view>

namespace {

TMaskStep StepOfKind(TMaskStepKind kind)
{
    TMaskStep step;
    step.Kind = kind;
    return step;
}

TMaskStep LiteralStep(unsigned char literal)
{
    TMaskStep step;
    step.Literal = literal;
    return step;
}

// One walk over a mask text. Construction walks twice: a counting pass that
// finds every error of the text itself, then a filling pass that stores the
// steps and applies the limit on "*" groups. So a malformed set is reported
// before too many "*" groups, wherever each stands.
class MaskCompiler {
public:
    MaskCompiler(const std::string& mask, std::vector<TMaskStep>* steps)
        : Mask(mask), Text(mask), Steps(steps), LeadBytes(LeadByteTable())
    {
    }

    // Returns the number of steps, the terminating step included.
    std::size_t Compile()
    {
        std::size_t i = 0;
        while (i < Text.size()) {
            const auto c = static_cast<unsigned char>(Text[i]);
            if (c == '*') {
                Skip = true;
                ++i;
            } else if (c == '?') {
                // After "*" a "?" adds nothing: "*?" compiles as "*".
                if (!Skip)
                    Emit(StepOfKind(mkAnyChar), i);
                ++i;
            } else if (c == '[') {
                i = CompileSet(i);
            } else if (LeadBytes[c]) {
                // A lead byte that ends the text leaves its character incomplete.
                if (i + 1 >= Text.size())
                    Fail(Text.size());
                TMaskStep step = StepOfKind(mkDoubleByte);
                step.LeadByte = c;
                step.TrailByte = static_cast<unsigned char>(Text[i + 1]);
                Emit(step, i + 1);
                i += 2;
            } else {
                Emit(LiteralStep(UpCase(c)), i);
                ++i;
            }
        }
        Emit(LiteralStep(0), Text.size());
        return Count;
    }

private:
    // Parses the set whose "[" stands at `open`; returns the index after its "]".
    std::size_t CompileSet(std::size_t open)
    {
        TMaskStep step = StepOfKind(mkCharSet);
        std::size_t i = open + 1;
        if (i < Text.size() && Text[i] == '!') {
            step.Negated = true;
            ++i;
        }
        bool hasRangeStart = false;
        unsigned char rangeStart = 0;
        for (;;) {
            if (i >= Text.size())
                Fail(Text.size());
            const auto c = static_cast<unsigned char>(Text[i]);
            if (c == ']')
                break;
            if (LeadBytes[c]) {
                // Double-byte characters cannot be set members; they are passed over.
                i += 2;
            } else if (c == '-') {
                if (!hasRangeStart)
                    Fail(i);
                if (i + 1 >= Text.size())
                    Fail(Text.size());
                const unsigned char rangeEnd = UpCase(static_cast<unsigned char>(Text[i + 1]));
                for (unsigned v = rangeStart; v <= rangeEnd; ++v)
                    step.CharSet.set(v);
                i += 2;
            } else {
                rangeStart = UpCase(c);
                hasRangeStart = true;
                step.CharSet.set(rangeStart);
                ++i;
            }
        }
        if (step.CharSet.none())
            Fail(i);
        Emit(step, i);
        return i + 1;
    }

    // `at` is the index of the byte that completes the step (the text's length
    // for the terminating step), where a limit error is reported.
    void Emit(TMaskStep step, std::size_t at)
    {
        ++Count;
        if (Steps != nullptr) {
            step.SkipBefore = Skip;
            if (Skip && ++SkipSteps > TMask::MaxSkipSteps)
                Fail(at);
            Steps->push_back(step);
        }
        Skip = false;
    }

    [[noreturn]] void Fail(std::size_t index) const
    {
        throw Exception("'" + Mask + "' is an invalid mask at (" + std::to_string(index + 1) + ")");
    }

    const std::string& Mask;
    std::string_view Text;
    std::vector<TMaskStep>* Steps;
    const TByteSet& LeadBytes;
    bool Skip = false;
    int SkipSteps = 0;
    std::size_t Count = 0;
};

// The bytes of a name that a step other than the terminating one takes.
constexpr std::size_t StepWidth(const TMaskStep& step) { return step.Kind == mkDoubleByte ? 2 : 1; }

// The step's own test at position p of a name of n bytes; never reads past the end.
inline bool Fits(const TMaskStep& step, const unsigned char* name, std::size_t n, std::size_t p)
{
    if (p >= n)
        return false;
    switch (step.Kind) {
    case mkLiteral:
        return UpCase(name[p]) == step.Literal;
    case mkAnyChar:
        return true;
    case mkCharSet:
        return step.CharSet[UpCase(name[p])] != step.Negated;
    case mkDoubleByte:
        return name[p] == step.LeadByte && p + 1 < n && name[p + 1] == step.TrailByte;
    }
    return false;
}

// The first position from p on where the step fits, or n when there is none.
// Every position is tried, as for single-byte steps, so that a later "*" can
// always absorb what an earlier one would have taken.
inline std::size_t FindFrom(const TMaskStep& step, const unsigned char* name, std::size_t n, std::size_t p)
{
    if (step.Kind == mkLiteral && (step.Literal < 'A' || step.Literal > 'Z')) {
        // A byte that is no letter fits only itself, so memchr can look for it.
        const void* found = p < n ? std::memchr(name + p, step.Literal, n - p) : nullptr;
        return found != nullptr ? static_cast<std::size_t>(static_cast<const unsigned char*>(found) - name) : n;
    }
    while (p < n && !Fits(step, name, n, p))
        ++p;
    return p;
}

}  // namespace

TMask::TMask(const std::string& mask)
{
    const std::size_t count = MaskCompiler(mask, nullptr).Compile();
    Steps.reserve(count);
    MaskCompiler(mask, &Steps).Compile();

    const std::size_t last = Steps.size() - 1;
    TailStep = Steps[last].SkipBefore ? last : Steps.size();
    for (std::size_t i = last; TailStep == Steps.size() && i-- > 0;) {
        TailWidth += StepWidth(Steps[i]);
        if (Steps[i].SkipBefore)
            TailStep = i;
    }
}

// Greedy search with one retry point. Each step takes a fixed number of
// bytes, so once the steps after a "*" have fitted at their leftmost place,
// moving them further right only leaves less room for what follows: a failure
// later on can be mended only by moving the most recent "*" group. Keeping
// just that retry point gives the same results as keeping one per "*", in
// time bounded by steps times name length. The steps after the last "*" must
// end with the name, so they are tried at that one place only.
bool TMask::MatchName(const std::string& name) const
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(name.data());
    const std::size_t n = name.size();
    const std::size_t last = Steps.size() - 1;

    std::size_t p = 0;
    std::size_t i = 0;
    bool canRetry = false;
    std::size_t retryPos = 0;
    std::size_t retryStep = 0;
    for (;;) {
        const TMaskStep& step = Steps[i];
        if (i == TailStep) {
            if (n - p < TailWidth)
                return false;
            p = n - TailWidth;
            canRetry = false;
        } else if (step.SkipBefore) {
            p = FindFrom(step, bytes, n, p);
            canRetry = p < n;
            retryPos = p + 1;
            retryStep = i;
        }
        if (i == last) {
            // The terminating step fits at the end of the name and nowhere else.
            if (p == n)
                return true;
        } else if (Fits(step, bytes, n, p)) {
            p += StepWidth(step);
            ++i;
            continue;
        }
        if (!canRetry)
            return false;
        p = retryPos;
        i = retryStep;
    }
}
