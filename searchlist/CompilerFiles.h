#pragma once

#include "platform/FileName.h"
#include "platform/ListBox.h"
#include "ide/SearchPathStore.h"
#include "ide/RootMacro.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// The search list where the command-line compiler (dcc32) and a project's
// options read it, besides the IDE's registry value.
//
// A compiler configuration (dcc32.cfg, <project>.cfg) is plain text in the
// system's code page, one switch a line; the search path goes to -U (units),
// -O (object files), -I (include files) and -R (resources), as the IDE
// writes a project's configuration. A project's options (<project>.dof) are
// an INI file whose [Directories] section holds SearchPath.

// The search list as the compiler takes it, which knows no macros: a root
// macro, "$(DELPHI)", "$(BCB)" or "$(BDS)" (RootMacro.h), is the version's installation
// folder (none when it has no installation record; an empty one is none),
// any other "$(NAME)" the IDE's own variable, whose value is expanded in
// turn; entries that become one are written once. Raises a message naming an entry with a
// "$(NAME)" that cannot be replaced (not defined, naming itself through its
// own value, or without its ")"), and an entry the system's code page cannot
// hold (the file is in that code page).
std::vector<std::string> CompilerEntries(const TListBox& searchList, const TIdeVersion& version,
                                         const std::optional<std::string>& rootDir, const TIdeVariable& variable);

// The longest folder path that the command-line compilers up to Delphi 7
// read right; a longer one is misread ("System.pas not found", or a crash).
constexpr std::size_t MaxCompilerFolderLength = 126;

// The short (8.3) form of a path, where the file system gives one.
using TShortName = std::function<std::optional<std::string>(const std::string& path)>;

// Writes each entry longer than MaxCompilerFolderLength as its short form
// where that fits; an entry with a "$(...)" stays, its length is the IDE's
// to know. Returns the entries that stay longer.
std::vector<std::string> ShortenLongEntries(std::vector<std::string>& entries, const TShortName& shortName);

// The search list for a project's options: "$(DELPHI)" stays, the IDE reads
// it there, and another product's root macro is written as "$(DELPHI)" (an
// entry that this makes one already there left out). Raises a message naming
// an entry the code page cannot hold.
std::vector<std::string> OptionsEntries(const TListBox& searchList);

// The configuration with the entries as its -U, -O, -I and -R switches, one
// line each where the first of those switches stood (or at the end),
// replacing every line of those switches (in any letter case, after "-" or
// "/"); every other line stays as it was, in its place, with the file's own
// line ends (CRLF for a new file).
std::string ConfigurationWithSearchPath(const std::string& configuration, const std::vector<std::string>& entries);

// The options with the entries as SearchPath in [Directories] (the section
// and the key added when missing, as the IDE writes them); every other line
// stays as it was.
std::string OptionsWithSearchPath(const std::string& options, const std::vector<std::string>& entries);

// Where Delphi keeps a file's backup: "dcc32.cfg" gives "dcc32.~cfg",
// "Project1.dof" gives "Project1.~dof".
TFileName BackupName(const TFileName& path);

// Replaces the file with what the change makes of its content ("" for a file
// that does not exist, which is then created), after keeping the old content
// as its backup; whole or not at all. A file that is read-only, locked or
// not a file is refused with the system's reason.
void ReplaceKeepingBackup(const TFileName& path, const std::function<std::string(const std::string& old)>& change);

// Writes the search list into the compiler configuration at the path, for
// that version (its place in IdeVersions), or into the project's options,
// as ReplaceKeepingBackup replaces a file, each folder longer than the
// compilers read as its short form (ShortenLongEntries). An empty search list
// is refused. Returns the folders written longer all the same, for a warning.
std::vector<std::string> ExportConfiguration(const TFileName& path, const TListBox& searchList, std::size_t version);
std::vector<std::string> ExportOptions(const TFileName& path, const TListBox& searchList);
