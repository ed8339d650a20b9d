#include "searchlist/EntryJudge.h"

#include "platform/AsciiCase.h"
#include "platform/MachineRegistry.h"

#include <string_view>

namespace {

constexpr std::string_view DelphiMacro = "$(DELPHI)";

bool StartsWithMacro(const std::string& entry)
{
    return entry.size() >= DelphiMacro.size() && CompareText(entry.substr(0, DelphiMacro.size()), std::string(DelphiMacro)) == 0;
}

// "C:\..." or "\\server\share...": the folder does not depend on the
// current drive or folder.
bool IsAbsolute(const std::string& path)
{
    const auto separator = [](char c) { return c == '\\' || c == '/'; };
    if (path.size() >= 3 && path[1] == ':' && separator(path[2]))
        return true;
    return path.size() >= 2 && separator(path[0]) && separator(path[1]);
}

}  // namespace

std::optional<std::string> InstalledRootDir(const TIdeVersion& version)
{
    // The installation record is the key above the per-user "Library" key.
    std::string key = version.KeyPath;
    key.resize(key.rfind('\\'));
    return ReadMachineText(key, "RootDir");
}

bool TEntryJudge::TCaseless::operator()(const std::string& a, const std::string& b) const
{
    return CompareText(a, b) < 0;
}

TEntryJudge::TEntryJudge(TFolderExists folderExists, TRootDir rootDir)
    : FolderExists(std::move(folderExists)), RootDir(std::move(rootDir))
{
}

void TEntryJudge::Start(const TIdeSelection& ticked)
{
    MissingEntries.clear();
    Roots.clear();
    for (std::size_t v = 0; v < IdeVersions.size(); ++v) {
        if (!ticked[v])
            continue;
        std::optional<std::string> root = RootDir(IdeVersions[v]);
        if (!root || root->empty())
            continue;
        // "$(DELPHI)\Lib" follows the folder with its own separator.
        while (!root->empty() && (root->back() == '\\' || root->back() == '/'))
            root->pop_back();
        Roots.push_back(*root);
    }
}

void TEntryJudge::Judge(const std::string& entry)
{
    if (NamesNoFolder(entry))
        MissingEntries.insert(entry);
}

bool TEntryJudge::NamesNoFolder(const std::string& entry) const
{
    if (!StartsWithMacro(entry))
        return entry.find("$(") == std::string::npos && IsAbsolute(entry) && !FolderExists(entry);
    const std::string rest = entry.substr(DelphiMacro.size());
    if (Roots.empty() || rest.find("$(") != std::string::npos)
        return false;
    for (const std::string& root : Roots)
        if (FolderExists(root + rest))
            return false;
    return true;
}
