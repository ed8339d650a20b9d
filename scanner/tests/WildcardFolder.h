#pragma once

#include "platform/FileFind.h"
#include "platform/tests/support/TempTree.h"

#include <filesystem>
#include <fstream>
#include <string>

// Makes a folder below the tree, with a file "in.pas" in it, that the ANSI
// file calls list under a name holding "?", and returns that name; "" when
// this system lists it under its real name. Under Wine it is a Cyrillic name, which the default code page
// 1252 cannot represent; natively a folder named with "?", which the portable
// backend lists as it is, as Wine would.
inline std::string FolderListedWithWildcards(const TTempTree& tree, const std::string& relative)
{
#ifdef _WIN32
    const std::filesystem::path folder = tree.Native(relative) / std::filesystem::path(u8"Библиотека");
#else
    const std::filesystem::path folder = tree.Native(relative) / "Bib?io*ek";
#endif
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "in.pas").put('x');
    TDirectorySearch search;
    TFindData entry;
    const std::string pattern = relative.empty() ? tree.Path("*") : tree.Path(relative + "\\*");
    for (bool found = search.First(pattern, entry); found; found = search.Next(entry)) {
        const std::string name = entry.Name;
        if (name != "." && name != ".." && name.find('?') != std::string::npos)
            return name;
    }
    return "";
}

// Makes a file below the tree, with that extension, that the ANSI file calls
// list under a name holding "?", and returns that name; "" when this system
// lists it under its real name.
inline std::string FileListedWithWildcards(const TTempTree& tree, const std::string& relative,
                                           const std::string& extension)
{
#ifdef _WIN32
    const std::filesystem::path file =
        tree.Native(relative) / std::filesystem::path(u8"\u042E\u043D\u0438\u0442." + std::u8string(extension.begin(), extension.end()));
#else
    const std::filesystem::path file = tree.Native(relative) / ("Un?t." + extension);
#endif
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file).put('x');
    TDirectorySearch search;
    TFindData entry;
    for (bool found = search.First(tree.Path(relative + "\\*"), entry); found; found = search.Next(entry)) {
        const std::string name = entry.Name;
        if (name.find('?') != std::string::npos)
            return name;
    }
    return "";
}
