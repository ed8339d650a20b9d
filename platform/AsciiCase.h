#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <type_traits>

// Letter case as the file system, the registry and the lists ignore it: only
// a to z and A to Z, whatever the locale or code page, so that the order and
// the matches never change with the machine.

constexpr unsigned char UpCase(unsigned char c)
{
    return static_cast<unsigned char>(c - 'a') < 26 ? static_cast<unsigned char>(c - ('a' - 'A')) : c;
}

constexpr unsigned char LowCase(unsigned char c)
{
    return static_cast<unsigned char>(c - 'A') < 26 ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}

inline std::string UpperCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return static_cast<char>(UpCase(static_cast<unsigned char>(c))); });
    return text;
}

// Compares two texts with ASCII letter case ignored, letters as lower case (so
// "_" sorts before the letters): negative, zero or positive. ANSI texts by
// their bytes, exact (UTF-16) texts by their code units.
template <typename Char>
int CompareText(const std::basic_string<Char>& a, const std::basic_string<Char>& b)
{
    const auto low = [](Char c) {
        const auto unit = static_cast<unsigned>(static_cast<std::make_unsigned_t<Char>>(c));
        return static_cast<int>(unit - 'A' < 26 ? unit + ('a' - 'A') : unit);
    };
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const int difference = low(a[i]) - low(b[i]);
        if (difference != 0)
            return difference;
    }
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

inline int CompareText(const std::string& a, const std::string& b) { return CompareText<char>(a, b); }
inline int CompareText(const std::u16string& a, const std::u16string& b) { return CompareText<char16_t>(a, b); }
