#pragma once

#include "ide/SearchPathBackups.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The Restore dialog's line for a backup: "Delphi 5   2026-12-16 10:22:05   14 entries",
// or for a value that was not text "...   not a search path (REG_MULTI_SZ)".
std::string BackupLine(const TSearchPathBackup& backup);

// The entries a backup holds, split as the Scan command splits a search path;
// of a value that was not text, the strings of a REG_MULTI_SZ, else none.
std::vector<std::string> BackupEntries(const TSearchPathBackup& backup);

// Shows every backup of every version, newest first, in the modal "Restore
// Search Path" dialog, and writes the chosen one back as its version's
// search path, as WriteSearchPath does (the value it replaces is kept as a
// backup first); where that version's IDE is running, only once the user
// said to write all the same. The version written (its place in
// IdeVersions); none when the user cancelled.
std::optional<std::size_t> RestoreSearchPath();
