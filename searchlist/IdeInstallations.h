#pragma once

#include "searchlist/IdePathStore.h"
#include "searchlist/RootMacro.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

// What this machine says of each IDE version: whether it is installed for
// this user, and where. The registry is only read, never written.

// The IDE's profile the program works on: empty for the IDE's own settings,
// else the NAME of the IDE's -rNAME switch, exactly as the command line
// gives it, with which the IDE keeps its settings under
// Software\Borland\NAME\<N>.0 instead. Set at start, before any key is read;
// a name that cannot be a profile's raises ProfileNameProblem's message and
// leaves the profile as it was.
void SetIdeProfile(const TFileName& name);
const TFileName& IdeProfile();
// Why a name cannot be a profile's, or "": one no key can hold (empty,
// blank, with a control character or "\", longer than a key's name), or a
// product's own key name ("Delphi"), which the IDE uses without -r.
std::string ProfileNameProblem(const TFileName& name);

// The version's settings key under HKEY_CURRENT_USER, in the profile, and
// its "Library" key, which holds "Search Path".
TKeyPath UserKeyPath(const TIdeVersion& version);
TKeyPath LibraryKeyPath(const TIdeVersion& version);
// Its installation record's key under HKEY_LOCAL_MACHINE, the same for
// every profile.
std::string MachineKeyPath(const TIdeVersion& version);

// Installed for this user: the IDE has made its settings key (one that
// exists but cannot be opened counts too). In a profile, where Delphi N and
// C++Builder N share the key, the product must be installed on the machine
// too (an installation record naming its folder or program).
bool IsInstalled(const TIdeVersion& version);
TIdeSelection InstalledVersions();
// "Delphi 4 is not installed for this user (no key '...')", or in a
// profile, where the key is the other product's, "... is not installed on
// this machine (...)".
std::string NotInstalledText(const TIdeVersion& version);

// The folder a version's installation record names (RootDir under
// HKEY_LOCAL_MACHINE\Software\Borland\<product>\N.0); nothing without one.
std::optional<std::string> InstalledRootDir(const TIdeVersion& version);

// The value of one of the IDE's own environment variables of that version
// (Delphi 6 and 7 and C++Builder 6 keep them under "Environment Variables"
// beside "Library"); none when it has no such variable.
std::optional<std::string> IdeEnvironmentVariable(const TIdeVersion& version, const std::string& name);

// How the search list's root macros read in the version, with its own variables.
TRootSpelling RootSpellingOf(const TIdeVersion& version);

// Two of the ticked versions keep their settings in one key (Delphi N and
// C++Builder N in a profile): "Delphi 6 and C++Builder 6 keep their settings
// in one key in profile TeamA ('...'): tick one of them"; "" when none do.
std::string SharedKeyText(const TIdeSelection& ticked);

// The IDE's program ("App" in its installation record: the path of
// delphi32.exe or bcb.exe, as its installer left it); nothing without one.
std::optional<std::string> InstalledApp(const TIdeVersion& version);

// An IDE seen running.
struct TRunningIde {
    std::size_t Version;  // which one runs (IdeVersions' index)
    std::string Program;  // its "App"
    // Only a program of its file name was seen, whose path could not be read.
    bool PathUnread = false;
};
// Before a version's key is written: an IDE that keeps its settings there
// and runs, the version's own or, in a profile, the other product's of that
// number; none when none runs.
std::optional<TRunningIde> RunningIdeAt(std::size_t version);
// What is known of a running IDE and a write to a version's search path:
// "Delphi 7 is running (C:\D7\Bin\delphi32.exe). It reads its search path
// when it starts and may write its own back when it closes.", the program
// named where `nameProgram` asks for it or its path could not be read, and
// the shared key named where the IDE is another version's.
std::string RunningText(std::size_t written, const TRunningIde& running, bool nameProgram);

// The versions ticked at a first start: Delphi 5 where it is installed, else
// the newest Delphi installed, else the newest C++Builder; none when none is.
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

// The version a name means ("4" to "7", "cb5" and "cb6", as --versions has
// them; letter case ignored).
std::optional<std::size_t> VersionNamed(const std::string& name);
// The versions as names, "5,7", as the settings keep the ticks; and back,
// where blanks around a name and empty items are nothing, and anything but
// names separated by "," reads as nothing at all.
std::string VersionNames(const TIdeSelection& versions);
std::optional<TIdeSelection> ParseVersionNames(const std::string& text);

// "Delphi 5, Delphi 7"; "none" when there is none.
std::string VersionCaptions(const TIdeSelection& versions);
