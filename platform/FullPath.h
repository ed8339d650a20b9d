#pragma once

#include <string>

// A path made full and normal as Windows makes one (GetFullPathName): "/"
// separates folders as "\" does, repeated separators are one, "." and ".."
// are resolved (".." at a root stays at the root), and a path that is not
// full is taken from the folder given: "Lib" from the folder itself, "\Lib"
// from its root, "C:Lib" from it when it is on drive C: and else from C:'s
// root. The folder is itself a full path ("C:\Proj", "\\server\share\src").
std::u16string FullPath(const std::u16string& path, const std::u16string& folder);

// The path names its folder whatever the current drive and folder are:
// "C:\..." or "\\server\..." ("/" as "\").
bool IsAbsolutePath(const std::string& path);
