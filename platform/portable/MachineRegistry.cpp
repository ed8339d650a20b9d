#include "platform/MachineRegistry.h"

#include "platform/AsciiCase.h"
#include "platform/portable/MachineHive.h"

#include <map>
#include <utility>

namespace {

// Key paths and value names ignore letter case, as the system's do.
struct TCaseless {
    bool operator()(const std::pair<std::string, std::string>& a, const std::pair<std::string, std::string>& b) const
    {
        if (const int keys = CompareText(a.first, b.first); keys != 0)
            return keys < 0;
        return CompareText(a.second, b.second) < 0;
    }
};

std::map<std::pair<std::string, std::string>, std::string, TCaseless>& Values()
{
    static std::map<std::pair<std::string, std::string>, std::string, TCaseless> values;
    return values;
}

}  // namespace

void MachineHive::Plant(const std::string& keyPath, const std::string& name, const std::string& text)
{
    Values()[{keyPath, name}] = text;
}

void MachineHive::Clear() { Values().clear(); }

std::optional<std::string> ReadMachineText(const std::string& keyPath, const std::string& name)
{
    const auto found = Values().find({keyPath, name});
    if (found == Values().end())
        return std::nullopt;
    return found->second;
}
