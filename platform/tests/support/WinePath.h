#pragma once

#include <algorithm>
#include <string>

// A Linux path as a Windows program under Wine writes it, and as the portable
// backend takes it: drive Z: is "/", and "\" separates folders.
inline std::string WinePath(const std::string& posix)
{
    std::string path = "Z:" + posix;
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}
