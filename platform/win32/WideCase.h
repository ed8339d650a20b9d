#pragma once

#include <windows.h>

#include <string>

// Letter case aside, character by character, as the file system and the
// registry compare names (a language's rules, which take "ss" for "\u00DF",
// do not apply).
inline std::wstring UpperCased(std::wstring text)
{
    CharUpperBuffW(text.data(), static_cast<DWORD>(text.size()));
    return text;
}

inline bool SameIgnoringCase(const std::wstring& one, const std::wstring& other)
{
    return UpperCased(one) == UpperCased(other);
}
