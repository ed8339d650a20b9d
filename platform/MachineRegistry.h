#pragma once

#include <optional>
#include <string>

// A text value under HKEY_LOCAL_MACHINE, read only, from the 32-bit view of
// the registry, where 32-bit installers such as Delphi's write. The path is
// absolute from the hive's root ("\Software\..."). Nothing when the key or
// the value is missing or cannot be read, or the value is not text.
std::optional<std::string> ReadMachineText(const std::string& keyPath, const std::string& name);
