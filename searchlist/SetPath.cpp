#include "searchlist/SetPath.h"

#include "ide/IdeKeys.h"
#include "ide/SearchPathStore.h"
#include "platform/Exception.h"
#include "searchlist/EntryVersions.h"

#include <algorithm>

TWriteOutcome WriteSearchPaths(const TIdeSelection& ticked, const TListBox& searchList,
                               const TEntryVersions& versions, const std::function<void(std::size_t)>& beforeWrite)
{
    // An empty path would leave the IDE unable to find even its own units.
    if (searchList.Count() == 0)
        throw Exception("The search list is empty; no search path was written");
    if (std::find(ticked.begin(), ticked.end(), true) == ticked.end())
        throw Exception("No IDE version is ticked; no search path was written");
    // Either would overwrite the other's entries, and keep them as its own backup.
    if (const std::string shared = SharedKeyText(ticked); !shared.empty())
        throw Exception(shared + "; no search path was written");
    TWriteOutcome outcome;
    for (std::size_t i = 0; i < IdeVersions.size(); ++i) {
        if (!ticked[i])
            continue;
        try {
            const TRegistryText value = JoinSearchPath(EntriesFor(versions.ListFor(searchList, i), IdeVersions[i]));
            if (beforeWrite)
                beforeWrite(i);
            WriteSearchPath(i, value);
            outcome.Written[i] = true;
        } catch (const std::exception& failure) {
            outcome.Failed.emplace_back(i, failure.what());
        }
    }
    return outcome;
}

std::string WriteFailureText(const TWriteOutcome& outcome)
{
    std::string text = "The search path was not written into:";
    for (const auto& [version, message] : outcome.Failed) {
        const std::string caption = IdeVersions[version].Caption;
        text += "\n" + (message.starts_with(caption) ? message : caption + ": " + message);
    }
    std::string written;
    for (std::size_t v = 0; v < IdeVersions.size(); ++v)
        if (outcome.Written[v])
            written += std::string(written.empty() ? "" : ", ") + IdeVersions[v].Caption;
    return text + "\n\n" + (written.empty() ? "No version was written." : "It was written into " + written + ".");
}
