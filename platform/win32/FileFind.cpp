/*
 * Lists a folder's entries through the system's ANSI find calls and answers small questions about
 * paths and drives. First opens a search and hands out its first entry; Next goes on with the
 * handle that First stored in Os, and both pass the system's record through Copy. After a failed
 * First, Os is empty, so Next returns false without asking the system.
 */
#include "platform/FileFind.h"

#include "platform/win32/UniqueHandle.h"

#include <cstring>

namespace {

// Widened before the shift, since a 32-bit value cannot be shifted by 32: high 1 and low 5 give
// 4294967301.
std::uint64_t ToUint64(const FILETIME& t) { return (static_cast<std::uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime; }

void Copy(const WIN32_FIND_DATAA& from, TFindData& to)
{
    to.Attributes = from.dwFileAttributes;
    to.CreationTime = ToUint64(from.ftCreationTime);
    to.LastAccessTime = ToUint64(from.ftLastAccessTime);
    to.LastWriteTime = ToUint64(from.ftLastWriteTime);
    to.SizeHigh = from.nFileSizeHigh;
    to.SizeLow = from.nFileSizeLow;
    to.Reserved0 = from.dwReserved0;
    to.Reserved1 = from.dwReserved1;
    static_assert(sizeof to.Name == sizeof from.cFileName && sizeof to.ShortName == sizeof from.cAlternateFileName);
    std::memcpy(to.Name, from.cFileName, sizeof to.Name);
    std::memcpy(to.ShortName, from.cAlternateFileName, sizeof to.ShortName);
}

}  // namespace

struct TDirectorySearch::TOsSearch {
    TUniqueFindHandle Handle;
};

TDirectorySearch::TDirectorySearch() = default;
// Defaulted here, where TOsSearch is a complete type and can be destroyed.
TDirectorySearch::~TDirectorySearch() = default;

bool TDirectorySearch::First(const std::string& pattern, TFindData& data)
{
    Os.reset();
    WIN32_FIND_DATAA found;
    TUniqueFindHandle handle(FindFirstFileA(pattern.c_str(), &found));
    if (!handle) {
        // A folder that exists but holds no match gives NoEntries, an absent folder Missing, and
        // any other error, such as denied access, Refused.
        switch (GetLastError()) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_NO_MORE_FILES:
            FFailure = TSearchFailure::NoEntries;
            break;
        case ERROR_PATH_NOT_FOUND:
        case ERROR_DIRECTORY:
        case ERROR_INVALID_NAME:
            FFailure = TSearchFailure::Missing;
            break;
        default:
            FFailure = TSearchFailure::Refused;
        }
        return false;
    }
    FFailure = TSearchFailure::None;
    Os = std::make_unique<TOsSearch>(TOsSearch{std::move(handle)});
    Copy(found, data);
    return true;
}

bool TDirectorySearch::Next(TFindData& data)
{
    WIN32_FIND_DATAA found;
    // False at the end and on an error alike; FFailure keeps what First set.
    if (!Os || !FindNextFileA(Os->Handle.get(), &found))
        return false;
    Copy(found, data);
    return true;
}

bool DirectoryExists(const std::string& path)
{
    const DWORD attributes = path.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::uint32_t LogicalDrives() { return GetLogicalDrives(); }

TDriveType DriveTypeOf(const std::string& root) { return static_cast<TDriveType>(GetDriveTypeA(root.c_str())); }
