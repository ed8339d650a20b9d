#pragma once

#include <string>

// The values of a key under HKEY_CURRENT_USER (a path as TRegistryKey takes
// it) that hold a list's entries past its count: named the prefix and a
// position ("Fixed3") at or past the count, in any letter case. A list that
// shrank leaves them behind, and a load that has to go by the entries (a
// lost count) would bring them back; this deletes them. Nothing when the key
// does not exist. Raises "Failed to delete '<name>'" when one cannot be
// deleted.
void DeleteEntriesPast(const std::string& keyPath, const std::string& prefix, int count);

// Whether the value name is the prefix and a position at or past the count.
bool IsEntryPast(const std::string& name, const std::string& prefix, int count);
