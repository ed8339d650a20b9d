#include "cmdline/FoldersToScan.h"

#include "platform/FileFind.h"
#include "platform/Files.h"

std::optional<std::string> WhyFolderCannotBeScanned(const TRegistryText& folder)
{
    const std::string& path = folder.Text();
    if (path.find_first_not_of(' ') == std::string::npos)
        return std::nullopt;
    if (folder.Lossy())
        return "holds characters that the system's code page lacks, so it cannot be listed";
    if (FileExists(path))
        return "is not a folder";
    if (!DirectoryExists(path))
        return "does not exist";
    TDirectorySearch search;
    TFindData found;
    // A drive's empty root lists nothing, and is no failure.
    if (!search.First(path + (path.ends_with('\\') ? "*" : "\\*"), found) &&
        search.Failure() != TSearchFailure::NoEntries)
        return "cannot be listed";
    return std::nullopt;
}
