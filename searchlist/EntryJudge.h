#pragma once

#include "ide/SearchPathStore.h"
#include "ide/RootMacro.h"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

// Tells which search-list entries name no existing folder. A root macro,
// "$(DELPHI)", "$(BCB)" or "$(BDS)", is read as the installation folder of each ticked
// version where it names that folder (RootMacro.h): present when the folder
// exists under any of them, and not judged when no ticked version has an
// installation record. Entries with other macros, and relative ones,
// are not judged. The file system is asked on a worker thread: a folder on
// an unreachable share can take the system's time-out to answer, and the
// window must go on answering meanwhile. Everything else is main-thread only.
class TEntryJudge {
public:
    using TFolderExists = std::function<bool(const std::string& path)>;
    using TRootDir = std::function<std::optional<std::string>(const TIdeVersion& version)>;

    // folderExists is called on the worker; rootDir on the main thread.
    TEntryJudge(TFolderExists folderExists, TRootDir rootDir);
    // Judging still running is cut off: nothing more reaches this judge.
    ~TEntryJudge();
    TEntryJudge(const TEntryJudge&) = delete;
    TEntryJudge& operator=(const TEntryJudge&) = delete;

    // A new search list for these ticked versions: every earlier judgement
    // goes, and judging still running for the old one is cut off.
    void Start(const TIdeSelection& ticked);
    // Takes an entry as it enters the search list, to be judged.
    void Judge(const std::string& entry);
    // Judges the entries taken since the last call, on the worker.
    void JudgeTaken();
    // Judged to name no existing folder (letter case ignored).
    bool Missing(const std::string& entry) const { return MissingEntries.contains(entry); }
    // Entries are being judged.
    bool Busy() const { return !Threads.empty(); }
    // Told on the main thread of entries judged missing, a batch at a time
    // (at most every few dozen milliseconds), and with none when the judging
    // of the entries taken has ended.
    std::function<void(const std::vector<std::string>& missing)> OnJudged;

private:
    friend class TJudgeThread;
    void Judged(const std::vector<std::string>& entries);
    // Stops the judging threads; nothing more of theirs reaches this judge.
    void CutOff();

    struct TCaseless {
        bool operator()(const std::string& a, const std::string& b) const;
    };

    TFolderExists FolderExists;
    TRootDir RootDir;
    // A ticked version's installation folder, and how the root macros read there.
    struct TRoot {
        std::string Folder;
        TRootSpelling Spelling;
    };
    std::vector<TRoot> Roots;
    std::vector<std::string> Taken;  // waiting for JudgeTaken
    std::set<std::string, TCaseless> MissingEntries;
    // Seen by the judging threads of the current list in their main-thread
    // steps; replaced when they are cut off.
    std::shared_ptr<TEntryJudge*> Running;
    std::vector<class TJudgeThread*> Threads;  // of the current list, each until its end
};
