#pragma once

#include "ide/IdeVersions.h"

#include <cstddef>
#include <string>
#include <vector>

// An IDE seen running.
struct TRunningIde {
    std::size_t Version;  // which one runs (IdeVersions' index)
    std::string Program;  // its "App"
    // Only a program of its file name was seen, whose path could not be read.
    bool PathUnread = false;
};
// Before a version's key is written: each IDE that keeps its settings there
// and runs, the version's own and, in a profile, the other product's of that
// number; none when none runs. Where the running programs cannot be listed,
// raises UnlistedText.
std::vector<TRunningIde> RunningIdesAt(std::size_t version);
// What is known of a running IDE and a write to a version's search path:
// "Delphi 7 is running (C:\D7\Bin\delphi32.exe). It reads its search path
// when it starts and may write its own back when it closes.", the program
// named where `nameProgram` asks for it or its path could not be read, and
// the shared key named where the IDE is another version's.
std::string RunningText(std::size_t written, const TRunningIde& running, bool nameProgram);
// Where the running programs could not be listed (the platform's message):
// "Whether Delphi 7 is running cannot be told. The running programs could
// not be listed: ... The IDE reads its search path ..."
std::string UnlistedText(std::size_t written, const std::string& failure);
