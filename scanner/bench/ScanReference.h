#pragma once

// What the scan benchmarks share: their reference, a walk with the
// scanner's directory calls and masks and no main-thread calls, that
// collects each folder holding an entry that fits, in upper case; the
// timing; and the report of a ratio.
#include "platform/AsciiCase.h"
#include "platform/FileFind.h"
#include "scanner/FScanner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <set>
#include <string>

// `onFile`, when given, is called for each entry that fits.
using TOnWalkedFile = std::function<void(const std::string& folder, const std::string& name)>;

inline void PlainWalk(const std::string& folder, const TMaskList& masks, std::set<std::string>& folders,
                      const TOnWalkedFile& onFile = {})
{
    TDirectorySearch search;
    TFindData entry{};
    for (bool found = search.First(JoinPath(folder, "*.*"), entry); found; found = search.Next(entry)) {
        const std::string name(entry.Name, strnlen(entry.Name, MaxPath));
        if (name == "." || name == "..")
            continue;
        if ((entry.Attributes & AttrArchive) != 0 && MatchAny(masks, name)) {
            folders.insert(UpperCase(folder));
            if (onFile)
                onFile(folder, name);
        }
        if ((entry.Attributes & AttrDirectory) != 0 && (entry.Attributes & AttrReparsePoint) == 0)
            PlainWalk(JoinPath(folder, name), masks, folders, onFile);
    }
}

inline std::set<std::string> ScanWithPlainWalk(const std::string& tree, const TOnWalkedFile& onFile = {})
{
    TMaskList masks;
    ParseMaskList(masks, "*.pas;*.dcu");
    std::set<std::string> folders;
    PlainWalk(tree, masks, folders, onFile);
    return folders;
}

template <class TScan>
inline double Time(TScan scan, const std::string& tree, std::set<std::string>& folders)
{
    // Best of three, so the file system's caches are warm for every contender.
    double best = 1e30;
    for (int round = 0; round < 3; ++round) {
        const auto start = std::chrono::steady_clock::now();
        folders = scan(tree);
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

inline bool Report(const char* reference, double referenceSeconds, const std::set<std::string>& referenceFolders,
            double scannerSeconds, const std::set<std::string>& scannerFolders)
{
    if (referenceFolders != scannerFolders) {
        std::printf("%s found %zu folders, the scanner %zu: they differ\n", reference, referenceFolders.size(),
                    scannerFolders.size());
        return false;
    }
    std::printf("%-28s %8.3f s   scanner %8.3f s   ratio %.2f\n", reference, referenceSeconds, scannerSeconds,
                scannerSeconds / referenceSeconds);
    return true;
}
