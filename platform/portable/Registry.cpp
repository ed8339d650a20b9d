#include "platform/Registry.h"

#include "platform/AsciiCase.h"
#include "platform/RegistryErrors.h"
#include "platform/portable/MemoryRegistry.h"

#include <algorithm>
#include <cstring>

struct TRegistryKey::TOsKey {
    std::shared_ptr<MemoryRegistry::TKey> Key;
    TKeyAccess Access;
};

// The value as the hive holds it, the test's simulated code-page view included.
struct TRegistryText::TOsText {
    MemoryRegistry::TValue Value;
};

namespace {

// The value, when the key is open and still there and the value exists.
const MemoryRegistry::TValue* FindValue(const std::unique_ptr<TRegistryKey::TOsKey>& os, const std::string& name)
{
    if (!os || os->Key->Deleted)
        return nullptr;
    const auto found = os->Key->Values.find(UpperCase(name));
    return found == os->Key->Values.end() ? nullptr : &found->second;
}

// What reads through the ANSI code page see of the value.
const std::string& NarrowData(const MemoryRegistry::TValue& value) { return value.Narrow ? *value.Narrow : value.Data; }

void Write(const std::unique_ptr<TRegistryKey::TOsKey>& os, const std::string& name, std::uint32_t type,
           std::string data, std::optional<std::string> narrow = std::nullopt)
{
    if (!os || os->Key->Deleted || os->Access != TKeyAccess::ReadWrite || !MemoryRegistry::WriteAllowed())
        throw SetDataFailed(name);
    auto& value = os->Key->Values[UpperCase(name)];
    if (value.Name.empty())
        value.Name = name;
    value.Type = type;
    value.Data = std::move(data);
    value.Narrow = std::move(narrow);
}

// As the system's access check: a key that refuses writing opens for reading only.
bool Allows(const MemoryRegistry::TKey& key, TKeyAccess access)
{
    return key.Rights == MemoryRegistry::TKeyRights::Full ||
           (key.Rights == MemoryRegistry::TKeyRights::ReadOnly && access == TKeyAccess::ReadOnly);
}

}  // namespace

// The portable code page is Latin-1: a byte is the character of that number,
// and a character above 0xFF reads as "?". A value planted as UTF-16 (with
// its code-page view beside it) keeps that data.
TRegistryText TRegistryText::Of(std::shared_ptr<const TOsText> os)
{
    const MemoryRegistry::TValue& value = os->Value;
    std::u16string exact;
    if (value.Narrow) {
        for (std::size_t i = 0; i + 1 < value.Data.size(); i += 2)
            exact += static_cast<char16_t>(static_cast<unsigned char>(value.Data[i]) |
                                           static_cast<unsigned char>(value.Data[i + 1]) << 8);
    } else {
        for (const char c : value.Data)
            exact += static_cast<char16_t>(static_cast<unsigned char>(c));
    }
    exact = value.Type == rdMultiString ? exact.substr(0, exact.find_last_not_of(u'\0') + 1)
                                        : exact.substr(0, exact.find(u'\0'));
    std::string ansi;
    bool lossy = false;
    for (const char16_t c : exact) {
        lossy = lossy || c > 0xFF;
        ansi += c > 0xFF ? '?' : static_cast<char>(c);
    }
    return TRegistryText(std::move(ansi), std::move(exact), lossy, std::move(os));
}

TRegistryText TRegistryText::FromString(const std::string& text)
{
    return Of(std::make_shared<const TOsText>(TOsText{{"", rdString, text + '\0', std::nullopt}}));
}

TRegistryText TRegistryText::FromExact(const std::u16string& text)
{
    std::string data;
    std::string narrow;
    bool wide = false;
    for (const char16_t c : text + u'\0') {
        wide = wide || c > 0xFF;
        data += static_cast<char>(c & 0xFF);
        data += static_cast<char>(c >> 8);
        narrow += c > 0xFF ? '?' : static_cast<char>(c);
    }
    if (!wide)
        return FromString(narrow.substr(0, narrow.size() - 1));
    return Of(std::make_shared<const TOsText>(TOsText{{"", rdString, data, narrow}}));
}

bool TRegistryText::SameStored(const TRegistryText& other) const
{
    const MemoryRegistry::TValue& a = Os->Value;
    const MemoryRegistry::TValue& b = other.Os->Value;
    return a.Type == b.Type && a.Data == b.Data && a.Narrow == b.Narrow;
}

std::uint32_t TRegistryText::Type() const { return Os->Value.Type; }

TRegistryText TRegistryText::Retyped(std::uint32_t type) const
{
    MemoryRegistry::TValue value = Os->Value;
    value.Type = type;
    return Of(std::make_shared<const TOsText>(TOsText{std::move(value)}));
}

TRegistryKey::TRegistryKey() = default;

TRegistryKey::~TRegistryKey() = default;

namespace {

// The hive's name for a key: the code page's text, or where the path holds a
// character beyond it, its UTF-8, so that two such paths stay two keys.
std::string HiveName(const TKeyPath& path)
{
    const std::u16string& exact = path.Exact();
    if (std::all_of(exact.begin(), exact.end(), [](char16_t c) { return c <= 0xFF; }))
        return path.Text();
    std::string utf8;
    for (const char16_t c : exact) {
        if (c < 0x80) {
            utf8 += static_cast<char>(c);
        } else if (c < 0x800) {
            utf8 += static_cast<char>(0xC0 | (c >> 6));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            utf8 += static_cast<char>(0xE0 | (c >> 12));
            utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return utf8;
}

}  // namespace

bool TRegistryKey::Open(const TKeyPath& keyPath, bool canCreate, TKeyAccess access)
{
    Close();
    const std::string path = HiveName(keyPath);
    auto key = MemoryRegistry::Find(path);
    if (MemoryRegistry::OpeningFails())
        Failure = TOpenFailure::Other;
    else if (key && !Allows(*key, access))
        Failure = TOpenFailure::AccessDenied;
    else if (!key && !canCreate)
        Failure = TOpenFailure::NotFound;
    else
        Failure = TOpenFailure::None;
    if (Failure != TOpenFailure::None)
        return false;
    Os = std::make_unique<TOsKey>(TOsKey{key ? std::move(key) : MemoryRegistry::Create(path), access});
    return true;
}

void TRegistryKey::Close() { Os.reset(); }

bool TRegistryKey::ValueExists(const std::string& name) const { return FindValue(Os, name) != nullptr; }

bool TRegistryKey::GetDataInfo(const std::string& name, std::uint32_t& type, std::uint32_t& size) const
{
    const MemoryRegistry::TValue* value = FindValue(Os, name);
    if (value == nullptr)
        return false;
    type = value->Type;
    size = static_cast<std::uint32_t>(NarrowData(*value).size());
    return true;
}

std::int32_t TRegistryKey::ReadInteger(const std::string& name) const
{
    const MemoryRegistry::TValue* value = FindValue(Os, name);
    // As the system's call into a 4-byte buffer: missing or longer data fails.
    if (value == nullptr || NarrowData(*value).size() > sizeof(std::int32_t))
        throw GetDataFailed(name);
    if (value->Type != rdInteger)
        throw InvalidDataType(name);
    const std::string& data = NarrowData(*value);
    std::int32_t result = 0;
    std::memcpy(&result, data.data(), data.size());
    return result;
}

std::string TRegistryKey::ReadString(const std::string& name) const
{
    return ValueExists(name) ? ReadText(name).Text() : "";
}

TRegistryText TRegistryKey::ReadText(const std::string& name) const
{
    const MemoryRegistry::TValue* value = FindValue(Os, name);
    if (value == nullptr)
        throw GetDataFailed(name);
    if (!NarrowData(*value).empty() && value->Type != rdString && value->Type != rdExpandString)
        throw InvalidDataType(name);
    return ReadStored(name);
}

TRegistryText TRegistryKey::ReadStored(const std::string& name) const
{
    const MemoryRegistry::TValue* value = FindValue(Os, name);
    if (value == nullptr)
        throw GetDataFailed(name);
    return TRegistryText::Of(std::make_shared<const TRegistryText::TOsText>(TRegistryText::TOsText{*value}));
}

void TRegistryKey::WriteInteger(const std::string& name, std::int32_t value)
{
    Write(Os, name, rdInteger, std::string(reinterpret_cast<const char*>(&value), sizeof value));
}

void TRegistryKey::WriteString(const std::string& name, const std::string& value)
{
    Write(Os, name, rdString, value + '\0');
}

void TRegistryKey::WriteText(const std::string& name, const TRegistryText& value)
{
    const MemoryRegistry::TValue& stored = value.Os->Value;
    Write(Os, name, stored.Type, stored.Data, stored.Narrow);
}
