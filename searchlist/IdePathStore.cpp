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
    std::uint32_t type = 0;
    std::uint32_t size = 0;
    if (!key.Open(version.KeyPath, false) || !key.GetDataInfo(SearchPathValue, type, size) || size == 0)
        return {};
    return SplitSearchPath(key.ReadString(SearchPathValue));
}

void WriteSearchPaths(const TIdeSelection& ticked, const TListBox& searchList)
{
    TRegistryKey key;
    for (std::size_t i = 0; i < IdeVersions.size(); ++i) {
        if (!ticked[i])
            continue;
        const TIdeVersion& version = IdeVersions[i];
        // Passing over it would let the restart notice claim a path was set
        // that was written nowhere.
        if (!key.Open(version.KeyPath, false))
            throw Exception(std::string(version.Caption) + " has no library settings for this user (no key '" +
                            version.KeyPath + "'); its search path was not set");
        key.WriteString(SearchPathValue, JoinSearchPath(searchList));
    }
}
