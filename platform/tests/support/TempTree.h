#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

// A folder of its own under the system's temporary folder, removed with
// everything in it when the object goes. Relative names use "\" between
// folders, as the program writes paths.
class TTempTree {
public:
    TTempTree();
    ~TTempTree();
    TTempTree(const TTempTree&) = delete;
    TTempTree& operator=(const TTempTree&) = delete;

    // The tree's root, or a path below it, as the program writes paths: on
    // the portable backend "Z:" followed by the POSIX path with "\".
    std::string Path(const std::string& relative = "") const;
    // The same on the file system of the test itself.
    std::filesystem::path Native(const std::string& relative) const;

    void Folder(const std::string& relative) const;
    // A file of the given size; large sizes are sparse.
    void File(const std::string& relative, std::uintmax_t size = 0) const;
    // A file holding these bytes.
    void File(const std::string& relative, const std::string& bytes) const;
    // Sets the DOS attribute bits of an existing file (archive, hidden,
    // system): on Windows the file's own; on the portable backend where
    // Samba keeps them, which its listing reads.
    void Attributes(const std::string& relative, std::uint32_t bits) const;

private:
    std::filesystem::path Root;
};

// The tree of symbolic links that the test run made beforehand (Windows cannot
// make links under Wine), as the program writes paths:
//   a.pas  sub\b.pas  sub\loop -> ..  up -> sub  dangling -> gone
std::string LinkTreePath();

// A tree with a folder no one may list, made the same way:
//   kept\k.pas  locked\l.pas (locked: mode 000)
// Root may list it all the same: a test gives that up while it walks it
// (TNoPermissionOverride), and under Wine tools/wine.sh does for every program.
std::string LockedTreePath();
