#pragma once

#include "platform/AsciiCase.h"
#include "platform/ListBox.h"
#include "platform/Registry.h"
#include "ide/CompiledUnits.h"
#include "ide/SearchPathStore.h"
#include "ide/RootMacro.h"

#include <array>
#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

// Which IDE versions get each entry of the search list. Libraries ship
// their compiled units once per compiler, and a compiler stops at a unit
// another one made: a folder of units alone goes only into the versions
// whose compiler made one of them (TFolderUnits). A fixed entry goes into
// every version. An entry the merge took over from a version's search path
// under a macro is judged in each version as it will be written there: a
// version whose path holds it so gets it; another gets it only where it
// then names a folder under that version's own root macro ("$(DELPHI)\Lib")
// that exists in its installation folder and holds what its compiler can
// use. One that names no folder to look at there (another IDE's own
// variable, "$(BDSCOMMONDIR)\Dcp", or a variable the version defines itself)
// goes only into the versions whose path held it. Until told otherwise,
// every version gets every entry.
class TEntryVersions {
public:
    // A version's installation folder (as RootFolderOf gives it; none
    // without one) and how the root macros read there.
    struct TRoot {
        std::optional<std::string> Folder;
        TRootSpelling Spelling;
    };
    using TRoots = std::array<std::optional<TRoot>, IdeVersions.size()>;

    // Forgets everything told, for a new search list. A version without a
    // root reads the root macros as if it defined no variable, and has no
    // installation folder.
    void Start(TRoots roots);
    void AddFixed(const TRegistryText& entry);
    // An entry of the version's search path that the merge takes over, or
    // would but for one the list holds already (another spelling of it).
    void AddTaken(const TRegistryText& entry, std::size_t version);
    // The folders whose files decide where the taken entries go: each taken
    // folder, and each taken entry under a macro as it reads under the
    // installation folder of each version whose path does not hold it. Each
    // is to be looked at without its sub-folders, told with AddFoundFile and
    // AddExamined.
    std::vector<std::string> FoldersToExamine() const;
    // A file the scan found in the folder, and what it is.
    void AddFoundFile(const std::string& folder, TFoundFileKind file);
    // A folder to examine has been looked at: whether it exists.
    void AddExamined(const std::string& folder, bool exists);

    // The versions that get the entry.
    TIdeSelection Of(const TRegistryText& entry) const;
    // The search list's entries that the version gets, in the list's order.
    // Raises "Delphi 5 gets no entry of the search list ..." when that
    // leaves none of a list that has some: a path without them would not
    // find even the IDE's own units.
    TListBox ListFor(const TListBox& searchList, std::size_t version) const;

private:
    struct TCaseless {
        bool operator()(const std::string& a, const std::string& b) const { return CompareText(a, b) < 0; }
        bool operator()(const std::u16string& a, const std::u16string& b) const { return CompareText(a, b) < 0; }
    };

    // The folder the entry names in the version as written there; none
    // where that names no folder of the version's own installation.
    std::optional<std::string> RootedFolder(const TRegistryText& entry, std::size_t version) const;
    // The version's search path holds the entry as written there.
    bool Holds(std::size_t version, const TRegistryText& entry) const;

    std::array<std::optional<std::string>, IdeVersions.size()> Folders;
    std::vector<TRootSpelling> Spellings;  // one a version
    std::set<std::u16string, TCaseless> Fixed;
    // The entries taken over, by the entry with every root macro spelled alike.
    std::set<std::u16string, TCaseless> Taken;
    // Each version's entries taken over, spelled for it.
    std::array<std::set<std::u16string, TCaseless>, IdeVersions.size()> TakenBy;
    std::map<std::string, TFolderUnits, TCaseless> Units;
    std::map<std::string, bool, TCaseless> Examined;  // whether it exists
};

// The preview's note after an entry that goes into only some of the ticked
// versions: "only for Delphi 5, C++Builder 5", or "for no ticked version";
// "" for one that goes into every ticked version.
std::string PreviewNote(const TIdeSelection& gets, const TIdeSelection& ticked);
