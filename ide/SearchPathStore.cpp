#include "ide/SearchPathStore.h"

#include "ide/IdeKeys.h"
#include "ide/Installations.h"
#include "ide/LocalTime.h"
#include "ide/RootMacro.h"
#include "ide/SearchPathBackups.h"
#include "platform/Exception.h"
#include "platform/Registry.h"

#include <algorithm>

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

std::vector<TRegistryText> SplitSearchPath(const TRegistryText& text)
{
    const std::u16string& exact = text.Exact();
    std::vector<TRegistryText> entries;
    std::size_t start = 0;
    for (std::size_t end; (end = exact.find(u';', start)) != std::u16string::npos; start = end + 1)
        entries.push_back(TRegistryText::FromExact(exact.substr(start, end - start)));
    if (start < exact.size())
        entries.push_back(TRegistryText::FromExact(exact.substr(start)));
    return entries;
}

std::vector<TRegistryText> EntriesFor(const TListBox& searchList, const TIdeVersion& version)
{
    return SpelledEntries(searchList, RootSpellingOf(version));
}

TRegistryText JoinSearchPath(const std::vector<TRegistryText>& entries)
{
    std::u16string text;
    for (const TRegistryText& entry : entries)
        text += entry.Exact() + u';';
    return TRegistryText::FromExact(text);
}

std::vector<TRegistryText> ReadSearchPath(const TIdeVersion& version)
{
    TRegistryKey key;
    const TKeyPath keyPath = LibraryKeyPath(version);
    if (!key.Open(keyPath, false, TKeyAccess::ReadOnly)) {
        if (key.OpenFailure() == TOpenFailure::NotFound)
            return {};
        // Reading on without them would let the search list lose the IDE's entries unseen.
        throw Exception(std::string(version.Caption) + "'s library settings cannot be read (key '" + keyPath.Text() + "')");
    }
    // A missing or empty value of any type reads as "": no entries.
    if (!key.ValueExists(SearchPathValue))
        return {};
    return SplitSearchPath(key.ReadText(SearchPathValue));
}

std::string MissingLibraryText(const TIdeVersion& version)
{
    if (!IsInstalled(version))
        return NotInstalledText(version);
    return std::string(version.Caption) + " has no library settings for this user yet (no key '" +
           LibraryKeyPath(version).Text() + "'): start it once";
}

void WriteSearchPath(std::size_t version, const TRegistryText& value)
{
    const TIdeVersion& ide = IdeVersions[version];
    TRegistryKey key;
    const TKeyPath keyPath = LibraryKeyPath(ide);
    // Passing over it would let the restart notice claim a path was set
    // that was written nowhere.
    if (!key.Open(keyPath, false)) {
        // The IDE makes its library key at its first start; the tool never makes IDE keys.
        if (key.OpenFailure() == TOpenFailure::NotFound)
            throw Exception(MissingLibraryText(ide) + "; its search path was not set");
        throw Exception(std::string(ide.Caption) + "'s search path cannot be written (key '" + keyPath.Text() +
                        "' cannot be opened for writing); it was not set");
    }
    // Whatever is replaced is kept first, of any type: a value the IDE's
    // own format does not have may still be the user's only copy.
    if (key.ValueExists(SearchPathValue)) {
        try {
            const TRegistryText replaced = key.ReadStored(SearchPathValue);
            if (!replaced.SameStored(value))
                KeepBackup(version, replaced, NowText());
        } catch (const std::exception& failure) {
            throw Exception(std::string(ide.Caption) + "'s search path could not be kept as a backup (" +
                            failure.what() + "); it was not replaced");
        }
    }
    key.WriteText(SearchPathValue, value);
}
