#include "searchlist/IdePathStore.h"

#include "platform/Exception.h"
#include "platform/Registry.h"

std::vector<std::string> SplitSearchPath(const std::string& text)
{
    std::vector<std::string> entries;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find(';', start)) != std::string::npos; start = end + 1)
        entries.push_back(text.substr(start, end - start));
    if (start < text.size())
        entries.push_back(text.substr(start));
    return entries;
}

std::string JoinSearchPath(const TListBox& list)
{
    std::string text;
    for (int i = 0; i < list.Count(); ++i)
        text += list.Get(i) + ';';
    return text;
}

std::vector<std::string> ReadSearchPath(const TIdeVersion& version)
{
    TRegistryKey key;
    if (!key.Open(version.KeyPath, false, TKeyAccess::ReadOnly)) {
        if (key.OpenFailure() == TOpenFailure::NotFound)
            return {};
        // Reading on without them would let the search list lose the IDE's entries unseen.
        throw Exception(std::string(version.Caption) + "'s library settings cannot be read (key '" +
                        version.KeyPath + "')");
    }
    // A missing or empty value of any type reads as "": no entries.
    return SplitSearchPath(key.ReadString(SearchPathValue));
}

void WriteSearchPaths(const TIdeSelection& ticked, const TListBox& searchList)
{
    // An empty path would leave the IDE unable to find even its own units.
    if (searchList.Count() == 0)
        throw Exception("The search list is empty; no search path was written");
    TRegistryKey key;
    for (std::size_t i = 0; i < IdeVersions.size(); ++i) {
        if (!ticked[i])
            continue;
        const TIdeVersion& version = IdeVersions[i];
        // Passing over it would let the restart notice claim a path was set
        // that was written nowhere.
        if (!key.Open(version.KeyPath, false)) {
            if (key.OpenFailure() == TOpenFailure::NotFound)
                throw Exception(std::string(version.Caption) + " has no library settings for this user (no key '" +
                                version.KeyPath + "'); its search path was not set");
            throw Exception(std::string(version.Caption) + "'s search path cannot be written (key '" +
                            version.KeyPath + "' cannot be opened for writing); it was not set");
        }
        key.WriteString(SearchPathValue, JoinSearchPath(searchList));
    }
}
