#pragma once

#include <string>

// Whether a process of this machine runs the program at this full path
// (letter case ignored): an IDE that is open, say. False where that cannot
// be told.
bool ProgramIsRunning(const std::string& path);
