#include "platform/portable/MemoryRegistry.h"
#include "platform/tests/support/TestRegistry.h"

namespace TestRegistry {

void DeleteKey(const std::string& path)
{
    MemoryRegistry::DeleteTree(path);
    if (MemoryRegistry::UpperName(path) == "SOFTWARE\\BRENVIK")
        MemoryRegistry::FailOpening(false);
}

void CreateKey(const std::string& path) { MemoryRegistry::Create(path); }

bool KeyExists(const std::string& path) { return MemoryRegistry::Find(path) != nullptr; }

void Plant(const std::string& key, const std::string& name, std::uint32_t type, const std::string& data)
{
    MemoryRegistry::Create(key)->Values[MemoryRegistry::UpperName(name)] = {name, type, data};
}

bool Read(const std::string& key, const std::string& name, std::uint32_t& type, std::string& data)
{
    const auto found = MemoryRegistry::Find(key);
    if (!found)
        return false;
    const auto value = found->Values.find(MemoryRegistry::UpperName(name));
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

bool BreakSettingsKey()
{
    MemoryRegistry::FailOpening(true);
    return true;
}

bool FailWritesAfter(int writes)
{
    MemoryRegistry::FailWritesAfter(writes);
    return true;
}

}  // namespace TestRegistry
