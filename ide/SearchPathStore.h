#pragma once

#include "ide/IdeVersions.h"
#include "platform/ListBox.h"
#include "platform/Registry.h"

#include <cstddef>
#include <string>
#include <vector>

// Where each version keeps its search path: reading it, and writing it with
// a backup of what it replaces.

// The entries of a stored search path: the text before each ";" is one
// entry, also when empty; text after the last ";" is one more when not empty.
std::vector<std::string> SplitSearchPath(const std::string& text);
// The same of the exact text, each entry keeping its exact text.
std::vector<TRegistryText> SplitSearchPath(const TRegistryText& text);

// The search list's entries as written into the version, sorted as the list sorts: each
// root macro in the version's own spelling (RootMacro.h), and an entry that
// this makes one already there left out.
std::vector<TRegistryText> EntriesFor(const TListBox& searchList, const TIdeVersion& version);

// Every entry followed by ";", in order, each in its exact text.
TRegistryText JoinSearchPath(const std::vector<TRegistryText>& entries);

// The version's current entries; none when its key or value is missing or
// empty. The key is opened for reading only and never created. A key that
// exists but cannot be opened raises a message naming the version; a value
// of another type than text raises "Invalid data type for 'Search Path'".
std::vector<TRegistryText> ReadSearchPath(const TIdeVersion& version);

// Why a version has no "Library" key: it is not installed (NotInstalledText),
// or "Delphi 7 has no library settings for this user yet (no key '...'):
// start it once", as the IDE makes that key at its first start.
std::string MissingLibraryText(const TIdeVersion& version);

// Writes the value as "Search Path" of the version (table index), after
// keeping the value it replaces, of any type, as the version's newest
// backup, when there is one and it differs. Nothing is written for the version when the backup
// cannot be kept, when its key is missing (it is never created) or refuses
// writing, each with its own message naming the version; a failed write
// raises "Failed to set data for 'Search Path'".
void WriteSearchPath(std::size_t version, const TRegistryText& value);
