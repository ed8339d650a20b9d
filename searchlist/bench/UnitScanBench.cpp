// Scans a tree of compiled units as the Scan command does, each unit's
// first bytes read on the scan's worker to tell its compiler, and prints
// the wall-time ratio against references measured in the same run:
//   - a plain walk with the same directory calls, no main-thread calls and
//     no file read;
//   - the plain walk reading each unit's first bytes as the scan does: the
//     least the work can cost;
//   - the same command with no unit read, which shows what the reads cost.
// Then how many of the folders Delphi 5, 6 and 7 each get. The folder sets
// must agree. Usage: unit_scan_bench TREE (a path as the program writes it).
#include "platform/AsciiCase.h"
#include "scanner/bench/ScanReference.h"
#include "searchlist/ScanCommand.h"

#include <cstdio>
#include <set>
#include <string>

namespace {

std::set<std::string> ScanWithCommand(const std::string& tree, bool readUnits, TListBox& searchList,
                                      TEntryVersions& versions)
{
    TListBox fixed, folders, ignore;
    TBaseScanner scanner(nullptr);
    TScanCommand command(searchList, fixed, folders, ignore, scanner);
    command.ShowProblems = [](const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); };
    if (!readUnits)
        scanner.ExamineFile = nullptr;
    folders.Add(tree);
    command.Run(false, {});
    while (command.Busy() || scanner.IsScanning())
        CheckSynchronize(100);
    versions = command.EntryVersions();
    std::set<std::string> found;
    for (int i = 0; i < searchList.Count(); ++i)
        found.insert(UpperCase(searchList.Get(i)));
    return found;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: unit_scan_bench TREE\n");
        return 2;
    }
    const std::string tree = argv[1];
    InitMainThread();
    TListBox searchList(smExtended);
    TEntryVersions versions;
    std::set<std::string> byCommand, byBareCommand, byWalk;
    const double command = Time(
        [&](const std::string& path) { return ScanWithCommand(path, true, searchList, versions); }, tree, byCommand);
    TListBox bareList(smExtended);
    TEntryVersions bareVersions;
    const double bare = Time(
        [&](const std::string& path) { return ScanWithCommand(path, false, bareList, bareVersions); }, tree,
        byBareCommand);
    const double walk = Time([](const std::string& path) { return ScanWithPlainWalk(path); }, tree, byWalk);
    std::set<std::string> byReadingWalk;
    const double readingWalk = Time(
        [](const std::string& path) {
            return ScanWithPlainWalk(path, [](const std::string& folder, const std::string& name) {
                ExamineFoundFile(name, folder);
            });
        },
        tree, byReadingWalk);
    std::printf("%s: %zu folders hold *.pas or *.dcu\n", tree.c_str(), byCommand.size());
    bool same = Report("plain walk (no hand-overs)", walk, byWalk, command, byCommand);
    same = Report("plain walk reading the units", readingWalk, byReadingWalk, command, byCommand) && same;
    same = Report("the scan, no unit read", bare, byBareCommand, command, byCommand) && same;
    for (const std::size_t v : {std::size_t{1}, std::size_t{2}, std::size_t{3}})
        std::printf("%s gets %d of them\n", IdeVersions[v].Caption, versions.ListFor(searchList, v).Count());
    return same ? 0 : 1;
}
