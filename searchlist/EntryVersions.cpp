#include "searchlist/EntryVersions.h"

#include "platform/Exception.h"
#include "platform/FullPath.h"
#include "ide/Installations.h"

namespace {

// The text after a leading "$(NAME)" whose name is `upperName`, where that
// is all the macro the entry holds and the rest names a folder below it
// ("" or "\..."); none otherwise.
std::optional<std::string> BelowMacro(const std::string& text, const std::string& upperName)
{
    const std::string macro = "$(" + upperName + ")";
    if (text.size() < macro.size() || UpperCase(text.substr(0, macro.size())) != macro)
        return std::nullopt;
    const std::string rest = text.substr(macro.size());
    if (rest.find("$(") != std::string::npos || !(rest.empty() || rest[0] == '\\' || rest[0] == '/'))
        return std::nullopt;
    return rest;
}

TIdeSelection Every()
{
    TIdeSelection every{};
    every.fill(true);
    return every;
}

}  // namespace

void TEntryVersions::Start(TRoots roots)
{
    Roots = std::move(roots);
    Fixed.clear();
    Taken.clear();
    Units.clear();
    Examined.clear();
}

void TEntryVersions::AddFixed(const TRegistryText& entry) { Fixed.insert(entry.Exact()); }

void TEntryVersions::AddTaken(const TRegistryText& entry, std::size_t version)
{
    Taken[WithCommonRoot(entry).Exact()][version] = true;
}

std::optional<std::string> TEntryVersions::RootedFolder(const TRegistryText& entry, std::size_t version) const
{
    const std::optional<TRoot>& root = Roots[version];
    if (!root)
        return std::nullopt;
    const TRegistryText spelled = root->Spelling.Spelled(entry);
    if (spelled.Lossy())
        return std::nullopt;
    const std::optional<std::string> rest = BelowMacro(spelled.Text(), IdeVersions[version].RootMacro);
    if (!rest)
        return std::nullopt;
    return root->Folder + *rest;
}

std::vector<std::string> TEntryVersions::FoldersToExamine() const
{
    std::vector<std::string> folders;
    for (const auto& [key, origins] : Taken) {
        const TRegistryText entry = TRegistryText::FromExact(key);
        if (entry.Lossy())
            continue;
        if (IsAbsolutePath(entry.Text())) {
            folders.push_back(entry.Text());
            continue;
        }
        for (std::size_t v = 0; v < IdeVersions.size(); ++v)
            if (!origins[v])
                if (const std::optional<std::string> folder = RootedFolder(entry, v); folder && IsAbsolutePath(*folder))
                    folders.push_back(*folder);
    }
    return folders;
}

void TEntryVersions::AddFoundFile(const std::string& folder, TFoundFileKind file) { Units[folder].Add(file); }

void TEntryVersions::AddExamined(const std::string& folder, bool exists) { Examined[folder] = exists; }

TIdeSelection TEntryVersions::Of(const TRegistryText& entry) const
{
    if (Fixed.contains(entry.Exact()))
        return Every();
    const TRegistryText common = WithCommonRoot(entry);
    if (const auto taken = Taken.find(common.Exact());
        taken != Taken.end() && common.Text().find("$(") != std::string::npos) {
        // With a macro: into another version only where its own
        // installation holds that folder under the root macro, which takes
        // a folder to look at; another IDE's own variable ("$(BDSCOMMONDIR)")
        // means nothing there.
        TIdeSelection versions = taken->second;
        for (std::size_t v = 0; v < IdeVersions.size(); ++v) {
            if (versions[v])
                continue;
            const std::optional<std::string> folder = RootedFolder(common, v);
            const auto examined = folder ? Examined.find(*folder) : Examined.end();
            if (examined == Examined.end() || !examined->second)
                continue;
            const auto units = Units.find(*folder);
            versions[v] = units == Units.end() || units->second.UsableBy(v);
        }
        return versions;
    }
    const auto units = entry.Lossy() ? Units.end() : Units.find(entry.Text());
    if (units == Units.end())
        return Every();
    TIdeSelection versions{};
    for (std::size_t v = 0; v < IdeVersions.size(); ++v)
        versions[v] = units->second.UsableBy(v);
    return versions;
}

TListBox TEntryVersions::ListFor(const TListBox& searchList, std::size_t version) const
{
    TListBox list(smExtended);
    for (int i = 0; i < searchList.Count(); ++i)
        if (const TRegistryText entry = searchList.Stored(i); Of(entry)[version])
            list.Add(entry);
    if (list.Count() == 0 && searchList.Count() > 0)
        throw Exception(std::string(IdeVersions[version].Caption) +
                        " gets no entry of the search list: each is for another compiler, or not in its "
                        "installation");
    return list;
}

std::string PreviewNote(const TIdeSelection& gets, const TIdeSelection& ticked)
{
    TIdeSelection tickedGets{};
    bool some = false;
    bool every = true;
    for (std::size_t v = 0; v < IdeVersions.size(); ++v) {
        tickedGets[v] = ticked[v] && gets[v];
        some = some || tickedGets[v];
        every = every && (!ticked[v] || gets[v]);
    }
    if (every)
        return "";
    return some ? "only for " + VersionCaptions(tickedGets) : "for no ticked version";
}
