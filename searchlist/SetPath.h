#pragma once

#include "ide/IdeVersions.h"
#include "platform/ListBox.h"
#include "searchlist/EntryVersions.h"

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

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
// settings in one key (those of one vendor and number in a profile), is refused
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
