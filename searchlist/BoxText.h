#pragma once

#include <cstddef>
#include <string>
#include <vector>

// A box's width follows its longest line and its height its lines: a line
// of a folder's path, which holds no blank to wrap at, or a list of hundreds
// of folders would push its OK button off the screen. So a box lists at most
// MaxListedEntries entries, each on a line of its own of at most
// MaxEntryLineLength bytes, and then how many more there are.
inline constexpr std::size_t MaxListedEntries = 10;
inline constexpr std::size_t MaxEntryLineLength = 100;

// The entry as a box shows it: whole when it fits, else its start and its end
// around "...", never half a double-byte character.
std::string EntryLine(const std::string& entry);

// The entries as a box lists them: each after a line break, and, beyond
// MaxListedEntries, "... and N more".
std::string ListedLines(const std::vector<std::string>& entries);
