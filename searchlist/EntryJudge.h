#pragma once

#include "searchlist/IdePathStore.h"

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

// The folder a version's installation record names (RootDir under
// HKEY_LOCAL_MACHINE\Software\Borland\Delphi\N.0); nothing without one.
std::optional<std::string> InstalledRootDir(const TIdeVersion& version);

// Tells which search-list entries name no existing folder. "$(DELPHI)" is
// read as the installation folder of a ticked version: present when the
// folder exists under any of them, and not judged when no ticked version
// has an installation record. Entries with other macros, and relative ones,
// are not judged.
class TEntryJudge {
public:
    using TFolderExists = std::function<bool(const std::string& path)>;
    using TRootDir = std::function<std::optional<std::string>(const TIdeVersion& version)>;

    TEntryJudge(TFolderExists folderExists, TRootDir rootDir);

    // A new search list for these ticked versions: every earlier judgement goes.
    void Start(const TIdeSelection& ticked);
    // Judges an entry as it enters the search list, on the file system.
    void Judge(const std::string& entry);
    // Judged to name no existing folder (letter case ignored).
    bool Missing(const std::string& entry) const { return MissingEntries.contains(entry); }

private:
    bool NamesNoFolder(const std::string& entry) const;

    struct TCaseless {
        bool operator()(const std::string& a, const std::string& b) const;
    };

    TFolderExists FolderExists;
    TRootDir RootDir;
    std::vector<std::string> Roots;  // the ticked versions' installation folders
    std::set<std::string, TCaseless> MissingEntries;
};
