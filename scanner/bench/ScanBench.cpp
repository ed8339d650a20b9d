// Scans a tree with the main window's settings ("*.pas;*.dcu", archive
// attribute, recursive, one folder) and collects each distinct folder the
// way the Scan command does, then does the same with a reference measured in
// the same run and prints the wall-time ratio:
//   - a plain walk with the same directory calls and no main-thread calls
//     (both builds; under Wine that is the FindFirstFileA walk);
//   - natively also `find ... | sort -fu`.
// The result sets must agree. Usage: scan_bench TREE (a path as the program
// writes it, e.g. Z:\usr\share\fpcsrc).
//
// scan_bench --growth TREE shows how a scan grows with its tree: after a
// walk that only counts (and warms the caches), one scan's time per file of
// the tree and the process's peak memory over what it held before the scan,
// beside the plain walk's time per file; one tree a process, as the peak is
// the process's.
#include "platform/AsciiCase.h"
#include "platform/bench/ProcessMemory.h"
#include "platform/tests/support/WinePath.h"
#include "scanner/FScanner.h"
#include "scanner/bench/ScanReference.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <set>
#include <string>

#ifndef _WIN32
#include "platform/portable/UnixPath.h"
#endif

namespace {

std::set<std::string> ScanWithScanner(const std::string& tree)
{
    std::set<std::string> folders;
    TBaseScanner scanner(nullptr);
    scanner.ScanStrategy = ssSpecifiedDir;
    scanner.Directory = tree;
    scanner.Files = "*.pas;*.dcu";
    scanner.OnFileFound = [&](const std::string&, const std::string& APath, std::int32_t, std::int32_t, double) {
        folders.insert(UpperCase(APath));
    };
    scanner.StartScan();
    while (scanner.IsScanning())
        CheckSynchronize(100);
    return folders;
}

#ifndef _WIN32
std::set<std::string> ScanWithFind(const std::string& tree)
{
    // Z:\a\b is /a/b to find; its folders come back in the program's form.
    std::string posix;
    ToPosixPath(tree, posix);
    const std::string command =
        "find '" + posix + "' -type f \\( -iname '*.pas' -o -iname '*.dcu' \\) -printf '%h\\n' | sort -fu";
    std::set<std::string> folders;
    FILE* output = popen(command.c_str(), "r");
    char line[4096];
    while (output != nullptr && std::fgets(line, sizeof line, output) != nullptr)
        folders.insert(UpperCase(WinePath(std::string(line, std::strcspn(line, "\n")))));
    if (output != nullptr)
        pclose(output);
    return folders;
}
#endif

// Entries of the tree: files and folders.
void Count(const std::string& folder, std::size_t& files, std::size_t& folders)
{
    ++folders;
    TDirectorySearch search;
    TFindData entry{};
    for (bool found = search.First(JoinPath(folder, "*.*"), entry); found; found = search.Next(entry)) {
        const std::string name(entry.Name, strnlen(entry.Name, MaxPath));
        if (name == "." || name == "..")
            continue;
        if ((entry.Attributes & AttrDirectory) == 0)
            ++files;
        else if ((entry.Attributes & AttrReparsePoint) == 0)
            Count(JoinPath(folder, name), files, folders);
    }
}

double Seconds(const std::function<void()>& run)
{
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

int Growth(const std::string& tree)
{
    std::size_t files = 0;
    std::size_t folders = 0;
    Count(tree, files, folders);
    if (files == 0) {
        std::fprintf(stderr, "%s: no files\n", tree.c_str());
        return 1;
    }
    const TProcessMemory before = ProcessMemory();
    std::set<std::string> byScanner;
    const double scanner = Seconds([&] { byScanner = ScanWithScanner(tree); });
    const TProcessMemory after = ProcessMemory();
    std::set<std::string> byWalk;
    const double walk = Seconds([&] { byWalk = ScanWithPlainWalk(tree); });
    if (byWalk != byScanner) {
        std::printf("the plain walk found %zu folders, the scanner %zu: they differ\n", byWalk.size(),
                    byScanner.size());
        return 1;
    }
    const double perFile = 1e6 / static_cast<double>(files);
    std::printf("%zu files in %zu folders, %zu listed: scanner %.2f us a file, plain walk %.2f us a file "
                "(ratio %.2f); peak memory %.1f MB over the %.1f MB before the scan\n",
                files, folders, byScanner.size(), scanner * perFile, walk * perFile, scanner / walk,
                static_cast<double>(after.Peak - std::min(after.Peak, before.Now)) / 1e6,
                static_cast<double>(before.Now) / 1e6);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    InitMainThread();
    if (argc == 3 && std::string(argv[1]) == "--growth")
        return Growth(argv[2]);
    if (argc != 2) {
        std::fprintf(stderr, "usage: scan_bench TREE | scan_bench --growth TREE\n");
        return 2;
    }
    const std::string tree = argv[1];
    std::set<std::string> byScanner, byWalk;
    const double scanner = Time(ScanWithScanner, tree, byScanner);
    const double walk = Time([](const std::string& path) { return ScanWithPlainWalk(path); }, tree, byWalk);
    std::printf("%s: %zu folders hold *.pas or *.dcu\n", tree.c_str(), byScanner.size());
    bool same = Report("plain walk (no hand-overs)", walk, byWalk, scanner, byScanner);
#ifndef _WIN32
    std::set<std::string> byFind;
    const double find = Time(ScanWithFind, tree, byFind);
    same = Report("find | sort -fu", find, byFind, scanner, byScanner) && same;
#endif
    return same ? 0 : 1;
}
