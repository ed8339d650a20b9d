#include "platform/AsciiCase.h"
#include "platform/portable/MachineHive.h"
#include "platform/portable/MemoryRegistry.h"
#include "platform/tests/support/TestRegistry.h"

namespace TestRegistry {

void DeleteKey(const std::string& path)
{
    MemoryRegistry::DeleteTree(path);
    if (UpperCase(path) == "SOFTWARE\\BRENVIK")
        MemoryRegistry::FailOpening(false);
}

void CreateKey(const std::string& path) { MemoryRegistry::Create(path); }

bool KeyExists(const std::string& path) { return MemoryRegistry::Find(path) != nullptr; }

void Plant(const std::string& key, const std::string& name, std::uint32_t type, const std::string& data)
{
    MemoryRegistry::Create(key)->Values[UpperCase(name)] = {name, type, data, std::nullopt};
}

bool Read(const std::string& key, const std::string& name, std::uint32_t& type, std::string& data)
{
    const auto found = MemoryRegistry::Find(key);
    if (!found)
        return false;
    const auto value = found->Values.find(UpperCase(name));
    if (value == found->Values.end())
        return false;
    type = value->second.Type;
    data = value->second.Data;
    return true;
}

std::set<std::string> Snapshot()
{
    std::set<std::string> entries;
    for (const auto& [path, key] : MemoryRegistry::Keys()) {
        entries.insert(path);
        for (const auto& [name, value] : key->Values)
            entries.insert(path + "|" + name);
    }
    return entries;
}

bool LockKey(const std::string& path, bool readable)
{
    MemoryRegistry::Create(path)->Rights =
        readable ? MemoryRegistry::TKeyRights::ReadOnly : MemoryRegistry::TKeyRights::None;
    return true;
}

// The hive keeps the planted UTF-16 bytes as the value's data, and shows
// every character outside its code page (Latin-1) as "?" to reads through it.
std::string PlantUnrepresentable(const std::string& key, const std::string& name, std::uint32_t type,
                                 const std::u16string& text)
{
    std::string data;
    std::string shown;
    for (const char16_t c : text + u'\0') {
        data += static_cast<char>(c & 0xFF);
        data += static_cast<char>(c >> 8);
        shown += c <= 0xFF ? static_cast<char>(c) : '?';
    }
    MemoryRegistry::Create(key)->Values[UpperCase(name)] = {name, type, data, shown};
    return shown.substr(0, shown.size() - 1);
}

// A value written through the code page holds its bytes; one planted above, or
// written back as it was read, its UTF-16 data.
bool ReadUnrepresentable(const std::string& key, const std::string& name, std::uint32_t& type, std::u16string& text)
{
    const auto found = MemoryRegistry::Find(key);
    if (!found || !found->Values.count(UpperCase(name)))
        return false;
    const MemoryRegistry::TValue& value = found->Values.at(UpperCase(name));
    type = value.Type;
    text.clear();
    if (!value.Narrow) {
        for (const char c : value.Data.substr(0, value.Data.find('\0')))
            text += static_cast<char16_t>(static_cast<unsigned char>(c));
        return true;
    }
    for (std::size_t i = 0; i + 1 < value.Data.size(); i += 2) {
        const auto c = static_cast<char16_t>(static_cast<unsigned char>(value.Data[i]) |
                                             static_cast<unsigned char>(value.Data[i + 1]) << 8);
        if (c == 0)
            break;
        text += c;
    }
    return true;
}

bool BreakSettingsKey()
{
    MemoryRegistry::FailOpening(true);
    return true;
}

void PlantMachineText(const std::string& key, const std::string& name, const std::string& text)
{
    if (text.empty())
        MachineHive::Clear();
    else
        MachineHive::Plant("\\" + key, name, text);
}

bool FailWritesAfter(int writes)
{
    MemoryRegistry::FailWritesAfter(writes);
    return true;
}

}  // namespace TestRegistry
