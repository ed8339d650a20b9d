#pragma once

#include "platform/FileName.h"
#include "platform/ListBox.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// The three lists as a team keeps them beside its code: a plain text file,
//
//     # Libraries for the Invoicing project
//     [Fixed]
//     $(DELPHI)\Lib
//     [Scan]
//     ..\Components
//     [Ignore]
//     ..\Components\Demos
//
// in UTF-8 (with or without a byte-order mark, CRLF or LF line ends).
// Sections [Fixed], [Scan] and [Ignore] (in any letter case), each optional,
// hold one entry a line; blank lines and lines whose first non-blank
// character is "#" are skipped, and blanks around an entry are dropped.
// "%NAME%" is the environment variable's value; "$(...)" is the IDE's own and
// stays. An entry that is neither "X:\...", "\\...", nor begins with "$(" or
// "%" is relative to the file's own folder and becomes the full path, as the
// IDE changes its working folder; "/" separates folders as "\" does.
struct TListFile {
    // In the system's code page, as the program's lists hold them.
    std::vector<std::string> Fixed, Scan, Ignore;
    // Where each folder to scan was read, "<file>(<line>)" as messages name it.
    std::vector<std::string> ScanOrigins;
};

using TEnvironment = std::function<std::optional<std::u16string>(const std::u16string& name)>;

// Reads the list file at the path, made full from the current folder first
// (as Windows makes a path full). Any other line (a line beginning with "["
// that is not a section alone, an entry relative to a drive's current folder
// such as "C:Lib", an entry holding ";"), an unset variable, an entry the
// system's code page cannot hold or bytes that are not UTF-8 raise
// "<path>(<line>): <what is wrong>", and nothing is returned; a file that
// cannot be read raises the system's reason.
TListFile ReadListFile(const TFileName& path);

// The same of the file's bytes, with its full path and the environment given.
TListFile ParseListFile(const std::string& bytes, const std::u16string& fullPath, const TEnvironment& environment);

// The lists in that form: UTF-8 without a mark, CRLF line ends, every
// section present, each entry in the exact text it is stored with.
std::string ListFileText(const TListBox& fixed, const TListBox& scan, const TListBox& ignore);

// The entries that a list file would not give back as they are (they would
// be read as relative to the file, expanded, trimmed or skipped), each
// with its section's name.
std::vector<std::string> EntriesThatDoNotRoundTrip(const TListBox& fixed, const TListBox& scan,
                                                   const TListBox& ignore);
