#pragma once

#include "platform/ListBox.h"
#include "scanner/FScanner.h"
#include "searchlist/EntryVersions.h"
#include "ide/SearchPathStore.h"

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

// The Scan command: rebuilds the search list from the fixed entries, the
// folders found under each folder to scan (one scan after the other, on the
// scanner's worker), the IDE's current entries when asked to, less the
// ignored folders; and which versions get each entry (EntryVersions.h),
// from the compiled units the scans find and, for the IDE's entries, from
// a look into each of their folders afterwards. Everything here runs on
// the main thread.
class TScanCommand {
public:
    // Gives the scanner the main window's settings ("*.pas;*.dcu" under one
    // folder, files only, at normal priority, each compiled unit's maker read
    // on the worker) and takes its reports of found files, skipped folders and
    // ended scans.
    TScanCommand(TListBox& searchList, const TListBox& fixed, const TListBox& folders, const TListBox& ignore,
                 TBaseScanner& scanner);

    // Shows the box for a search-list entry that Ignore holds (the entry as
    // Ignore spells it; an empty one quoted and named so), and returns once
    // the user has closed it. Found folders may arrive meanwhile.
    std::function<void(const std::string& ignored)> ShowIgnoreBox;
    // Shows what a run had to leave out (IDE versions that could not be
    // read; folders to scan that are not there; folders that cannot be
    // entries or could not be scanned or listed), and returns once the user
    // has closed it.
    std::function<void(const std::string& text)> ShowProblems;
    // Told when the search list starts being built on the scanner (true) and
    // when the run's last folder has been scanned (false).
    std::function<void(bool busy)> OnBusyChanged;
    // Told of each entry about to enter the search list other than a found
    // folder (those exist): the fixed entries and the IDE's.
    std::function<void(const TRegistryText& entry)> OnListedEntry;

    // Rebuilds the search list and starts scanning Folders. Folders still
    // waiting from an earlier run are dropped: the lists of now count. A
    // scan still running is stopped, and none of its later reports reach the
    // rebuilt list; the first folder follows once it has ended. A ticked
    // version whose entries cannot be read is left out and reported, in one
    // box after the Ignore step.
    void Run(bool addIdeEntries, const TIdeSelection& ticked);

    // Which versions get each entry of the search list; complete once the
    // command is no longer busy.
    const TEntryVersions& EntryVersions() const { return Versions; }

    // True while a folder is scanned or waits to be.
    bool Busy() const { return FBusy; }
    // A scan of this run failed part-way: the search list lacks what it had
    // still to find, until the next Run.
    bool Incomplete() const { return !Failures.empty(); }

    void DropWaitingFolders() { Waiting.clear(); }

    // The folders found and added since the last Run.
    int FoundCount() const { return Found; }

private:
    // The scanner's OnFileExamined: the file tells which versions get its
    // folder, APath; and a scan's folder is added unless the search list or
    // Ignore holds it, or it holds ";", which would split it into two
    // entries of the path.
    void ScannerFileFound(const std::string& APath, TFoundFileKind AExamined);
    void ScanEnded();
    void AddListed(const TRegistryText& entry);
    bool IsIgnored(const TRegistryText& entry) const;
    void StartNextFolder();
    void SetBusy(bool busy);
    void ReportLeftOut();

    TListBox& SearchList;
    const TListBox& Fixed;
    const TListBox& Folders;
    const TListBox& Ignore;
    TBaseScanner& Scanner;
    // A folder to walk, or the folders of the IDE's entries to look into
    // (without their sub-folders), all in one scan.
    struct TJob {
        std::vector<std::string> Folders;
        bool Examine = false;
    };
    std::deque<TJob> Waiting;  // folders to scan in list order, then the look
    std::optional<TJob> Current;  // the scanner's
    std::set<std::string> CurrentMissing;  // the folders looked into that do not exist
    TEntryVersions Versions;
    bool FBusy = false;
    int Found = 0;
    // A stopped scan still runs until its end-of-scan event; what it reports
    // belongs to a list that has been rebuilt since.
    bool Discarding = false;
    std::vector<std::string> Unsplittable;  // found folders whose path holds ";"
    std::vector<std::string> Vanished;      // sub-folders gone before the walk listed them
    // The folders the scanner passed over, by the reason it gave.
    std::array<std::vector<std::string>, srUnnameableFiles + 1> LeftOut;
    std::vector<std::string> Failures;      // the scans that failed: folder and message
    // Ignore's entries as the folders Windows opens for them, sorted.
    std::vector<std::u16string> IgnoredFolders;
    // Most reports repeat the folder of the one before. Until Run rebuilds
    // the list a folder fares the same each time: the search list loses only
    // entries that Ignore holds, and Ignore loses entries only through a new
    // run.
    std::optional<std::string> LastFolder;
    // The scanner's handlers and the steps queued for the main thread check
    // it, so none of them reaches a command that is gone.
    std::shared_ptr<TScanCommand*> Alive;
};
