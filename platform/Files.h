#pragma once

#include "platform/FileName.h"

#include <cstddef>
#include <optional>
#include <string>

// Whole files, the current folder and the environment, by paths as the
// program writes them ("C:\...", or on the portable backend "Z:\..." for the
// POSIX file system, as Wine shows it). Files are opened by their exact
// names; messages show the name's text.

// The file's bytes. Raises "Cannot read '<path>': <the system's reason>".
std::string ReadFileBytes(const TFileName& path);

// Up to the first `count` bytes of the file; none when it cannot be opened
// or read (missing, locked, no permission). Lets other programs read,
// write and delete the file meanwhile.
std::optional<std::string> ReadFileStart(const TFileName& path, std::size_t count);

// Replaces the file with the bytes, whole or not at all: they are written to
// a new file beside it, which then takes its place. Raises "Cannot write
// '<path>': <the system's reason>"; the file is then as it was.
void WriteFileBytes(const TFileName& path, const std::string& bytes);

// A file (not a folder) by that path exists.
bool FileExists(const TFileName& path);

// Raises "Cannot write '<path>': <why>" when a file by that path could not
// be replaced: it is read-only, a folder, or open in a program that lets no
// other write it (the system's reason). Nothing when it does not exist.
void CheckWritable(const TFileName& path);

// The current folder, exactly, as a full path without a trailing separator
// (but for a drive's root).
std::u16string CurrentFolder();

// The exact value of an environment variable; none when it is not set.
std::optional<std::u16string> EnvironmentVariable(const std::u16string& name);
