#pragma once

#include <string>

// The POSIX path of a path written as the program writes it, seen as Wine
// shows the file system: drive Z: is "/", and "\" or "/" separates folders. A
// path without a drive stays relative. False when the path lies on a drive
// other than Z:.
bool ToPosixPath(const std::string& path, std::string& posix);
