/*
 * Reads, replaces and probes files by their exact UTF-16 names, and fetches the current folder and
 * environment variables. The system is given path.Exact(), while error messages show path.Text().
 * ReadFileBytes, WriteFileBytes and CheckWritable report failure by throwing; ReadFileStart
 * returns nullopt and FileExists returns false.
 */
#include "platform/Files.h"

#include "platform/win32/SystemError.h"
#include "platform/win32/UniqueHandle.h"

#include <windows.h>

namespace {

// The exact name as the wide calls take it.
const wchar_t* Wide(const std::u16string& text) { return reinterpret_cast<const wchar_t*>(text.c_str()); }

}  // namespace

std::string ReadFileBytes(const TFileName& path)
{
    // Sharing only reads makes the open fail while another program has the file open for writing.
    const TUniqueFile file(CreateFileW(Wide(path.Exact()), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        throw SystemError("Cannot read '" + path.Text() + "'", GetLastError());
    std::string bytes;
    char buffer[65536];
    for (;;) {
        DWORD read = 0;
        if (!ReadFile(file.get(), buffer, sizeof buffer, &read, nullptr))
            throw SystemError("Cannot read '" + path.Text() + "'", GetLastError());
        // A successful read of no bytes marks the end: 70000 bytes come as 65536, then 4464, then
        // 0.
        if (read == 0)
            return bytes;
        bytes.append(buffer, read);
    }
}

std::optional<std::string> ReadFileStart(const TFileName& path, std::size_t count)
{
    // Shared every way: a compiler or an editor may hold the file open.
    const TUniqueFile file(CreateFileW(Wide(path.Exact()), GENERIC_READ,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return std::nullopt;
    std::string bytes(count, '\0');
    DWORD read = 0;
    if (!ReadFile(file.get(), bytes.data(), static_cast<DWORD>(count), &read, nullptr))
        return std::nullopt;
    // A file shorter than count gives what it has: 5 bytes when 16 were asked for.
    bytes.resize(read);
    return bytes;
}

void WriteFileBytes(const TFileName& path, const std::string& bytes)
{
    // The bytes go to a new file beside the target, which then takes its place in one move, so a
    // write that fails midway leaves the old contents whole.
    const std::u16string fresh = path.Exact() + u".new";
    {
        // This handle shares nothing, so the inner block must close it before the move, which
        // would otherwise be refused.
        const TUniqueFile file(
            CreateFileW(Wide(fresh), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file)
            throw SystemError("Cannot write '" + path.Text() + "'", GetLastError());
        DWORD written = 0;
        if (!WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
            written != bytes.size() || !FlushFileBuffers(file.get())) {
            const DWORD error = GetLastError();
            DeleteFileW(Wide(fresh));
            throw SystemError("Cannot write '" + path.Text() + "'", error);
        }
    }
    // MOVEFILE_WRITE_THROUGH: the move is on the disk before this returns.
    if (!MoveFileExW(Wide(fresh), Wide(path.Exact()), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        // Kept before the deletion, which may set a last error of its own.
        const DWORD error = GetLastError();
        DeleteFileW(Wide(fresh));
        throw SystemError("Cannot write '" + path.Text() + "'", error);
    }
}

bool FileExists(const TFileName& path)
{
    const DWORD attributes = GetFileAttributesW(Wide(path.Exact()));
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

void CheckWritable(const TFileName& path)
{
    const DWORD attributes = GetFileAttributesW(Wide(path.Exact()));
    // A path with no attributes to read, such as a file not yet made, passes without a check.
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        throw Exception("Cannot write '" + path.Text() + "': it is a folder, not a file");
    if (attributes & FILE_ATTRIBUTE_READONLY)
        throw Exception("Cannot write '" + path.Text() + "': the file is read-only");
    // Opened for writing as another program would: one that holds it open
    // without letting others write refuses this.
    const TUniqueFile file(CreateFileW(Wide(path.Exact()), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        throw SystemError("Cannot write '" + path.Text() + "'", GetLastError());
}

std::u16string CurrentFolder()
{
    // Asked with no buffer, the call counts the terminating NUL; when it fills one, it does not.
    // For C:\Work that is 8, then 7, so the resize drops the NUL.
    std::u16string folder(GetCurrentDirectoryW(0, nullptr), u'\0');
    folder.resize(GetCurrentDirectoryW(static_cast<DWORD>(folder.size()), reinterpret_cast<wchar_t*>(folder.data())));
    return folder;
}

std::optional<std::u16string> EnvironmentVariable(const std::u16string& name)
{
    // A size of 0 is judged by the last error, so one left by an earlier call must not pass for a
    // missing variable.
    SetLastError(ERROR_SUCCESS);
    const DWORD size = GetEnvironmentVariableW(Wide(name), nullptr, 0);
    if (size == 0)
        return GetLastError() == ERROR_ENVVAR_NOT_FOUND ? std::nullopt : std::optional<std::u16string>(u"");
    std::u16string value(size, u'\0');
    // As with the folder, the second count lacks the NUL: "abc" gives 4, then 3.
    value.resize(GetEnvironmentVariableW(Wide(name), reinterpret_cast<wchar_t*>(value.data()), size));
    return value;
}
