#include "platform/FileFind.h"

#include "platform/CivilDate.h"
#include "platform/portable/UnixPath.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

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
//   file with "user.DOSATTRIB"     archive, hidden and system bits from there
//
// The last is where Samba keeps a file's DOS attributes ("0x20", text), so a
// tree shared with Windows, or copied by a tool that clears the archive bit,
// lists as Windows lists it; Wine itself reads only hidden and system there.
namespace {

constexpr std::uint32_t KeptDosBits = AttrArchive | AttrHidden | AttrSystem;

// The DOS attributes kept beside the file, in the text form "0x..." that
// Samba and Wine write; none where there are none, or not in that form.
std::optional<std::uint32_t> KeptDosAttributes(const std::string& path)
{
    char text[32]{};
    const ssize_t size = lgetxattr(path.c_str(), "user.DOSATTRIB", text, sizeof text - 1);
    if (size < 3 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X'))
        return std::nullopt;
    char* end = nullptr;
    const unsigned long bits = std::strtoul(text + 2, &end, 16);
    if (end == text + 2)
        return std::nullopt;
    return static_cast<std::uint32_t>(bits);
}

std::uint64_t ToFileTime(const timespec& t)
{
    const std::int64_t seconds = t.tv_sec - FileTimeEpochDays * 86400;
    return static_cast<std::uint64_t>(seconds * FileTimeUnitsPerSecond + t.tv_nsec / 100);
}

// Fills the entry of the folder (open, and at that POSIX path) from its
// status; false for an entry Wine does not list.
bool Describe(int folder, const std::string& path, const char* name, TFindData& data)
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
    if (S_ISREG(status.st_mode))
        if (const std::optional<std::uint32_t> kept = KeptDosAttributes(path + "/" + name))
            data.Attributes = (data.Attributes & ~KeptDosBits) | (*kept & KeptDosBits);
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
    TOsSearch(DIR* folder, std::string path) : Folder(folder), Path(std::move(path)) {}
    ~TOsSearch()
    {
        if (Folder != nullptr)
            closedir(Folder);
    }
    TOsSearch(const TOsSearch&) = delete;
    TOsSearch& operator=(const TOsSearch&) = delete;
    DIR* const Folder;
    const std::string Path;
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
        const bool found = last.find_first_of("*?") == std::string::npos && Describe(dir, posix, last.c_str(), data);
        close(dir);
        FFailure = found ? TSearchFailure::None : TSearchFailure::NoEntries;
        if (found)
            Os = std::make_unique<TOsSearch>(nullptr, std::string());
        return found;
    }
    DIR* listing = opendir(posix.c_str());
    if (listing == nullptr) {
        FFailure = ErrnoFailure();
        return false;
    }
    Os = std::make_unique<TOsSearch>(listing, posix);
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
        if (Describe(dirfd(Os->Folder), Os->Path, entry->d_name, data))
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
