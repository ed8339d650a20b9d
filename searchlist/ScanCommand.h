#pragma once

#include "platform/ListBox.h"
#include "scanner/FScanner.h"
#include "searchlist/IdePathStore.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>

// The Scan command: rebuilds the search list from the fixed entries, the
// folders found under each folder to scan (one scan after the other, on the
// scanner's worker), the IDE's current entries when asked to, less the
// ignored folders. Everything here runs on the main thread.
class TScanCommand {
public:
    TScanCommand(TListBox& searchList, const TListBox& fixed, const TListBox& folders, const TListBox& ignore,
                 TBaseScanner& scanner);

    // Shows the box for a search-list entry that Ignore holds, and returns
    // once the user has closed it. Found folders may arrive meanwhile.
    std::function<void(const std::string& ignored)> ShowIgnoreBox;

    // Rebuilds the search list and starts scanning Folders. Folders still
    // waiting from an earlier run are dropped: the lists of now count. A
    // scan still running is not stopped, and the first folder follows it.
    void Run(bool addIdeEntries, const TIdeSelection& ticked);

    // A found entry's folder: added unless the search list or Ignore holds it.
    void FolderFound(const std::string& path);

    // Drops the folders still waiting to be scanned.
    void DropWaitingFolders() { Waiting.clear(); }

private:
    void StartNextFolder();

    TListBox& SearchList;
    const TListBox& Fixed;
    const TListBox& Folders;
    const TListBox& Ignore;
    TBaseScanner& Scanner;
    std::deque<std::string> Waiting;  // folders to scan, in list order
    // Steps queued for the main thread check it, so none outlives the command.
    std::shared_ptr<TScanCommand*> Self;
};
