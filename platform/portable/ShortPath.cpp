#include "platform/ShortPath.h"

// The POSIX file system keeps no short names, nor does Wine show any for it.
std::optional<std::string> ShortPathName(const std::string&) { return std::nullopt; }
