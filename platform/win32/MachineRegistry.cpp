/*
 * Reads one text value from HKEY_LOCAL_MACHINE, in the registry's 32-bit view even for a 64-bit
 * program, and gives nullopt when the key or value cannot be read or is not text.
 */
#include "platform/MachineRegistry.h"

#include "platform/win32/UniqueHandle.h"

#include <windows.h>

#include <algorithm>

std::optional<std::string> ReadMachineText(const std::string& keyPath, const std::string& name)
{
    const std::string relative = !keyPath.empty() && keyPath[0] == '\\' ? keyPath.substr(1) : keyPath;
    TUniqueKey key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, relative.c_str(), 0, KEY_READ | KEY_WOW64_32KEY, key.put()) !=
        ERROR_SUCCESS)
        return std::nullopt;
    DWORD type = REG_NONE;
    DWORD size = 0;
    // This first query gets only type and size; REG_EXPAND_SZ text is returned with its %NAME%
    // parts unexpanded.
    if (RegQueryValueExA(key.get(), name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ))
        return std::nullopt;
    std::string text(size, '\0');
    if (RegQueryValueExA(key.get(), name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &size) !=
        ERROR_SUCCESS)
        return std::nullopt;
    // Up to the first NUL: the stored one, or none when the data lacks it.
    text.resize(std::min<std::size_t>(size, text.find('\0')));
    return text;
}
