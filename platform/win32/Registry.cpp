#include "platform/Registry.h"

#include "platform/RegistryErrors.h"
#include "platform/win32/UniqueHandle.h"

#include <algorithm>
#include <cstring>
#include <vector>

struct TRegistryKey::TOsKey {
    TUniqueKey Key;
};

// The value as the wide calls read it: the system keeps text as UTF-16, so
// writing these bytes back with the wide call restores it exactly, also
// characters the ANSI code page lacks.
struct TRegistryText::TOsText {
    DWORD Type;
    std::vector<BYTE> Data;
};

namespace {

// No key open: every call on it fails, as on a handle that is not valid.
HKEY KeyOf(const std::unique_ptr<TRegistryKey::TOsKey>& os) { return os ? os->Key.get() : nullptr; }

// Value names are the program's own ANSI texts.
std::wstring WideOf(const std::string& text)
{
    const int length = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
    return wide;
}

TOpenFailure FailureOf(LONG result)
{
    switch (result) {
    case ERROR_SUCCESS:
        return TOpenFailure::None;
    case ERROR_FILE_NOT_FOUND:
        return TOpenFailure::NotFound;
    case ERROR_ACCESS_DENIED:
        return TOpenFailure::AccessDenied;
    default:
        return TOpenFailure::Other;
    }
}

std::u16string ExactOf(const TRegistryText::TOsText& stored)
{
    std::u16string text(stored.Data.size() / sizeof(char16_t), u'\0');
    std::memcpy(text.data(), stored.Data.data(), text.size() * sizeof(char16_t));
    if (stored.Type == REG_MULTI_SZ)
        return text.substr(0, text.find_last_not_of(u'\0') + 1);
    return text.substr(0, text.find(u'\0'));
}

// Without best-fit mapping: a character the code page lacks becomes "?",
// never a near one ("Łodz" would otherwise read as "Lodz", a real-looking
// other name).
std::string AnsiOf(const std::u16string& text)
{
    const auto* wide = reinterpret_cast<const wchar_t*>(text.data());
    const int size = static_cast<int>(text.size());
    const int length = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, size, nullptr, 0, nullptr, nullptr);
    std::string ansi(static_cast<std::size_t>(std::max(length, 0)), '\0');
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, size, ansi.data(), length, nullptr, nullptr);
    return ansi;
}

}  // namespace

TRegistryText TRegistryText::Of(std::shared_ptr<const TOsText> os)
{
    std::u16string exact = ExactOf(*os);
    std::string ansi = AnsiOf(exact);
    const std::wstring back = WideOf(ansi);
    const bool lossy = back.size() != exact.size() || std::memcmp(back.data(), exact.data(), back.size() * 2) != 0;
    return TRegistryText(std::move(ansi), std::move(exact), lossy, std::move(os));
}

TRegistryText TRegistryText::FromString(const std::string& text)
{
    // As the ANSI call stores it: UTF-16 with its terminating NUL.
    const std::wstring wide = WideOf(text);
    auto stored = std::make_shared<TOsText>(TOsText{REG_SZ, std::vector<BYTE>((wide.size() + 1) * sizeof(wchar_t))});
    std::memcpy(stored->Data.data(), wide.c_str(), stored->Data.size());
    return TRegistryText(text, std::u16string(wide.begin(), wide.end()), false, std::move(stored));
}

TRegistryText TRegistryText::FromExact(const std::u16string& text)
{
    auto stored = std::make_shared<TOsText>(TOsText{REG_SZ, std::vector<BYTE>((text.size() + 1) * sizeof(char16_t))});
    std::memcpy(stored->Data.data(), text.c_str(), stored->Data.size());
    return Of(std::move(stored));
}

bool TRegistryText::SameStored(const TRegistryText& other) const
{
    return Os->Type == other.Os->Type && Os->Data == other.Os->Data;
}

std::uint32_t TRegistryText::Type() const { return Os->Type; }

TRegistryText TRegistryText::Retyped(std::uint32_t type) const
{
    return Of(std::make_shared<TOsText>(TOsText{type, Os->Data}));
}

TRegistryKey::TRegistryKey() = default;

TRegistryKey::~TRegistryKey() = default;

// Read and write access rather than full access: a policy that lets the user
// change values need not let him change the key's security or delete it.
bool TRegistryKey::Open(const TKeyPath& path, bool canCreate, TKeyAccess access)
{
    Close();
    const std::u16string& exact = path.Exact();
    const std::u16string relative = !exact.empty() && exact[0] == u'\\' ? exact.substr(1) : exact;
    const auto* wide = reinterpret_cast<const wchar_t*>(relative.c_str());
    const REGSAM rights = access == TKeyAccess::ReadWrite ? KEY_READ | KEY_WRITE : KEY_READ;
    TUniqueKey key;
    const LONG result = canCreate ? RegCreateKeyExW(HKEY_CURRENT_USER, wide, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                                    rights, nullptr, key.put(), nullptr)
                                  : RegOpenKeyExW(HKEY_CURRENT_USER, wide, 0, rights, key.put());
    Failure = FailureOf(result);
    if (result != ERROR_SUCCESS)
        return false;
    Os = std::make_unique<TOsKey>(TOsKey{std::move(key)});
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
    return ValueExists(name) ? ReadText(name).Text() : "";
}

// Through the wide call, which gives the text as the system keeps it; the
// ANSI call would map characters the code page lacks to "?" or to near ones.
TRegistryText TRegistryKey::ReadText(const std::string& name) const
{
    std::uint32_t type = REG_NONE;
    std::uint32_t size = 0;
    if (!GetDataInfo(name, type, size))
        throw GetDataFailed(name);
    if (size != 0 && type != REG_SZ && type != REG_EXPAND_SZ)
        throw InvalidDataType(name);
    return ReadStored(name);
}

TRegistryText TRegistryKey::ReadStored(const std::string& name) const
{
    const std::wstring wideName = WideOf(name);
    auto stored = std::make_shared<TRegistryText::TOsText>();
    DWORD storedSize = 0;
    if (RegQueryValueExW(KeyOf(Os), wideName.c_str(), nullptr, &stored->Type, nullptr, &storedSize) != ERROR_SUCCESS)
        throw GetDataFailed(name);
    stored->Data.resize(storedSize);
    if (RegQueryValueExW(KeyOf(Os), wideName.c_str(), nullptr, &stored->Type, stored->Data.data(), &storedSize) !=
        ERROR_SUCCESS)
        throw GetDataFailed(name);
    stored->Data.resize(storedSize);
    return TRegistryText::Of(std::move(stored));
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

void TRegistryKey::WriteText(const std::string& name, const TRegistryText& value)
{
    const TRegistryText::TOsText& stored = *value.Os;
    if (RegSetValueExW(KeyOf(Os), WideOf(name).c_str(), 0, stored.Type, stored.Data.data(),
                       static_cast<DWORD>(stored.Data.size())) != ERROR_SUCCESS)
        throw SetDataFailed(name);
}
