#include "platform/Registry.h"

#include "platform/RegistryErrors.h"
#include "platform/portable/MemoryRegistry.h"

#include <cstring>

struct TRegistryKey::TOsKey {
    std::shared_ptr<MemoryRegistry::TKey> Key;
};

namespace {

// The value, when the key is open and still there and the value exists.
const MemoryRegistry::TValue* FindValue(const std::unique_ptr<TRegistryKey::TOsKey>& os, const std::string& name)
{
    if (!os || os->Key->Deleted)
        return nullptr;
    const auto found = os->Key->Values.find(MemoryRegistry::UpperName(name));
    return found == os->Key->Values.end() ? nullptr : &found->second;
}

void Write(const std::unique_ptr<TRegistryKey::TOsKey>& os, const std::string& name, std::uint32_t type,
           std::string data)
{
    if (!os || os->Key->Deleted || !MemoryRegistry::WriteAllowed())
        throw SetDataFailed(name);
    auto& value = os->Key->Values[MemoryRegistry::UpperName(name)];
    if (value.Name.empty())
        value.Name = name;
    value.Type = type;
    value.Data = std::move(data);
}

}  // namespace

TRegistryKey::TRegistryKey() = default;

TRegistryKey::~TRegistryKey() = default;

bool TRegistryKey::Open(const std::string& path, bool canCreate)
{
    Close();
    if (MemoryRegistry::OpeningFails())
        return false;
    auto key = canCreate ? MemoryRegistry::Create(path) : MemoryRegistry::Find(path);
    if (!key)
        return false;
    Os = std::make_unique<TOsKey>(TOsKey{std::move(key)});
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
    size = static_cast<std::uint32_t>(value->Data.size());
    return true;
}

std::int32_t TRegistryKey::ReadInteger(const std::string& name) const
{
    const MemoryRegistry::TValue* value = FindValue(Os, name);
    // As the system's call into a 4-byte buffer: missing or longer data fails.
    if (value == nullptr || value->Data.size() > sizeof(std::int32_t))
        throw GetDataFailed(name);
    if (value->Type != rdInteger)
        throw InvalidDataType(name);
    std::int32_t result = 0;
    std::memcpy(&result, value->Data.data(), value->Data.size());
    return result;
}

std::string TRegistryKey::ReadString(const std::string& name) const
{
    const MemoryRegistry::TValue* value = FindValue(Os, name);
    if (value == nullptr || value->Data.empty())
        return "";
    if (value->Type != rdString && value->Type != rdExpandString)
        throw InvalidDataType(name);
    return std::string(value->Data.c_str(), strnlen(value->Data.c_str(), value->Data.size()));
}

void TRegistryKey::WriteInteger(const std::string& name, std::int32_t value)
{
    Write(Os, name, rdInteger, std::string(reinterpret_cast<const char*>(&value), sizeof value));
}

void TRegistryKey::WriteString(const std::string& name, const std::string& value)
{
    Write(Os, name, rdString, value + '\0');
}
