#include "platform/StandardStream.h"

namespace {

// Enough to write a long list in few calls; a line is never split across two.
constexpr std::size_t Held = 16384;

}  // namespace

TStandardStream::~TStandardStream() { sync(); }

TStandardStream::int_type TStandardStream::overflow(int_type c)
{
    if (traits_type::eq_int_type(c, traits_type::eof()))
        return sync() == 0 ? traits_type::not_eof(c) : traits_type::eof();
    const char byte = traits_type::to_char_type(c);
    return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
}

std::streamsize TStandardStream::xsputn(const char* text, std::streamsize size)
{
    if (!Failed.empty())
        return 0;
    Pending.append(text, static_cast<std::size_t>(size));
    if (Pending.size() >= Held) {
        const std::size_t lineEnd = Pending.rfind('\n');
        if (lineEnd != std::string::npos) {
            const bool written = Write(Pending.substr(0, lineEnd + 1));
            Pending.erase(0, lineEnd + 1);
            if (!written)
                return 0;
        }
    }
    return size;
}

int TStandardStream::sync()
{
    if (!Failed.empty())
        return -1;
    if (Pending.empty())
        return 0;
    const bool written = Write(Pending);
    Pending.clear();
    return written ? 0 : -1;
}
