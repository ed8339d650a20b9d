// Scans a tree with the main window's settings ("*.pas;*.dcu", archive
// attribute, recursive, one folder) and collects each distinct folder the
// way the Scan command does, then does the same with a reference measured in
// the same run and prints the wall-time ratio:
//   - a plain walk with the same directory calls and no main-thread calls
//     (both builds; under Wine that is the FindFirstFileA walk);
//   - natively also `find ... | sort -fu`.
// The result sets must agree. Usage: scan_bench TREE (a path as the program
// writes it, e.g. Z:\usr\share\fpcsrc).
#include "platform/AsciiCase.h"
#include "platform/tests/support/WinePath.h"
#include "scanner/FScanner.h"
#include "scanner/bench/ScanReference.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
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

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: scan_bench TREE\n");
        return 2;
    }
    const std::string tree = argv[1];
    InitMainThread();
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
