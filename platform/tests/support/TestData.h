#pragma once

#include "platform/ListBox.h"
#include "platform/Registry.h"
#include "platform/tests/support/TestRegistry.h"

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

// A stored value as text: a REG_DWORD as its number, a string up to its NUL,
// "<none>" when there is no such value.
inline std::string StoredText(const std::string& key, const std::string& name)
{
    std::uint32_t type = 0;
    std::string data;
    if (!TestRegistry::Read(key, name, type, data))
        return "<none>";
    if (type == rdInteger && data.size() == 4)
        return std::to_string(*reinterpret_cast<const std::int32_t*>(data.data()));
    return data.substr(0, data.find('\0'));
}
