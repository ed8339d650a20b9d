#pragma once

#include "platform/ListBox.h"
#include "platform/Registry.h"

#include <array>
#include <utility>
#include <string>
#include <vector>

// One version of the Delphi IDE whose library search path the tool keeps.
// Its keys are under Software\Borland\<Product>\<Number> (see
// IdeInstallations.h for where a profile moves them).
struct TIdeVersion {
    const char* CheckBox;  // the main window's check box for it
    const char* Caption;
    const char* Product;
    const char* Number;
    const char* Name;      // as the command line's --versions and the settings name it
};

inline constexpr std::array<TIdeVersion, 4> IdeVersions{{
    {"D4", "Delphi 4", "Delphi", "4.0", "4"},
    {"D5", "Delphi 5", "Delphi", "5.0", "5"},
    {"D6", "Delphi 6", "Delphi", "6.0", "6"},
    {"D7", "Delphi 7", "Delphi", "7.0", "7"},
}};

inline constexpr const char* SearchPathValue = "Search Path";

// Which versions are ticked, in the order of IdeVersions.
using TIdeSelection = std::array<bool, IdeVersions.size()>;

// The entries of a stored search path: the text before each ";" is one
// entry, also when empty; text after the last ";" is one more when not empty.
std::vector<std::string> SplitSearchPath(const std::string& text);
// The same of the exact text, each entry keeping its exact text.
std::vector<TRegistryText> SplitSearchPath(const TRegistryText& text);

// Every entry of the list followed by ";", in list order, each in its exact text.
TRegistryText JoinSearchPath(const TListBox& list);

// The version's current entries; none when its key or value is missing or
// empty. The key is opened for reading only and never created. A key that
// exists but cannot be opened raises a message naming the version; a value
// of another type than text raises "Invalid data type for 'Search Path'".
std::vector<TRegistryText> ReadSearchPath(const TIdeVersion& version);

// What writing the search list into the ticked versions did.
struct TWriteOutcome {
    TIdeSelection Written{};
    // The versions not written, each with the message saying why.
    std::vector<std::pair<std::size_t, std::string>> Failed;
};

// Writes the search list into "Search Path" of each ticked version, in table
// order, one key open at a time, each as WriteSearchPath does. An empty
// search list, or no version ticked, is refused before anything is written.
// A version that cannot be written does not stop the others.
TWriteOutcome WriteSearchPaths(const TIdeSelection& ticked, const TListBox& searchList);

// The message for versions that were not written: each of them with its
// reason, and which of the ticked ones were written.
std::string WriteFailureText(const TWriteOutcome& outcome);

// Writes the value as "Search Path" of the version (table index), after
// keeping the value it replaces, of any type, as the version's newest
// backup, when there is one and it differs. Nothing is written for the version when the backup
// cannot be kept, when its key is missing (it is never created) or refuses
// writing, each with its own message naming the version; a failed write
// raises "Failed to set data for 'Search Path'".
void WriteSearchPath(std::size_t version, const TRegistryText& value);
