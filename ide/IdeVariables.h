#pragma once

#include "ide/IdeVersions.h"

#include <functional>
#include <optional>
#include <string>

// The variables a later release defines for itself and keeps in no registry
// key: $(BDSCOMMONDIR) and its like, which the IDE's own search path names
// ("$(BDSCOMMONDIR)\Dcp"). Where the user's "Environment Variables" hold
// none, they come from the release's command-prompt script (VariablesScript,
// "@SET BDSCOMMONDIR=..."), then from the system's folders as the release
// derives them (CommonFolder under the public documents). Never a product's
// root macro ("$(DELPHI)", "$(BCB)", "$(BDS)"): found there it would make the
// release seem to define another's root as a variable of its own (RootMacro.h).

// The value the script's SET lines give the variable (its name in any
// letter case), as the command prompt leaves it: "SET NAME=value" with "@"
// and blanks before it, or "SET "NAME=value"", the last one winning, and
// "SET NAME=" removing it. None where no line sets it, and where the value
// names a variable of the prompt's own ("%PATH%") or holds what the prompt
// reads as a command ("&", "|", "<", ">", "^" unquoted): the prompt would
// not give it as written, and the IDE gets no such value.
std::optional<std::string> ScriptVariable(const std::string& script, const std::string& name);

// What the machine holds for one release, each asked only when needed.
struct TReleaseMachine {
    // The installation folder, without trailing separators; none without one.
    std::function<std::optional<std::string>()> RootFolder;
    // A file's bytes; none where it cannot be read, or is too large to be a script.
    std::function<std::optional<std::string>(const std::string& path)> FileBytes;
    // The system's public documents folder; none where it names none.
    std::function<std::optional<std::string>()> PublicDocuments;
};

// The value of a variable the release defines for itself, from the machine;
// none for a release that keeps no such variables, for a root macro's name,
// and where nothing on the machine gives it.
std::optional<std::string> ReleaseVariable(const TIdeVersion& version, const std::string& name,
                                           const TReleaseMachine& machine);

// This machine, for the version: its installation record's RootDir, its
// files, the system's folders.
TReleaseMachine ThisMachine(const TIdeVersion& version);
