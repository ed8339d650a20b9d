// Fuzzes mask compilation and matching. Input: one flag byte (bit 0 installs
// the lead bytes of code page 932), then the mask text, "\n", the name.
// Checks that errors are well formed, that matching never misbehaves, and,
// for short inputs, that the matcher agrees with the full backtracking search.
#include "scanner/FScanner.h"

#include "platform/tests/CodePage932.h"
#include "scanner/tests/BacktrackingModel.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

void CheckError(const std::string& text, const Exception& error)
{
    const std::string prefix = "'" + text + "' is an invalid mask at (";
    const std::string& message = error.Message();
    Check(message.compare(0, prefix.size(), prefix) == 0 && message.back() == ')');
    const long position = std::strtol(message.c_str() + prefix.size(), nullptr, 10);
    Check(position >= 1 && static_cast<std::size_t>(position) <= text.size() + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    static const TByteSet cp932 = CodePage932LeadBytes();
    InstallLeadByteTable((data[0] & 1) ? cp932 : TByteSet{});

    const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::size_t split = input.find('\n');
    const std::string maskText = input.substr(0, split);
    const std::string name = split == std::string::npos ? std::string() : input.substr(split + 1);

    try {
        const TMask mask(maskText);
        const bool fits = mask.MatchName(name);
        if (maskText.size() <= 12 && name.size() <= 12)
            Check(fits == BacktrackingMatch(mask, name));
    } catch (const Exception& e) {
        CheckError(maskText, e);
    }

    TMaskList list;
    try {
        ParseMaskList(list, maskText);
        MatchAny(list, name);
    } catch (const Exception&) {
        Check(list.Count() > 0 && list[list.Count() - 1].FMask == nullptr);
    }
    return 0;
}
