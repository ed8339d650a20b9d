#pragma once

#include "platform/AsciiCase.h"
#include "scanner/Mask.h"

#include <string>

// The matcher as first designed: a retry stack that keeps a retry point for
// every "*" step reached. Exponential in the worst case, so only for short
// masks and names; the reference the bounded matcher must agree with.
inline bool BacktrackingMatch(const TMask& mask, const std::string& name)
{
    const auto* s = reinterpret_cast<const unsigned char*>(name.data());
    const std::size_t n = name.size();
    const int last = mask.StepCount() - 1;

    auto fits = [&](const TMaskStep& step, int index, std::size_t p) {
        if (index == last)
            return p == n;
        if (p >= n)
            return false;
        switch (step.Kind) {
        case mkLiteral: return UpCase(s[p]) == step.Literal;
        case mkAnyChar: return true;
        case mkCharSet: return step.CharSet[UpCase(s[p])] != step.Negated;
        case mkDoubleByte: return s[p] == step.LeadByte && p + 1 < n && s[p + 1] == step.TrailByte;
        }
        return false;
    };

    struct RetryPoint {
        std::size_t Pos;
        int Step;
    };
    RetryPoint stack[TMask::MaxSkipSteps];
    int depth = 0;

    std::size_t p = 0;
    int i = 0;
    for (;;) {
        // One attempt: runs until a step does not fit.
        for (;; ++i) {
            const TMaskStep& step = mask.Step(i);
            if (step.SkipBefore) {
                while (p < n && !fits(step, i, p))
                    ++p;
                if (p < n)
                    stack[depth++] = {p + 1, i};
            }
            if (!fits(step, i, p))
                break;
            if (i == last)
                return true;
            p += step.Kind == mkDoubleByte ? 2 : 1;
        }
        if (depth == 0)
            return false;
        --depth;
        p = stack[depth].Pos;
        i = stack[depth].Step;
    }
}
