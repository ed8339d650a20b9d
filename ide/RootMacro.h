#pragma once

#include "platform/ListBox.h"
#include "platform/Registry.h"
#include "ide/SearchPathStore.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// Each IDE names its installation folder with a macro of its own: "$(DELPHI)"
// in Delphi up to 7, "$(BCB)" in C++Builder, "$(BDS)" from Delphi 2005 on.
// One search list is written into all of them, so each of these macros in it
// stands for the folder of the version it goes into, and is written as that
// version's own; unless the version defines another's name as a variable of
// its own, which then means what the user made it mean there.

// Looks up a variable "$(NAME)" that the IDE version defines: its value, or none.
using TIdeVariable = std::function<std::optional<std::string>(const std::string& name)>;

// The entry with every root macro spelled "$(DELPHI)": entries that name one
// folder in every IDE, whichever macro each uses, compare equal this way.
TRegistryText WithCommonRoot(const TRegistryText& entry);

// How the search list's root macros read in one version.
class TRootSpelling {
public:
    // Asks the version's variables once, for the other products' root names.
    TRootSpelling(const TIdeVersion& version, const TIdeVariable& variable);
    // "$(NAME)" stands for the version's installation folder.
    bool NamesRoot(const std::string& name) const;
    // The entry as written into the version: each root macro that names its
    // folder in the version's own spelling. An entry without another's comes
    // back as it is.
    TRegistryText Spelled(const TRegistryText& entry) const;

private:
    std::string Own;                  // upper case
    std::vector<std::string> Others;  // the other products' names that name the root here, upper case
};

// The search list's entries as one version gets them, sorted as the list
// sorts its own: each spelled for it, and an entry that this makes one
// already there left out.
// Only a respelled entry is ever left out: others stay as the user made them.
std::vector<TRegistryText> SpelledEntries(const TListBox& searchList, const TRootSpelling& spelling);
