#pragma once

#include "platform/ListBox.h"
#include "platform/Registry.h"
#include "searchlist/CompiledUnits.h"

#include <array>
#include <cstddef>
#include <functional>
#include <utility>
#include <string>
#include <vector>

class TEntryVersions;

// One version of an IDE whose library search path the tool keeps: Delphi,
// and C++Builder, whose library settings have the same layout. Its keys are
// under Software\Borland\<Product>\<Number> (see IdeInstallations.h for
// where a profile moves them).
struct TIdeVersion {
    const char* CheckBox;   // the main window's check box for it
    const char* Caption;    // also the name of its backups' key
    const char* Product;
    const char* Number;
    const char* Name;       // as the command line's --versions and the settings name it
    const char* RootMacro;  // the "$(NAME)" the IDE gives its installation folder
    TCompiler Compiler;     // whose compiled units it reads
};

inline constexpr std::array<TIdeVersion, 6> IdeVersions{{
    {"D4", "Delphi 4", "Delphi", "4.0", "4", "DELPHI", TCompiler::Delphi4},
    {"D5", "Delphi 5", "Delphi", "5.0", "5", "DELPHI", TCompiler::Delphi5},
    {"D6", "Delphi 6", "Delphi", "6.0", "6", "DELPHI", TCompiler::Delphi6},
    {"D7", "Delphi 7", "Delphi", "7.0", "7", "DELPHI", TCompiler::Delphi7},
    // C++Builder compiles Pascal with the compiler of the Delphi of its number.
    {"CB5", "C++Builder 5", "C++Builder", "5.0", "cb5", "BCB", TCompiler::Delphi5},
    {"CB6", "C++Builder 6", "C++Builder", "6.0", "cb6", "BCB", TCompiler::Delphi6},
}};

inline constexpr const char* SearchPathValue = "Search Path";

// Which versions are ticked, in the order of IdeVersions.
using TIdeSelection = std::array<bool, IdeVersions.size()>;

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

// What writing the search list into the ticked versions did.
struct TWriteOutcome {
    TIdeSelection Written{};
    // The versions not written, each with the message saying why.
    std::vector<std::pair<std::size_t, std::string>> Failed;
};

// Writes the search list into "Search Path" of each ticked version, in table
// order, one key open at a time, each as WriteSearchPath does, with the
// entries the version gets (EntryVersions.h), spelled for it (EntriesFor).
// An empty search list, no version ticked, or two ticked that keep their
// settings in one key (Delphi N and C++Builder N in a profile), is refused
// before anything is written. A version that cannot be written, or gets no
// entry at all, does not stop the others. Right before each version is
// written, `beforeWrite` may refuse it by raising its reason (an IDE that
// runs and keeps its settings there).
TWriteOutcome WriteSearchPaths(const TIdeSelection& ticked, const TListBox& searchList,
                               const TEntryVersions& versions,
                               const std::function<void(std::size_t)>& beforeWrite = {});

// The message for versions that were not written: each of them with its
// reason, and which of the ticked ones were written.
std::string WriteFailureText(const TWriteOutcome& outcome);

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
