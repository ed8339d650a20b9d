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
    Spellings.clear();
    for (std::size_t v = 0; v < IdeVersions.size(); ++v) {
        Folders[v] = roots[v] ? roots[v]->Folder : std::nullopt;
        Spellings.push_back(roots[v] ? roots[v]->Spelling
                                     : TRootSpelling(IdeVersions[v], [](const std::string&) { return std::nullopt; }));
    }
    Fixed.clear();
    Taken.clear();
    for (auto& entries : TakenBy)
        entries.clear();
    Units.clear();
    Examined.clear();
}

void TEntryVersions::AddFixed(const TRegistryText& entry) { Fixed.insert(entry.Exact()); }

void TEntryVersions::AddTaken(const TRegistryText& entry, std::size_t version)
{
    Taken.insert(WithCommonRoot(entry).Exact());
    // As the version reads it: each root macro its own folder.
    TakenBy[version].insert(Spellings[version].Spelled(entry).Exact());
}

std::optional<std::string> TEntryVersions::RootedFolder(const TRegistryText& entry, std::size_t version) const
{
    if (!Folders[version])
        return std::nullopt;
    const TRegistryText spelled = Spellings[version].Spelled(entry);
    if (spelled.Lossy())
        return std::nullopt;
    const std::optional<std::string> rest = BelowMacro(spelled.Text(), IdeVersions[version].RootMacro);
    if (!rest)
        return std::nullopt;
    return *Folders[version] + *rest;
}

bool TEntryVersions::Holds(std::size_t version, const TRegistryText& entry) const
{
    return TakenBy[version].contains(Spellings[version].Spelled(entry).Exact());
}

std::vector<std::string> TEntryVersions::FoldersToExamine() const
{
    std::set<std::string, TCaseless> folders;
    for (const auto& entries : TakenBy)
        for (const std::u16string& exact : entries) {
            const TRegistryText entry = TRegistryText::FromExact(exact);
            if (entry.Lossy())
                continue;
            if (IsAbsolutePath(entry.Text())) {
                folders.insert(entry.Text());
                continue;
            }
            for (std::size_t v = 0; v < IdeVersions.size(); ++v)
                if (!Holds(v, entry))
                    if (const std::optional<std::string> folder = RootedFolder(entry, v); folder && IsAbsolutePath(*folder))
                        folders.insert(*folder);
        }
    return {folders.begin(), folders.end()};
}

void TEntryVersions::AddFoundFile(const std::string& folder, TFoundFileKind file) { Units[folder].Add(file); }

void TEntryVersions::AddExamined(const std::string& folder, bool exists) { Examined[folder] = exists; }

TIdeSelection TEntryVersions::Of(const TRegistryText& entry) const
{
    if (Fixed.contains(entry.Exact()))
        return Every();
    const TRegistryText common = WithCommonRoot(entry);
    if (Taken.contains(common.Exact()) && common.Text().find("$(") != std::string::npos) {
        // With a macro: each version as the entry is written there. Where
        // its path does not hold that, only a folder of its own
        // installation, under its root macro, can be looked at; another
        // IDE's or its own variable means nothing to tell by.
        TIdeSelection versions{};
        for (std::size_t v = 0; v < IdeVersions.size(); ++v) {
            if (Holds(v, entry)) {
                versions[v] = true;
                continue;
            }
            const std::optional<std::string> folder = RootedFolder(entry, v);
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
