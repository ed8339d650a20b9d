#pragma once

#include "platform/Registry.h"
#include "ide/SearchPathStore.h"

#include <cstddef>
#include <string>
#include <vector>

// The search paths that writes replaced, kept per IDE version under the
// product's key ("Backups\Delphi N"): "Count" (REG_DWORD), and for each
// backup i from 0, the newest, "Path<i>" (the value with its own type) and
// "Time<i>" (REG_SZ, local time). A value that was not text is kept as its
// data in a REG_BINARY "Path<i>" and its type in "Type<i>" (REG_DWORD), which
// earlier versions of the program pass over. While a keep runs, a Path<i> may be a
// REG_DWORD (the place being rewritten), and Count may be MaxBackups + 1: the
// oldest, not dropped yet, is then "PathSpare" and "TimeSpare". A keep that
// fails leaves them so.
struct TSearchPathBackup {
    std::size_t Version;  // its place in IdeVersions
    std::string Time;     // "YYYY-MM-DD hh:mm:ss"; "" when it cannot be read
    TRegistryText Path;
};

// Backups per version; the oldest goes beyond this.
inline constexpr int MaxBackups = 20;

// Where the version's backups are kept: under Backups\<Caption> for the
// IDE's own settings, under Backups\Profiles\<NAME>\<Caption> for a profile.
TKeyPath BackupKeyPath(const TIdeVersion& version);

// The version's backups, newest first; none when it has no backups key.
// Damage is passed over, and the rest is read: a Count of another type,
// negative or above MaxBackups + 1 has every place up to MaxBackups looked
// at; a Path<i> missing, or neither text nor data with its type, leaves that backup out; a
// Time<i> that cannot be read leaves its time "". A backup the same as the
// one read just before it, in stored path and time, is read once. A backups
// key that exists but cannot be read raises a message naming the version.
std::vector<TSearchPathBackup> ReadBackups(std::size_t version);

// Every version's backups: each version's in its own order, newest first,
// merged by time; equal times in table order, unknown times as the oldest.
std::vector<TSearchPathBackup> ReadAllBackups();

// Keeps the value as the version's newest backup, taken at that time, and
// drops the oldest beyond MaxBackups. A failure raises; whichever write
// failed, every backup there was is still read with its own time.
void KeepBackup(std::size_t version, const TRegistryText& value, const std::string& time);
