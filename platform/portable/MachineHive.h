#pragma once

#include <string>

// The portable backend's HKEY_LOCAL_MACHINE: text values in memory, empty
// until a test plants some.
namespace MachineHive {

void Plant(const std::string& keyPath, const std::string& name, const std::string& text);
void Clear();

}  // namespace MachineHive
