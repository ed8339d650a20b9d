/*
 * Deletes from one key under HKEY_CURRENT_USER the values that IsEntryPast picks for the prefix
 * and count. A key that cannot be opened ends the call quietly, while a failed deletion throws,
 * with the values before it already gone.
 */
#include "platform/ListValues.h"

#include "platform/Exception.h"
#include "platform/FileName.h"
#include "platform/win32/UniqueHandle.h"

#include <windows.h>

#include <vector>

void DeleteEntriesPast(const std::string& keyPath, const std::string& prefix, int count)
{
    const std::u16string relative = TFileName(keyPath.substr(keyPath.find_first_not_of('\\'))).Exact();
    TUniqueKey key;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, reinterpret_cast<const wchar_t*>(relative.c_str()), 0,
                      KEY_QUERY_VALUE | KEY_SET_VALUE, key.put()) != ERROR_SUCCESS)
        return;
    // Collected first: deleting while enumerating would skip values.
    std::vector<std::wstring> past;
    for (DWORD index = 0;; ++index) {
        wchar_t name[16384];
        // Set anew for each value, because the call replaces the buffer's size with the name's
        // length.
        DWORD length = sizeof name / sizeof name[0];
        if (RegEnumValueW(key.get(), index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        // Entry names are ASCII: a name with any other character is none of them.
        std::string ascii;
        for (DWORD i = 0; i < length; ++i)
            ascii += name[i] < 0x80 ? static_cast<char>(name[i]) : '\x7F';
        if (IsEntryPast(ascii, prefix, count))
            past.emplace_back(name, length);
    }
    for (const std::wstring& name : past)
        if (RegDeleteValueW(key.get(), name.c_str()) != ERROR_SUCCESS)
            throw Exception("Failed to delete '" + std::string(name.begin(), name.end()) + "'");
}
