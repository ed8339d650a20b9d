#include "platform/Files.h"

#include "platform/CodePage.h"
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

// The portable code page is Latin-1, and a POSIX name is its bytes; a text
// with a character beyond Latin-1 is kept in UTF-8, as Wine names files.
std::string Bytes(const std::u16string& text)
{
    std::string bytes;
    for (const char16_t c : text) {
        if (c > 0xFF)
            return ToUtf8(text);
        bytes += static_cast<char>(c);
    }
    return bytes;
}

std::u16string Latin1(const std::string& bytes)
{
    std::u16string text;
    for (const char c : bytes)
        text += static_cast<char16_t>(static_cast<unsigned char>(c));
    return text;
}

std::string Posix(const TFileName& path, const char* doing)
{
    std::string posix;
    if (!ToPosixPath(Bytes(path.Exact()), posix))
        throw Exception(std::string(doing) + " '" + path.Text() + "': The system cannot find the path specified.");
    return posix;
}

}  // namespace

std::string ReadFileBytes(const TFileName& path)
{
    std::ifstream file(Posix(path, "Cannot read"), std::ios::binary);
    if (!file)
        throw Exception("Cannot read '" + path.Text() + "': " + std::strerror(errno));
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

std::optional<std::string> ReadFileStart(const TFileName& path, std::size_t count)
{
    std::string posix;
    if (!ToPosixPath(Bytes(path.Exact()), posix))
        return std::nullopt;
    std::ifstream file(posix, std::ios::binary);
    std::string bytes(count, '\0');
    if (!file || (!file.read(bytes.data(), static_cast<std::streamsize>(count)) && !file.eof()))
        return std::nullopt;
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    return bytes;
}

void WriteFileBytes(const TFileName& path, const std::string& bytes)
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
            throw Exception("Cannot write '" + path.Text() + "': " + std::strerror(error));
        }
    }
    if (std::rename(fresh.c_str(), target.c_str()) != 0) {
        const int error = errno;
        std::remove(fresh.c_str());
        throw Exception("Cannot write '" + path.Text() + "': " + std::strerror(error));
    }
}

bool FileExists(const TFileName& path)
{
    std::string posix;
    struct stat status{};
    return ToPosixPath(Bytes(path.Exact()), posix) && stat(posix.c_str(), &status) == 0 && !S_ISDIR(status.st_mode);
}

// Read-only as Wine shows it: no one may write the file.
void CheckWritable(const TFileName& path)
{
    std::string posix;
    struct stat status{};
    if (!ToPosixPath(Bytes(path.Exact()), posix) || stat(posix.c_str(), &status) != 0)
        return;
    if (S_ISDIR(status.st_mode))
        throw Exception("Cannot write '" + path.Text() + "': it is a folder, not a file");
    if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        throw Exception("Cannot write '" + path.Text() + "': the file is read-only");
}

std::u16string CurrentFolder()
{
    char buffer[4096];
    if (getcwd(buffer, sizeof buffer) == nullptr)
        return u"Z:\\";
    std::u16string folder = u"Z:" + Latin1(buffer);
    for (char16_t& c : folder)
        if (c == u'/')
            c = u'\\';
    return folder == u"Z:\\" ? folder : folder.substr(0, folder.find_last_not_of(u'\\') + 1);
}

std::optional<std::u16string> EnvironmentVariable(const std::u16string& name)
{
    const char* value = std::getenv(Bytes(name).c_str());
    return value != nullptr ? std::optional<std::u16string>(Latin1(value)) : std::nullopt;
}
