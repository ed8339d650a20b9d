#include "platform/Registry.h"

#include "platform/RegistryErrors.h"

#include <windows.h>

#include <cstring>
#include <vector>

struct TRegistryKey::TOsKey {
    explicit TOsKey(HKEY key) : Key(key) {}
    ~TOsKey() { RegCloseKey(Key); }
    TOsKey(const TOsKey&) = delete;
    TOsKey& operator=(const TOsKey&) = delete;
    const HKEY Key;
};

namespace {

// No key open: every call on it fails, as on a handle that is not valid.
HKEY KeyOf(const std::unique_ptr<TRegistryKey::TOsKey>& os) { return os ? os->Key : nullptr; }

}  // namespace

TRegistryKey::TRegistryKey() = default;

TRegistryKey::~TRegistryKey() = default;

bool TRegistryKey::Open(const std::string& path, bool canCreate)
{
    Close();
    const std::string relative = !path.empty() && path[0] == '\\' ? path.substr(1) : path;
    HKEY key = nullptr;
    const LONG result =
        canCreate ? RegCreateKeyExA(HKEY_CURRENT_USER, relative.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                    KEY_ALL_ACCESS, nullptr, &key, nullptr)
                  : RegOpenKeyExA(HKEY_CURRENT_USER, relative.c_str(), 0, KEY_ALL_ACCESS, &key);
    if (result != ERROR_SUCCESS)
        return false;
    Os = std::make_unique<TOsKey>(key);
    return true;
}

void TRegistryKey::Close() { Os.reset(); }

bool TRegistryKey::ValueExists(const std::string& name) const
{
    return RegQueryValueExA(KeyOf(Os), name.c_str(), nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

bool TRegistryKey::GetDataInfo(const std::string& name, std::uint32_t& type, std::uint32_t& size) const
{
    DWORD valueType = REG_NONE;
    DWORD valueSize = 0;
    if (RegQueryValueExA(KeyOf(Os), name.c_str(), nullptr, &valueType, nullptr, &valueSize) != ERROR_SUCCESS)
        return false;
    type = valueType;
    size = valueSize;
    return true;
}

std::int32_t TRegistryKey::ReadInteger(const std::string& name) const
{
    // Data longer than the 4-byte buffer fails the call (ERROR_MORE_DATA).
    std::int32_t value = 0;
    DWORD type = REG_NONE;
    DWORD size = sizeof value;
    if (RegQueryValueExA(KeyOf(Os), name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) !=
        ERROR_SUCCESS)
        throw GetDataFailed(name);
    if (type != REG_DWORD)
        throw InvalidDataType(name);
    return value;
}

std::string TRegistryKey::ReadString(const std::string& name) const
{
    std::uint32_t type = REG_NONE;
    std::uint32_t size = 0;
    if (!GetDataInfo(name, type, size) || size == 0)
        return "";
    if (type != REG_SZ && type != REG_EXPAND_SZ)
        throw InvalidDataType(name);
    std::vector<char> data(size);
    DWORD readType = REG_NONE;
    DWORD readSize = size;
    if (RegQueryValueExA(KeyOf(Os), name.c_str(), nullptr, &readType, reinterpret_cast<BYTE*>(data.data()),
                         &readSize) != ERROR_SUCCESS)
        throw GetDataFailed(name);
    const std::size_t length = std::min<std::size_t>(readSize, data.size());
    return std::string(data.data(), strnlen(data.data(), length));
}

void TRegistryKey::WriteInteger(const std::string& name, std::int32_t value)
{
    if (RegSetValueExA(KeyOf(Os), name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                       sizeof value) != ERROR_SUCCESS)
        throw SetDataFailed(name);
}

void TRegistryKey::WriteString(const std::string& name, const std::string& value)
{
    if (RegSetValueExA(KeyOf(Os), name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                       static_cast<DWORD>(value.size() + 1)) != ERROR_SUCCESS)
        throw SetDataFailed(name);
}
