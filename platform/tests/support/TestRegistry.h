#pragma once

#include <cstdint>
#include <set>
#include <string>

// Plants and inspects values under HKEY_CURRENT_USER for tests: through the
// system's calls on Windows (Wine's registry in the test prefix), in the
// in-memory hive elsewhere. Paths are from the hive's root, without a
// leading "\".
namespace TestRegistry {

void DeleteKey(const std::string& path);
void CreateKey(const std::string& path);
bool KeyExists(const std::string& path);
void Plant(const std::string& key, const std::string& name, std::uint32_t type, const std::string& data);
bool Read(const std::string& key, const std::string& name, std::uint32_t& type, std::string& data);
// Every key ("PATH") and value ("PATH|NAME") of the hive, upper-cased.
std::set<std::string> Snapshot();

// Makes opening the settings key "Software\Brenvik\Quillmere" fail until
// DeleteKey("Software\Brenvik"); false where the system cannot be made to.
bool BreakSettingsKey();
// Lets that many more writes through, then fails every write until called
// with -1; false where the system cannot be made to.
bool FailWritesAfter(int writes);

}  // namespace TestRegistry
