/*
 * Makes paths full by working on their text alone, without looking at the disk. FullPath decides
 * which root applies and which of the folder's parts go in front, SplitRoot cuts a full path after
 * its root, and Normal resolves the folders and joins the result. IsAbsolutePath stands apart and
 * only tests the start of a byte string.
 */
#include "platform/FullPath.h"

#include <vector>

namespace {

bool IsSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

bool IsDriveLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

char16_t UpperLetter(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

// A full path as its root ("C:" or "\\server\share", without the separator
// after it) and what follows the root.
struct TRooted {
    std::u16string Root;
    std::u16string Rest;
};

TRooted SplitRoot(const std::u16string& full)
{
    // The loop passes the server's name, then the share's: "\\server\share\src" gives
    // "\\server\share" and "\src".
    if (full.size() >= 2 && IsSeparator(full[0]) && IsSeparator(full[1])) {
        // Up to the separator after the share's name.
        std::size_t end = 2;
        for (int names = 0; names < 2 && end < full.size(); ++names) {
            while (end < full.size() && IsSeparator(full[end]))
                ++end;
            while (end < full.size() && !IsSeparator(full[end]))
                ++end;
        }
        return {full.substr(0, end), full.substr(end)};
    }
    // The size test keeps substr(2) from throwing on a text shorter than two characters.
    return {full.substr(0, 2), full.size() > 2 ? full.substr(2) : u""};
}

// The root with its separators as "\", and the folders below it, resolved.
std::u16string Normal(const std::u16string& root, const std::u16string& rest)
{
    std::u16string path = root;
    for (char16_t& c : path)
        if (IsSeparator(c))
            c = u'\\';
    std::vector<std::u16string> parts;
    for (std::size_t start = 0; start < rest.size();) {
        std::size_t end = start;
        while (end < rest.size() && !IsSeparator(rest[end]))
            ++end;
        const std::u16string part = rest.substr(start, end - start);
        // With no folder left to drop, ".." does nothing: "\a\..\..\b" becomes "\b".
        if (part == u"..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != u".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    // A root alone needs its separator, since "C:" by itself means the current folder on that
    // drive.
    if (parts.empty())
        return path + u'\\';
    for (const std::u16string& part : parts)
        path += u'\\' + part;
    return path;
}

}  // namespace

std::u16string FullPath(const std::u16string& path, const std::u16string& folder)
{
    const bool unc = path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1]);
    const bool drive = path.size() >= 2 && IsDriveLetter(path[0]) && path[1] == u':';
    if (unc || (drive && path.size() >= 3 && IsSeparator(path[2]))) {
        const TRooted rooted = SplitRoot(path);
        return Normal(rooted.Root, rooted.Rest);
    }
    const TRooted base = SplitRoot(folder);
    if (drive) {
        // For "C:Lib", the folder "c:\Proj" gives "C:\Proj\Lib", while "D:\Proj" gives "C:\Lib".
        const bool sameDrive = !base.Root.empty() && UpperLetter(base.Root[0]) == UpperLetter(path[0]) &&
                               base.Root.size() == 2;
        return Normal(path.substr(0, 2), (sameDrive ? base.Rest + u'\\' : u"") + path.substr(2));
    }
    if (!path.empty() && IsSeparator(path[0]))
        return Normal(base.Root, path);
    // A doubled separator does no harm here, as Normal drops empty parts; an empty path gives the
    // folder itself.
    return Normal(base.Root, base.Rest + u'\\' + path);
}

bool IsAbsolutePath(const std::string& path)
{
    const auto separator = [](char c) { return c == '\\' || c == '/'; };
    if (path.size() >= 3 && path[1] == ':' && separator(path[2]))
        return true;
    return path.size() >= 2 && separator(path[0]) && separator(path[1]);
}
