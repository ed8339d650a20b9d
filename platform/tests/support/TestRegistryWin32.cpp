#include "platform/tests/support/TestRegistry.h"

#include "platform/AsciiCase.h"
#include "platform/win32/UniqueHandle.h"

#include <stdexcept>
#include <vector>

namespace TestRegistry {

namespace {

void Walk(HKEY key, const std::string& path, std::set<std::string>& entries)
{
    char name[16384];
    for (DWORD i = 0;; ++i) {
        DWORD length = sizeof name;
        if (RegEnumValueA(key, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        entries.insert(UpperCase(path + "|" + name));
    }
    for (DWORD i = 0;; ++i) {
        DWORD length = sizeof name;
        if (RegEnumKeyExA(key, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        const std::string child = path.empty() ? name : path + "\\" + name;
        entries.insert(UpperCase(child));
        TUniqueKey sub;
        if (RegOpenKeyExA(key, name, 0, KEY_READ, sub.put()) == ERROR_SUCCESS)
            Walk(sub.get(), child, entries);
    }
}

// Keys LockKey gave a restricted security, by upper-cased path.
std::set<std::string>& LockedKeys()
{
    static std::set<std::string> locked;
    return locked;
}

// Gives the key a DACL that allows the current user `allowed` and nothing
// else, or (null access list) lets everyone do anything. The owner may always
// change the DACL, also of a key it can no longer read.
bool SetAccess(const std::string& path, DWORD allowed, bool lift)
{
    TUniqueKey key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, WRITE_DAC, key.put()) != ERROR_SUCCESS)
        return false;
    TUniqueHandle token;
    OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, token.put());
    DWORD size = 0;
    GetTokenInformation(token.get(), TokenUser, nullptr, 0, &size);
    std::vector<BYTE> user(size);
    const bool known = GetTokenInformation(token.get(), TokenUser, user.data(), size, &size);
    std::vector<BYTE> acl(1024);
    InitializeAcl(reinterpret_cast<ACL*>(acl.data()), static_cast<DWORD>(acl.size()), ACL_REVISION);
    if (known && allowed != 0)
        AddAccessAllowedAce(reinterpret_cast<ACL*>(acl.data()), ACL_REVISION, allowed,
                            reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid);
    SECURITY_DESCRIPTOR descriptor;
    InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION);
    SetSecurityDescriptorDacl(&descriptor, TRUE, lift ? nullptr : reinterpret_cast<ACL*>(acl.data()), FALSE);
    return known && RegSetKeySecurity(key.get(), DACL_SECURITY_INFORMATION, &descriptor) == ERROR_SUCCESS;
}

// A key of HKEY_CURRENT_USER with every right, made if missing. A fixture
// that cannot be planted fails the test rather than planting nothing.
TUniqueKey CreatedKey(const std::string& path)
{
    TUniqueKey key;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, key.put(),
                        nullptr) != ERROR_SUCCESS)
        throw std::runtime_error("cannot create the key " + path);
    return key;
}

}  // namespace

// A key that refuses all access cannot be deleted (Wine 8: RegDeleteTree
// fails with ERROR_ACCESS_DENIED, and so does every key above it), so its
// DACL is lifted first.
void DeleteKey(const std::string& path)
{
    const std::string upper = UpperCase(path);
    for (auto it = LockedKeys().begin(); it != LockedKeys().end();) {
        if (*it == upper || it->rfind(upper + "\\", 0) == 0) {
            SetAccess(*it, 0, true);
            it = LockedKeys().erase(it);
        } else {
            ++it;
        }
    }
    RegDeleteTreeA(HKEY_CURRENT_USER, path.c_str());
}

void CreateKey(const std::string& path)
{
    TUniqueKey key;
    RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, key.put(), nullptr);
}

bool KeyExists(const std::string& path)
{
    TUniqueKey key;
    return RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, key.put()) == ERROR_SUCCESS;
}

void Plant(const std::string& key, const std::string& name, std::uint32_t type, const std::string& data)
{
    RegSetValueExA(CreatedKey(key).get(), name.c_str(), 0, type, reinterpret_cast<const BYTE*>(data.data()),
                   static_cast<DWORD>(data.size()));
}

bool Read(const std::string& key, const std::string& name, std::uint32_t& type, std::string& data)
{
    TUniqueKey handle;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, handle.put()) != ERROR_SUCCESS)
        return false;
    DWORD valueType = 0;
    DWORD size = 0;
    bool found = RegQueryValueExA(handle.get(), name.c_str(), nullptr, &valueType, nullptr, &size) == ERROR_SUCCESS;
    std::vector<char> buffer(size + 1);
    found = found && RegQueryValueExA(handle.get(), name.c_str(), nullptr, &valueType,
                                      reinterpret_cast<BYTE*>(buffer.data()), &size) == ERROR_SUCCESS;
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
    TUniqueKey key;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Brenvik", 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS,
                        nullptr, key.put(), nullptr) != ERROR_SUCCESS)
        return false;
    key.reset();
    TUniqueKey probe;
    const bool broken = RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Brenvik\\Quillmere", 0, nullptr,
                                        REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, probe.put(),
                                        nullptr) != ERROR_SUCCESS;
    if (!broken) {
        probe.reset();
        DeleteKey("Software\\Brenvik");
    }
    return broken;
}

// Wine 8's server enforces a key's DACL for the current user, as Windows
// does: with only KEY_READ allowed, opening with KEY_WRITE (also through
// RegCreateKeyEx) fails with ERROR_ACCESS_DENIED while KEY_READ succeeds; with
// an empty DACL every opening fails so.
bool LockKey(const std::string& path, bool readable)
{
    CreateKey(path);
    LockedKeys().insert(UpperCase(path));
    return SetAccess(path, readable ? KEY_READ : 0, false);
}

std::string PlantUnrepresentable(const std::string& key, const std::string& name, std::uint32_t type,
                                 const std::u16string& text)
{
    const std::wstring wideName(name.begin(), name.end());
    const std::wstring wide(text.begin(), text.end());
    RegSetValueExW(CreatedKey(key).get(), wideName.c_str(), 0, type, reinterpret_cast<const BYTE*>(wide.c_str()),
                   static_cast<DWORD>((wide.size() + 1) * sizeof(wchar_t)));
    std::uint32_t readType = 0;
    std::string shown;
    Read(key, name, readType, shown);
    return shown.substr(0, shown.find('\0'));
}

bool ReadUnrepresentable(const std::string& key, const std::string& name, std::uint32_t& type, std::u16string& text)
{
    TUniqueKey handle;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, handle.put()) != ERROR_SUCCESS)
        return false;
    const std::wstring wideName(name.begin(), name.end());
    DWORD valueType = 0;
    DWORD size = 0;
    bool found = RegQueryValueExW(handle.get(), wideName.c_str(), nullptr, &valueType, nullptr, &size) == ERROR_SUCCESS;
    std::vector<wchar_t> buffer(size / sizeof(wchar_t) + 1);
    found = found && RegQueryValueExW(handle.get(), wideName.c_str(), nullptr, &valueType,
                                      reinterpret_cast<BYTE*>(buffer.data()), &size) == ERROR_SUCCESS;
    if (found) {
        type = valueType;
        const std::wstring wide(buffer.data(), wcsnlen(buffer.data(), size / sizeof(wchar_t)));
        text.assign(wide.begin(), wide.end());
    }
    return found;
}

// The real registry cannot be told to fail a write after some have succeeded.
bool FailWritesAfter(int writes) { return writes < 0; }

void PlantMachineText(const std::string& key, const std::string& name, const std::string& text)
{
    if (text.empty()) {
        RegDeleteKeyExA(HKEY_LOCAL_MACHINE, key.c_str(), KEY_WOW64_32KEY, 0);
        return;
    }
    TUniqueKey opened;
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, key.c_str(), 0, nullptr, 0, KEY_WRITE | KEY_WOW64_32KEY, nullptr,
                        opened.put(), nullptr) == ERROR_SUCCESS)
        RegSetValueExA(opened.get(), name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                       static_cast<DWORD>(text.size() + 1));
}

}  // namespace TestRegistry
