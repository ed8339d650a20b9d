#include "platform/Files.h"

#include "platform/Exception.h"
#include "platform/portable/UnixPath.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string Posix(const std::string& path, const char* doing)
{
    std::string posix;
    if (!ToPosixPath(path, posix))
        throw Exception(std::string(doing) + " '" + path + "': The system cannot find the path specified.");
    return posix;
}

}  // namespace

std::string ReadFileBytes(const std::string& path)
{
    std::ifstream file(Posix(path, "Cannot read"), std::ios::binary);
    if (!file)
        throw Exception("Cannot read '" + path + "': " + std::strerror(errno));
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

void WriteFileBytes(const std::string& path, const std::string& bytes)
{
    const std::string target = Posix(path, "Cannot write");
    const std::string fresh = target + ".new";
    {
        std::ofstream file(fresh, std::ios::binary | std::ios::trunc);
        if (file)
            file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!file || !file.flush()) {
            const int error = errno;
            std::remove(fresh.c_str());
            throw Exception("Cannot write '" + path + "': " + std::strerror(error));
        }
    }
    if (std::rename(fresh.c_str(), target.c_str()) != 0) {
        const int error = errno;
        std::remove(fresh.c_str());
        throw Exception("Cannot write '" + path + "': " + std::strerror(error));
    }
}

bool FileExists(const std::string& path)
{
    std::string posix;
    struct stat status{};
    return ToPosixPath(path, posix) && stat(posix.c_str(), &status) == 0 && !S_ISDIR(status.st_mode);
}

// Read-only as Wine shows it: no one may write the file.
void CheckWritable(const std::string& path)
{
    std::string posix;
    struct stat status{};
    if (!ToPosixPath(path, posix) || stat(posix.c_str(), &status) != 0)
        return;
    if (S_ISDIR(status.st_mode))
        throw Exception("Cannot write '" + path + "': it is a folder, not a file");
    if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        throw Exception("Cannot write '" + path + "': the file is read-only");
}

std::string CurrentFolder()
{
    char buffer[4096];
    if (getcwd(buffer, sizeof buffer) == nullptr)
        return "Z:\\";
    std::string folder = "Z:" + std::string(buffer);
    for (char& c : folder)
        if (c == '/')
            c = '\\';
    return folder == "Z:\\" ? folder : folder.substr(0, folder.find_last_not_of('\\') + 1);
}

std::optional<std::string> EnvironmentVariable(const std::string& name)
{
    const char* value = std::getenv(name.c_str());
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}
