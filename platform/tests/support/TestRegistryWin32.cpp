#include "platform/tests/support/TestRegistry.h"

#include <windows.h>

#include <algorithm>
#include <vector>

namespace TestRegistry {

namespace {

std::string Upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; });
    return text;
}

void Walk(HKEY key, const std::string& path, std::set<std::string>& entries)
{
    char name[16384];
    for (DWORD i = 0;; ++i) {
        DWORD length = sizeof name;
        if (RegEnumValueA(key, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        entries.insert(Upper(path + "|" + name));
    }
    for (DWORD i = 0;; ++i) {
        DWORD length = sizeof name;
        if (RegEnumKeyExA(key, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        const std::string child = path.empty() ? name : path + "\\" + name;
        entries.insert(Upper(child));
        HKEY sub = nullptr;
        if (RegOpenKeyExA(key, name, 0, KEY_READ, &sub) == ERROR_SUCCESS) {
            Walk(sub, child, entries);
            RegCloseKey(sub);
        }
    }
}

}  // namespace

void DeleteKey(const std::string& path) { RegDeleteTreeA(HKEY_CURRENT_USER, path.c_str()); }

void CreateKey(const std::string& path)
{
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) ==
        ERROR_SUCCESS)
        RegCloseKey(key);
}

bool KeyExists(const std::string& path)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

void Plant(const std::string& key, const std::string& name, std::uint32_t type, const std::string& data)
{
    HKEY handle = nullptr;
    RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &handle, nullptr);
    RegSetValueExA(handle, name.c_str(), 0, type, reinterpret_cast<const BYTE*>(data.data()),
                   static_cast<DWORD>(data.size()));
    RegCloseKey(handle);
}

bool Read(const std::string& key, const std::string& name, std::uint32_t& type, std::string& data)
{
    HKEY handle = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS)
        return false;
    DWORD valueType = 0;
    DWORD size = 0;
    bool found = RegQueryValueExA(handle, name.c_str(), nullptr, &valueType, nullptr, &size) == ERROR_SUCCESS;
    std::vector<char> buffer(size + 1);
    found = found && RegQueryValueExA(handle, name.c_str(), nullptr, &valueType, reinterpret_cast<BYTE*>(buffer.data()),
                                      &size) == ERROR_SUCCESS;
    RegCloseKey(handle);
    if (found) {
        type = valueType;
        data.assign(buffer.data(), size);
    }
    return found;
}

std::set<std::string> Snapshot()
{
    std::set<std::string> entries;
    Walk(HKEY_CURRENT_USER, "", entries);
    return entries;
}

// A non-volatile key cannot be made below a volatile one.
bool BreakSettingsKey()
{
    DeleteKey("Software\\Brenvik");
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Brenvik", 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS,
                        nullptr, &key, nullptr) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    HKEY probe = nullptr;
    const bool broken = RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Brenvik\\Quillmere", 0, nullptr,
                                        REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &probe,
                                        nullptr) != ERROR_SUCCESS;
    if (!broken) {
        RegCloseKey(probe);
        DeleteKey("Software\\Brenvik");
    }
    return broken;
}

// The real registry cannot be told to fail a write after some have succeeded.
bool FailWritesAfter(int writes) { return writes < 0; }

}  // namespace TestRegistry
