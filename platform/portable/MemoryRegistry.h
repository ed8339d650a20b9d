#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

// The portable backend's registry: HKEY_CURRENT_USER in memory, for the life
// of the process. Key and value names ignore ASCII letter case, as the
// system's do. Tests plant and inspect values here and can make opening and
// writing fail.
namespace MemoryRegistry {

struct TValue {
    std::string Name;  // as first written
    std::uint32_t Type;
    std::string Data;  // raw bytes, of any length
    // What reads through the ANSI code page show instead of Data, when a test
    // planted text that the code page cannot represent.
    std::optional<std::string> Narrow;
};

// What a key's security lets the user do, as a policy may set it.
enum class TKeyRights { Full, ReadOnly, None };

struct TKey {
    std::map<std::string, TValue> Values;  // by upper-cased name
    bool Deleted = false;                  // open handles then fail
    TKeyRights Rights = TKeyRights::Full;
};

// The key at a path ("Software\A" or "\Software\A"); null when there is none.
std::shared_ptr<TKey> Find(const std::string& path);
// The key at a path, made with its parents when missing.
std::shared_ptr<TKey> Create(const std::string& path);
// Removes the key and every key below it.
void DeleteTree(const std::string& path);
// Every key's path, upper-cased, with no leading "\".
std::map<std::string, std::shared_ptr<TKey>>& Keys();

// Makes every opening fail while set.
void FailOpening(bool fail);
// Lets that many more writes succeed, then makes every write fail; -1: never fail.
void FailWritesAfter(int writes);
bool OpeningFails();
// Counts a write down; false when this one must fail.
bool WriteAllowed();

}  // namespace MemoryRegistry
