#include "platform/portable/UnixPath.h"

#include <algorithm>

bool ToPosixPath(const std::string& path, std::string& posix)
{
    std::string rest = path;
    if (path.size() >= 2 && path[1] == ':') {
        if (path[0] != 'z' && path[0] != 'Z')
            return false;
        rest = path.substr(2);
        if (rest.empty() || (rest[0] != '\\' && rest[0] != '/'))
            rest.insert(rest.begin(), '/');
    }
    std::replace(rest.begin(), rest.end(), '\\', '/');
    posix = rest;
    return true;
}
