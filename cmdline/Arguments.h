#pragma once

#include "platform/FileName.h"
#include "ide/SearchPathStore.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// What the command line asks for:
//     QuillmereCmd <command> [options]
enum class TCommand { List, Check, SetPath, Backups, Restore, ExportLists, ExportConfiguration, ExportOptions, Help, Version };

struct TArguments {
    TCommand Command = TCommand::Help;
    TFileName File;                    // export-lists, export-cfg, export-dof: the file to write
    TIdeSelection Versions{};          // --versions; when not given, those the window has ticked
    bool VersionsGiven = false;
    std::optional<TFileName> Lists;    // --lists: the three lists from this file, not the settings
    bool TakeCurrent = true;           // no --no-current: the IDE's entries are taken over
    bool IgnoreRunning = false;        // --ignore-running: set-path and restore write also while the IDE runs
    bool SharedProfileKey = false;     // --shared-profile-key: set-path writes also over another IDE's entries of a profile's key
    TFileName Profile;                 // --profile NAME, exactly: the IDE's -rNAME settings; empty for its own
    std::size_t Version = 1;           // --version N, as an index of IdeVersions
    bool VersionGiven = false;         // restore, export-cfg: always; list, export-dof: N's entries alone
    int Index = 0;                     // restore --index K; 0 is the newest
};

// The usage text, for --help and after a wrong command line.
std::string UsageText();

// Reads the arguments after the program's name, exactly as given (file names
// keep every character). "--version" alone asks for the program's version;
// anywhere else it takes one version (4 to 7, cb5, cb6). A wrong command line
// raises the message that says what is wrong.
TArguments ParseArguments(const std::vector<std::u16string>& arguments);
