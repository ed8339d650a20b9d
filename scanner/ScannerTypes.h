#pragma once

#include "platform/Set.h"
#include "platform/Thread.h"

#include <cstdint>
#include <functional>
#include <string>

// What one scan walks.
enum TScanStrategy : std::uint8_t {
    ssGlobal,         // every logical drive of a kind in ScanDrives, in letter order
    ssSpecifiedDisk,  // the drive that the first two characters of Directory name
    ssSpecifiedDir,   // the folder that Directory names
};

// Kinds of drive, each tied to one drive type of the system.
enum TScanDrive : std::uint8_t { sdHard, sdCDROM, sdRAM, sdNetwork, sdFloppy };
using TScanDrives = TSet<TScanDrive>;

// Attributes of a directory entry; member i is attribute bit i.
enum TFileAttribute : std::uint8_t { faReadOnly, faHidden, faSysFile, faVolumeID, faDirectory, faArchive };
using TFileAttributes = TSet<TFileAttribute>;

// An entry that fits: its name, the folder that holds it as the walk spelled
// it, all its attribute bits, its size modulo 2^32 (negative from 2 GiB on)
// and its last-write time as a local date-time value.
using TDoFileFound = std::function<void(const std::string& AName, const std::string& APath, std::int32_t AAttr,
                                        std::int32_t ASize, double ADateTime)>;

// Tells, on the scan's worker thread, what an entry that fits holds (which
// compiler made a unit, say), from its name and the folder that holds it.
// The worker calls a copy of its own, which must touch nothing but the
// file: the stop flag stays the only state the threads share.
using TFileExaminer = std::function<std::uint32_t(const std::string& AName, const std::string& APath)>;

// An entry that fits, with what the examiner told of it.
using TDoFileExamined =
    std::function<void(const std::string& AName, const std::string& APath, std::uint32_t AExamined)>;

// A folder entered: the entries reported so far, their total size modulo
// 2^32, the folder; the last two are always 0.
using TDoProcess = std::function<void(std::uint32_t ACount, std::uint32_t ASize, const std::string& ACurrent,
                                      std::uint32_t ACurrentSize, std::uint32_t ACurrentPos)>;

// Why a folder was not walked.
enum TSkipReason : std::uint8_t {
    // Its name, as the system listed it, holds "?" or "*": the ANSI file
    // calls give such a name when the code page cannot represent the real
    // one, and to them it is a wildcard.
    srUnnameable,
    // Its path is too long for the file calls' path buffer.
    srTooLong,
    // It could not be listed: no permission, or a share or drive that does
    // not answer.
    srUnlistable,
    // There is no such folder, or it is not a folder: the folder to scan, or
    // one removed while the walk went on.
    srMissing,
    // Every file in it that the masks take has a name the code page cannot
    // represent, so none was reported.
    srUnnameableFiles,
};

// A folder not walked: its path and why.
using TDoFolderSkipped = std::function<void(const std::string& APath, TSkipReason AReason)>;

// A failure ended the walk early (a handler that failed, a bad mask): its message.
using TDoScanFailed = std::function<void(const std::string& AMessage)>;

// The scan has ended: the entries reported and their total size modulo 2^32.
using TDoProcessDone = std::function<void(std::uint32_t ACount, std::uint32_t ASize)>;

// Folder and name joined with "\" unless the folder is empty or already ends
// in "\" (a trail byte of a double-byte character does not count as "\").
std::string JoinPath(const std::string& folder, const std::string& name);
