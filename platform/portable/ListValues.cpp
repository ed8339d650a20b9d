#include "platform/ListValues.h"

#include "platform/Exception.h"
#include "platform/portable/MemoryRegistry.h"

#include <vector>

void DeleteEntriesPast(const std::string& keyPath, const std::string& prefix, int count)
{
    const auto key = MemoryRegistry::Find(keyPath);
    if (!key || key->Deleted)
        return;
    std::vector<std::string> past;
    for (const auto& [upper, value] : key->Values)
        if (IsEntryPast(value.Name, prefix, count))
            past.push_back(upper);
    for (const std::string& upper : past) {
        if (key->Rights != MemoryRegistry::TKeyRights::Full || !MemoryRegistry::WriteAllowed())
            throw Exception("Failed to delete '" + key->Values[upper].Name + "'");
        key->Values.erase(upper);
    }
}
