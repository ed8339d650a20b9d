#pragma once

#include <cstdint>
#include <memory>
#include <string>

// The longest path the ANSI file calls take, its terminating NUL included.
constexpr std::size_t MaxPath = 260;

// Attribute bits of a directory entry, as the system reports them.
constexpr std::uint32_t AttrReadOnly = 0x01;
constexpr std::uint32_t AttrHidden = 0x02;
constexpr std::uint32_t AttrSystem = 0x04;
constexpr std::uint32_t AttrDirectory = 0x10;
constexpr std::uint32_t AttrArchive = 0x20;
constexpr std::uint32_t AttrReparsePoint = 0x400;

// Reparse tags (TFindData::Reserved0 of an entry with AttrReparsePoint).
// Wine 8 leaves other values there (0 or 1 seen), so only the tags of cloud
// placeholders are trusted to mean "no link".
constexpr std::uint32_t ReparseTagSymlink = 0xA000000C;
constexpr std::uint32_t ReparseTagCloudMask = 0xFFFF0FFF;
constexpr std::uint32_t ReparseTagCloud = 0x9000001A;

// One directory entry, field for field the system's WIN32_FIND_DATAA. Times
// are file times: 100-nanosecond units since 1601-01-01 UTC.
struct TFindData {
    std::uint32_t Attributes;
    std::uint64_t CreationTime;
    std::uint64_t LastAccessTime;
    std::uint64_t LastWriteTime;
    std::uint32_t SizeHigh;
    std::uint32_t SizeLow;
    std::uint32_t Reserved0;
    std::uint32_t Reserved1;
    char Name[MaxPath];
    char ShortName[14];
};

// Why a search found nothing.
enum class TSearchFailure {
    None,       // it found an entry
    NoEntries,  // the folder holds nothing that matches (a drive's empty root)
    Missing,    // there is no such folder, or it is not a folder
    Refused,    // the folder cannot be listed: no permission, a share or drive that does not answer
};

// One open directory search (FindFirstFileA, FindNextFileA, FindClose). The
// pattern names a folder and a last part: "*" or "*.*" lists every entry,
// anything else the entry of that name. The portable backend shows the file
// system as Wine does: drive Z: is "/", and "\" separates folders.
class TDirectorySearch {
public:
    TDirectorySearch();
    ~TDirectorySearch();
    TDirectorySearch(const TDirectorySearch&) = delete;
    TDirectorySearch& operator=(const TDirectorySearch&) = delete;

    // Opens the search and fills the first entry; false when it found none
    // (Failure says why), and then nothing is open.
    bool First(const std::string& pattern, TFindData& data);
    TSearchFailure Failure() const { return FFailure; }
    // Fills the next entry; false at the end and on any failure alike.
    bool Next(TFindData& data);

private:
    struct TOsSearch;
    std::unique_ptr<TOsSearch> Os;
    TSearchFailure FFailure = TSearchFailure::None;
};

// Whether the path names an existing folder (GetFileAttributesA); "" never does.
bool DirectoryExists(const std::string& path);

// Bit i is set when the drive with letter number i (A = 0) exists.
std::uint32_t LogicalDrives();

// Drive types, as GetDriveTypeA numbers them.
enum TDriveType : unsigned {
    DriveUnknown = 0,
    DriveNoRootDir = 1,
    DriveRemovable = 2,
    DriveFixed = 3,
    DriveRemote = 4,
    DriveCDROM = 5,
    DriveRAMDisk = 6,
};

// The type of the drive whose root is given, such as "c:\".
TDriveType DriveTypeOf(const std::string& root);
