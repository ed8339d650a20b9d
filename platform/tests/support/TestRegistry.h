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
// Makes the key refuse writing (readable set) or any access to it, as a
// policy may, until DeleteKey removes it or a key above it; false where the
// system cannot be made to.
bool LockKey(const std::string& path, bool readable);

// Plants a REG_SZ (or REG_EXPAND_SZ) whose text, given in UTF-16, holds
// characters the ANSI code page lacks; returns what reads through the code
// page show of it ("?" for each of those characters).
std::string PlantUnrepresentable(const std::string& key, const std::string& name, std::uint32_t type,
                                 const std::u16string& text);
// A value's type and text as stored, in UTF-16, up to its first NUL.
bool ReadUnrepresentable(const std::string& key, const std::string& name, std::uint32_t& type,
                         std::u16string& text);

// Plants a text value under HKEY_LOCAL_MACHINE, in the 32-bit view (where
// Delphi's installer keeps its record), or with "" removes the key; the
// key's path without a leading "\".
void PlantMachineText(const std::string& key, const std::string& name, const std::string& text);

// Lets that many more writes through, then fails every write until called
// with -1; false where the system cannot be made to.
bool FailWritesAfter(int writes);

}  // namespace TestRegistry
