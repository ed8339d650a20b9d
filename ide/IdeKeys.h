#pragma once

#include "ide/IdeVersions.h"
#include "platform/FileName.h"
#include "platform/Registry.h"

#include <string>

// Where each version keeps its settings, in the IDE's own keys or in a
// profile's. The registry is only named here, never read.

// The IDE's profile the program works on: empty for the IDE's own settings,
// else the NAME of the IDE's -rNAME switch, exactly as the command line
// gives it, with which the IDE keeps its settings under
// Software\<Vendor>\NAME\<N>.0 instead. Set at start, before any key is
// read; a name that cannot be a profile's raises ProfileNameProblem's
// message and leaves the profile as it was.
void SetIdeProfile(const TFileName& name);
const TFileName& IdeProfile();
// Why a name cannot be a profile's, or "": one no key can hold (empty,
// blank, with a control character or "\", longer than a key's name), or a
// product's own key name ("Delphi", "BDS"), which the IDE uses without -r.
std::string ProfileNameProblem(const TFileName& name);

// The version's settings key under HKEY_CURRENT_USER, in the profile, and
// its "Library" key, which holds "Search Path".
TKeyPath UserKeyPath(const TIdeVersion& version);
TKeyPath LibraryKeyPath(const TIdeVersion& version);
// Its installation record's key under HKEY_LOCAL_MACHINE, the same for
// every profile.
std::string MachineKeyPath(const TIdeVersion& version);

// Two of the ticked versions keep their settings in one key (in a profile,
// those of one vendor and number: Delphi 6 and C++Builder 6, Delphi 4 and
// Delphi 2006): "Delphi 6 and C++Builder 6 keep their settings in one key
// in profile TeamA ('...'): tick one of them"; "" when none do.
std::string SharedKeyText(const TIdeSelection& ticked);
