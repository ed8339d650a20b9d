#pragma once

#include "ide/IdeKeys.h"
#include "ide/IdeVersions.h"
#include "ide/RootMacro.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

// What this machine says of each IDE version: whether it is installed for
// this user, and where. The registry is only read, never written.

// Installed for this user: the IDE has made its settings key (one that
// exists but cannot be opened counts too). In a profile, where the versions
// of one vendor and number share the key, the product must be installed on the machine
// too (an installation record naming its folder or program).
bool IsInstalled(const TIdeVersion& version);
TIdeSelection InstalledVersions();
// "Delphi 4 is not installed for this user (no key '...')", or in a
// profile, where the key is the other product's, "... is not installed on
// this machine (...)".
std::string NotInstalledText(const TIdeVersion& version);

// The folder a version's installation record names (RootDir under
// HKEY_LOCAL_MACHINE\Software\<Vendor>\<Product>\N.0); nothing without one.
std::optional<std::string> InstalledRootDir(const TIdeVersion& version);

// The installation folder as a root macro names it and the IDE's program is
// looked for in it: without blanks around it (as a hand or an installer may
// leave them) and without its trailing separators, so that "$(DELPHI)\Lib"
// follows it with its own; none when that leaves nothing (an empty folder
// would make "$(DELPHI)\Lib" "\Lib", a folder on whatever drive is current).
std::optional<std::string> RootFolderOf(const std::optional<std::string>& rootDir);

// The value of one of the IDE's own environment variables of that version
// (Delphi 6 and later and C++Builder 6 keep them under "Environment
// Variables" beside "Library"), else of one the release defines for itself
// (IdeVariables.h); none when it has no such variable.
std::optional<std::string> IdeEnvironmentVariable(const TIdeVersion& version, const std::string& name);

// How the search list's root macros read in the version, with its own variables.
TRootSpelling RootSpellingOf(const TIdeVersion& version);

// The IDE's program: "App" in its installation record (the path of
// delphi32.exe, bcb.exe or bds.exe, as its installer left it), else the
// program in the Bin folder of RootDir; nothing without either.
std::optional<std::string> InstalledApp(const TIdeVersion& version);

// The versions ticked at a first start: Delphi 5 where it is installed, else
// the newest Delphi up to 7 installed, else the newest version installed;
// none when none is.
TIdeSelection FirstStartTicks(const TIdeSelection& installed);
// The versions to tick: those kept that are installed; a first start's when
// none were kept or they cannot be read.
TIdeSelection TicksOf(const std::optional<TIdeSelection>& kept, const TIdeSelection& installed);
// The ticks the settings keep, read by `load` (the value as VersionNames
// gives it; nothing when none is kept; raising when it cannot be read): the
// versions, and the message naming a value that cannot be read, "" where
// it can.
struct TKeptTicks {
    std::optional<TIdeSelection> Versions;
    std::string Unreadable;
};
TKeptTicks ReadKeptTicks(const std::function<std::optional<std::string>()>& load);
