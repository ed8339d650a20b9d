#pragma once

#include "platform/ListBox.h"
#include "platform/Registry.h"

#include <array>
#include <string>
#include <vector>

// One version of the Delphi IDE whose library search path the tool keeps.
struct TIdeVersion {
    const char* CheckBox;  // the main window's check box for it
    const char* Caption;
    const char* KeyPath;   // under HKEY_CURRENT_USER
};

inline constexpr std::array<TIdeVersion, 4> IdeVersions{{
    {"D4", "Delphi 4", "\\Software\\Borland\\Delphi\\4.0\\Library"},
    {"D5", "Delphi 5", "\\Software\\Borland\\Delphi\\5.0\\Library"},
    {"D6", "Delphi 6", "\\Software\\Borland\\Delphi\\6.0\\Library"},
    {"D7", "Delphi 7", "\\Software\\Borland\\Delphi\\7.0\\Library"},
}};

inline constexpr const char* SearchPathValue = "Search Path";

// Which versions are ticked, in the order of IdeVersions.
using TIdeSelection = std::array<bool, IdeVersions.size()>;

// The entries of a stored search path: the text before each ";" is one
// entry, also when empty; text after the last ";" is one more when not empty.
std::vector<std::string> SplitSearchPath(const std::string& text);

// Every entry of the list followed by ";", in list order.
std::string JoinSearchPath(const TListBox& list);

// The version's current entries; none when its key or value is missing or
// empty. The key is opened for reading only and never created. A key that
// exists but cannot be opened raises a message naming the version; a value
// of another type than text raises "Invalid data type for 'Search Path'".
std::vector<std::string> ReadSearchPath(const TIdeVersion& version);

// Writes the search list into "Search Path" of each ticked version, in table
// order, one key open at a time, each as WriteSearchPath does. An empty
// search list is refused before anything is written. A failure ends it at
// that version: the versions before it stay written, the later ones are not.
void WriteSearchPaths(const TIdeSelection& ticked, const TListBox& searchList);

// Writes the value as "Search Path" of the version (table index), after
// keeping the value it replaces as the version's newest backup, when there
// is one, it is text and it differs. Nothing is written for the version when the backup
// cannot be kept, when its key is missing (it is never created) or refuses
// writing, each with its own message naming the version; a failed write
// raises "Failed to set data for 'Search Path'".
void WriteSearchPath(std::size_t version, const TRegistryText& value);
