#pragma once

#include <optional>
#include <string>

// The path with each name in its short (8.3) form, as the file system keeps
// it for programs that take no longer names; none when the path does not
// exist, the file system gives no short form, or it does not fit the code
// page. Where short names are switched off the path comes back as it is.
std::optional<std::string> ShortPathName(const std::string& path);
