#include "ide/SharedProfileKey.h"

#include "ide/IdeKeys.h"
#include "ide/Installations.h"
#include "ide/SearchPathStore.h"
#include "platform/AsciiCase.h"

#include <algorithm>
#include <vector>

namespace {

// The most entries a message names; the rest are counted.
constexpr std::size_t MaxNamedEntries = 5;

std::string Named(const std::vector<std::string>& entries)
{
    std::string text;
    for (std::size_t i = 0; i < entries.size() && i < MaxNamedEntries; ++i)
        text += (i == 0 ? "" : ", ") + entries[i];
    if (entries.size() > MaxNamedEntries)
        text += " and " + std::to_string(entries.size() - MaxNamedEntries) + " more";
    return text;
}

}  // namespace

std::optional<std::string> SharedProfileKeyText(std::size_t version)
{
    const TIdeVersion& written = IdeVersions[version];
    if (IdeProfile().Empty())
        return std::nullopt;
    std::vector<TRegistryText> current;
    try {
        current = ReadSearchPath(written);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    const TRootSpelling spelling = RootSpellingOf(written);
    std::string owners;
    std::vector<std::string> entries;
    for (std::size_t other = 0; other < IdeVersions.size(); ++other) {
        const TIdeVersion& sharer = IdeVersions[other];
        if (other == version || UserKeyPath(sharer) != UserKeyPath(written) ||
            UpperCase(sharer.RootMacro) == UpperCase(written.RootMacro))
            continue;
        // Its root macro, where the written version would make it its own.
        const std::string macro = "$(" + std::string(sharer.RootMacro) + ")";
        bool holds = false;
        for (const TRegistryText& entry : current)
            if (UpperCase(entry.Text()).find(macro) != std::string::npos &&
                !spelling.Spelled(entry).SameStored(entry)) {
                holds = true;
                if (std::find(entries.begin(), entries.end(), entry.Text()) == entries.end())
                    entries.push_back(entry.Text());
            }
        if (holds)
            owners += std::string(owners.empty() ? "" : " and ") + sharer.Caption;
    }
    if (entries.empty())
        return std::nullopt;
    return std::string(written.Caption) + " keeps its settings in profile " + IdeProfile().Text() + " in the key of " +
           owners + " ('" + UserKeyPath(written).Text() + "'), whose search path there holds " + owners +
           "'s entries " + Named(entries) + ": writing " + written.Caption + " would make them its own";
}
