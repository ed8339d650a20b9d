#include "platform/Files.h"

#include "platform/win32/SystemError.h"
#include "platform/win32/UniqueHandle.h"

#include <windows.h>

std::string ReadFileBytes(const std::string& path)
{
    const TUniqueFile file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        throw SystemError("Cannot read '" + path + "'", GetLastError());
    std::string bytes;
    char buffer[65536];
    for (;;) {
        DWORD read = 0;
        if (!ReadFile(file.get(), buffer, sizeof buffer, &read, nullptr))
            throw SystemError("Cannot read '" + path + "'", GetLastError());
        if (read == 0)
            return bytes;
        bytes.append(buffer, read);
    }
}

void WriteFileBytes(const std::string& path, const std::string& bytes)
{
    const std::string fresh = path + ".new";
    {
        const TUniqueFile file(
            CreateFileA(fresh.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file)
            throw SystemError("Cannot write '" + path + "'", GetLastError());
        DWORD written = 0;
        if (!WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
            written != bytes.size() || !FlushFileBuffers(file.get())) {
            const DWORD error = GetLastError();
            DeleteFileA(fresh.c_str());
            throw SystemError("Cannot write '" + path + "'", error);
        }
    }
    // MOVEFILE_WRITE_THROUGH: the move is on the disk before this returns.
    if (!MoveFileExA(fresh.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD error = GetLastError();
        DeleteFileA(fresh.c_str());
        throw SystemError("Cannot write '" + path + "'", error);
    }
}

bool FileExists(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

void CheckWritable(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        throw Exception("Cannot write '" + path + "': it is a folder, not a file");
    if (attributes & FILE_ATTRIBUTE_READONLY)
        throw Exception("Cannot write '" + path + "': the file is read-only");
    // Opened for writing as another program would: one that holds it open
    // without letting others write refuses this.
    const TUniqueFile file(CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        throw SystemError("Cannot write '" + path + "'", GetLastError());
}

std::string CurrentFolder()
{
    std::string folder(GetCurrentDirectoryA(0, nullptr), '\0');
    folder.resize(GetCurrentDirectoryA(static_cast<DWORD>(folder.size()), folder.data()));
    return folder;
}

std::optional<std::string> EnvironmentVariable(const std::string& name)
{
    SetLastError(ERROR_SUCCESS);
    const DWORD size = GetEnvironmentVariableA(name.c_str(), nullptr, 0);
    if (size == 0)
        return GetLastError() == ERROR_ENVVAR_NOT_FOUND ? std::nullopt : std::optional<std::string>("");
    std::string value(size, '\0');
    value.resize(GetEnvironmentVariableA(name.c_str(), value.data(), size));
    return value;
}
