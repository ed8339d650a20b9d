#include "platform/FileFind.h"

#include "platform/CivilDate.h"
#include "platform/portable/UnixPath.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

// The file system as Wine shows it to a Windows program: one fixed drive Z:
// whose root is "/", "\" (or "/") between folders, and these attributes:
//
//   entry                          attributes
//   directory                      0x10 directory
//   anything else                  0x20 archive
//   name beginning with "."        + 0x02 hidden
//   entry the user cannot write    + 0x01 read-only
//   symlink to a directory         0x410 directory + reparse point (tag: symlink)
//   symlink to anything else       as its target
//   dangling symlink               not listed
namespace {

std::uint64_t ToFileTime(const timespec& t)
{
    const std::int64_t seconds = t.tv_sec - FileTimeEpochDays * 86400;
    return static_cast<std::uint64_t>(seconds * FileTimeUnitsPerSecond + t.tv_nsec / 100);
}

// Fills the entry from its status; false for an entry Wine does not list.
bool Describe(int folder, const char* name, TFindData& data)
{
    struct stat status{};
    if (fstatat(folder, name, &status, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    std::memset(&data, 0, sizeof data);
    if (S_ISLNK(status.st_mode)) {
        if (fstatat(folder, name, &status, 0) != 0)
            return false;
        if (S_ISDIR(status.st_mode)) {
            data.Attributes |= AttrReparsePoint;
            data.Reserved0 = ReparseTagSymlink;
        }
    }
    data.Attributes |= S_ISDIR(status.st_mode) ? AttrDirectory : AttrArchive;
    if (name[0] == '.')
        data.Attributes |= AttrHidden;
    // Wine's rule: read-only when no one may write it, whoever asks.
    if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        data.Attributes |= AttrReadOnly;
    if (!S_ISDIR(status.st_mode)) {
        const auto size = static_cast<std::uint64_t>(status.st_size);
        data.SizeHigh = static_cast<std::uint32_t>(size >> 32);
        data.SizeLow = static_cast<std::uint32_t>(size);
    }
    data.CreationTime = ToFileTime(status.st_ctim);
    data.LastAccessTime = ToFileTime(status.st_atim);
    data.LastWriteTime = ToFileTime(status.st_mtim);
    std::strncpy(data.Name, name, MaxPath - 1);
    return true;
}

// Why a folder could not be opened, as Wine maps the system's error.
TSearchFailure ErrnoFailure()
{
    return errno == ENOENT || errno == ENOTDIR ? TSearchFailure::Missing : TSearchFailure::Refused;
}

}  // namespace

// Folder is null for a search of one plain name, which has no further entry.
struct TDirectorySearch::TOsSearch {
    explicit TOsSearch(DIR* folder) : Folder(folder) {}
    ~TOsSearch()
    {
        if (Folder != nullptr)
            closedir(Folder);
    }
    TOsSearch(const TOsSearch&) = delete;
    TOsSearch& operator=(const TOsSearch&) = delete;
    DIR* const Folder;
};

TDirectorySearch::TDirectorySearch() = default;
TDirectorySearch::~TDirectorySearch() = default;

bool TDirectorySearch::First(const std::string& pattern, TFindData& data)
{
    Os.reset();
    const std::size_t split = pattern.find_last_of("\\/");
    const std::string folder = split == std::string::npos ? std::string() : pattern.substr(0, split + 1);
    const std::string last = split == std::string::npos ? pattern : pattern.substr(split + 1);
    std::string posix;
    FFailure = TSearchFailure::Missing;
    if (!ToPosixPath(folder, posix))
        return false;
    if (posix.empty())
        posix.push_back('.');
    if (last != "*" && last != "*.*") {
        // A plain name: that one entry, if it exists.
        const int dir = open(posix.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir < 0) {
            FFailure = ErrnoFailure();
            return false;
        }
        const bool found = last.find_first_of("*?") == std::string::npos && Describe(dir, last.c_str(), data);
        close(dir);
        FFailure = found ? TSearchFailure::None : TSearchFailure::NoEntries;
        if (found)
            Os = std::make_unique<TOsSearch>(nullptr);
        return found;
    }
    DIR* listing = opendir(posix.c_str());
    if (listing == nullptr) {
        FFailure = ErrnoFailure();
        return false;
    }
    Os = std::make_unique<TOsSearch>(listing);
    FFailure = TSearchFailure::None;
    if (Next(data))
        return true;
    FFailure = TSearchFailure::NoEntries;
    Os.reset();
    return false;
}

bool TDirectorySearch::Next(TFindData& data)
{
    if (!Os || Os->Folder == nullptr)
        return false;
    while (const dirent* entry = readdir(Os->Folder))
        if (Describe(dirfd(Os->Folder), entry->d_name, data))
            return true;
    return false;
}

bool DirectoryExists(const std::string& path)
{
    std::string posix;
    struct stat status{};
    return !path.empty() && ToPosixPath(path, posix) && stat(posix.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

std::uint32_t LogicalDrives() { return 1u << ('Z' - 'A'); }

TDriveType DriveTypeOf(const std::string& root)
{
    const bool isZ = root.size() >= 2 && (root[0] == 'z' || root[0] == 'Z') && root[1] == ':' &&
                     (root.size() == 2 || (root.size() == 3 && (root[2] == '\\' || root[2] == '/')));
    return isZ ? DriveFixed : DriveNoRootDir;
}
