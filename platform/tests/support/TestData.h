#pragma once

#include "platform/ListBox.h"

#include <cstdint>
#include <string>
#include <vector>

// The entries of a list, in its order.
inline std::vector<std::string> EntriesOf(const TListBox& list)
{
    std::vector<std::string> entries;
    for (int i = 0; i < list.Count(); ++i)
        entries.push_back(list.Get(i));
    return entries;
}

// Registry data as the system stores it: a REG_SZ text with its NUL, a REG_DWORD.
inline std::string Sz(const std::string& text) { return text + '\0'; }
inline std::string Dword(std::int32_t value) { return std::string(reinterpret_cast<const char*>(&value), 4); }
