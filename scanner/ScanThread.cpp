#include "scanner/ScanThread.h"

#include "platform/Exception.h"
#include "platform/FileTime.h"

#include <chrono>
#include <cstring>
#include <utility>

namespace {

// A reparse point stands for a symbolic link or a junction unless its tag
// says it is a cloud placeholder, which holds a real folder. Windows and Wine
// mark every link to a folder so; Wine's tags are not to be trusted.
bool IsLinkToElsewhere(const TFindData& entry)
{
    return (entry.Attributes & AttrReparsePoint) != 0 && (entry.Reserved0 & ReparseTagCloudMask) != ReparseTagCloud;
}

std::string EntryName(const TFindData& entry) { return std::string(entry.Name, strnlen(entry.Name, MaxPath)); }

// "?" and "*" are never part of a real name, while to the file calls they are
// wildcards: a name holding them is not the entry's own. The ANSI calls list
// a name that the code page cannot represent so, as seen under Wine 8 with
// code page 1252:
//   on disk        listed as         searchable under it
//   Café           "Caf\xE9"         yes
//   Библиотека     "??????????"      no ("?" for each character)
//   日本           "??"              no
//   Łódź           "L\xF3dz"         no (a near character: cannot be told
//                                     from a real name; such a folder is
//                                     passed over like one that cannot be listed)
// No trail byte of a double-byte code page is "?" or "*".
bool HoldsWildcard(const std::string& name) { return name.find_first_of("?*") != std::string::npos; }

// The drive kind of each drive type; the others are never walked.
bool DriveKind(TDriveType type, TScanDrive& kind)
{
    switch (type) {
    case DriveRemovable: kind = sdFloppy; return true;
    case DriveFixed: kind = sdHard; return true;
    case DriveRemote: kind = sdNetwork; return true;
    case DriveCDROM: kind = sdCDROM; return true;
    case DriveRAMDisk: kind = sdRAM; return true;
    default: return false;
    }
}

}  // namespace

TScanThread::TScanThread(bool recursive, TDoFileFound onFileFound, TDoProcess onProcess,
                         TDoFolderSkipped onFolderSkipped, TScanStrategy scanStrategy, TScanDrives scanDrives,
                         std::string directory, std::string files, std::int32_t attributeMask,
                         TFileExaminer examineFile, TDoFileExamined onFileExamined,
                         std::vector<std::string> directories, std::int32_t excludedMask)
    : OnFileFound(std::move(onFileFound)),
      OnProcess(std::move(onProcess)),
      OnFolderSkipped(std::move(onFolderSkipped)),
      ExamineFile(std::move(examineFile)),
      OnFileExamined(std::move(onFileExamined)),
      Recursive(recursive),
      ScanStrategy(scanStrategy),
      ScanDrives(scanDrives),
      Directory(std::move(directory)),
      Directories(std::move(directories)),
      AttributeMask(attributeMask),
      ExcludedMask(excludedMask),
      Files(std::move(files))
{
}

TScanThread::~TScanThread() { *Link = nullptr; }

void TScanThread::Disconnect()
{
    Disconnected = true;
    OnTerminate = nullptr;
    Terminate();
}

void TScanThread::Execute()
{
    // A failure (a bad mask, a handler that failed) ends the walk; the scan
    // then ends as usual, and its message goes with it, so that a list built
    // from the walk is not taken for complete.
    try {
        ScanByStrategy();
    } catch (const std::exception& failure) {
        WalkFailure = failure.what();
        if (WalkFailure.empty())
            WalkFailure = "The scan failed";
    }
    // The end of the scan follows its last report.
    Reports.Close();
    RouseMainThread();
    Reports.WaitUntilDelivered();
}

void TScanThread::ScanByStrategy()
{
    TMaskList masks;
    ParseMaskList(masks, Files);
    switch (ScanStrategy) {
    case ssGlobal:
        ScanLogicalDrives(masks);
        break;
    case ssSpecifiedDisk:
        ScanFolder(Directory.substr(0, 2), masks);
        break;
    case ssSpecifiedDir: {
        const auto walk = [&](const std::string& folder) {
            if (HoldsWildcard(folder))
                ReportFolderSkipped(folder, srUnnameable);
            else
                ScanFolder(folder, masks);
        };
        if (Directories.empty())
            walk(Directory);
        for (auto folder = Directories.begin(); folder != Directories.end() && !Terminated(); ++folder)
            walk(*folder);
        break;
    }
    }
}

void TScanThread::ScanLogicalDrives(const TMaskList& masks)
{
    const std::uint32_t drives = LogicalDrives();
    for (int i = 0; i < 26; ++i) {
        if ((drives & (1u << i)) == 0)
            continue;
        // The type is asked of the root, which takes the "\" (a bare "a:"
        // names the drive's current folder) in either case. The walk starts
        // at "A:", so that JoinPath makes "A:\name" and the reports spell the
        // drive in upper case, as the system shows it.
        TScanDrive kind;
        if (DriveKind(DriveTypeOf({static_cast<char>('a' + i), ':', '\\'}), kind) && ScanDrives.Contains(kind))
            ScanFolder({static_cast<char>('A' + i), ':'}, masks);
    }
}

void TScanThread::ScanFolder(const std::string& folder, const TMaskList& masks)
{
    Report({.Kind = TScanReport::Entered, .Folder = folder, .Name = {}});

    // A pattern too long for the system's path buffer: the folder is skipped
    // and told. This also ends a loop that no link mark gives away, such as
    // a bind mount of a folder inside itself.
    const std::string pattern = JoinPath(folder, "*.*");
    if (pattern.size() >= MaxPath) {
        ReportFolderSkipped(folder, srTooLong);
        return;
    }
    TDirectorySearch search;
    TFindData entry{};
    bool found = search.First(pattern, entry);
    if (!found && search.Failure() != TSearchFailure::NoEntries) {
        ReportFolderSkipped(folder, search.Failure() == TSearchFailure::Missing ? srMissing : srUnlistable);
        return;
    }
    // A folder whose files the masks take were all unnameable is told, as
    // nothing else would show that it was passed over.
    bool reported = false;
    bool unnameable = false;
    for (; found && !Terminated(); found = search.Next(entry)) {
        const std::string name = EntryName(entry);
        // A link is reported like any entry but never followed, so no walk
        // loops or passes through the same folder twice.
        const bool walk = Recursive && (entry.Attributes & AttrDirectory) != 0 && !IsLinkToElsewhere(entry);
        if (name != "." && name != "..") {
            const bool taken = Fits(entry, name, masks);
            if (HoldsWildcard(name)) {
                // Not the entry's name, so not to be reported or searched
                // under it; a folder left out of the walk is told instead.
                if (walk)
                    ReportFolderSkipped(JoinPath(folder, name), srUnnameable);
                unnameable = unnameable || taken;
            } else {
                if (taken) {
                    ReportFileFound(entry, folder);
                    reported = true;
                }
                if (walk)
                    ScanFolder(JoinPath(folder, name), masks);
            }
        }
        // The system may leave fields that do not apply to the next entry
        // untouched (the reparse tag of a plain entry, for one); cleared,
        // they read 0 instead of the last entry's values.
        entry = TFindData{};
    }
    if (unnameable && !reported && !Terminated())
        ReportFolderSkipped(folder, srUnnameableFiles);
}

bool TScanThread::Fits(const TFindData& entry, const std::string& name, const TMaskList& masks) const
{
    const auto wanted = static_cast<std::uint32_t>(AttributeMask);
    return (entry.Attributes & wanted) == wanted && (entry.Attributes & static_cast<std::uint32_t>(ExcludedMask)) == 0 &&
           MatchAny(masks, name);
}

void TScanThread::ReportFileFound(const TFindData& entry, const std::string& folder)
{
    TScanReport report{.Kind = TScanReport::Found,
                       .Attributes = static_cast<std::int32_t>(entry.Attributes),
                       .Size = entry.SizeLow,
                       .LastWriteTime = entry.LastWriteTime,
                       .Folder = folder,
                       .Name = EntryName(entry)};
    // Here, on the worker: reading a file may take long.
    if (ExamineFile)
        report.Examined = ExamineFile(report.Name, folder);
    Report(std::move(report));
}

void TScanThread::ReportFolderSkipped(const std::string& folder, TSkipReason reason)
{
    Report({.Kind = TScanReport::Skipped, .Reason = reason, .Folder = folder, .Name = {}});
}

void TScanThread::Report(TScanReport&& report)
{
    switch (Reports.Put(std::move(report))) {
    case TReportQueue::TPut::Queued:
        break;
    case TReportQueue::TPut::Rouse:
        RouseMainThread();
        break;
    case TReportQueue::TPut::Full:
        RouseMainThread();
        Reports.WaitForRoom();
        break;
    }
}

void TScanThread::RouseMainThread() const
{
    RunLater([link = Link] {
        if (*link != nullptr)
            (*link)->DeliverReports();
    });
}

void TScanThread::TakeLater()
{
    if (std::exchange(TakePlanned, true))
        return;
    RunAfter(TakeIntervalMs, [link = Link] {
        if (*link == nullptr)
            return;
        (*link)->TakePlanned = false;
        (*link)->DeliverReports();
    });
}

void TScanThread::GoOnLater()
{
    GoingOn = true;
    RunLater([link = Link] {
        if (*link == nullptr)
            return;
        (*link)->GoingOn = false;
        (*link)->DeliverReports();
    });
}

void TScanThread::DeliverReports()
{
    // A handler that runs a message loop of its own (a message box) lets
    // the next take in; the one under way goes on once it returns. And a
    // slice that ran out goes on behind the steps queued meanwhile, which
    // the worker's rousings queued before them must not overtake.
    if (Delivering || GoingOn)
        return;
    Delivering = true;
    struct Done {
        bool& Delivering;
        ~Done() { Delivering = false; }
    } done{Delivering};
    if (Taken.empty()) {
        AllTaken = Reports.TakeAll(Taken);
        if (Taken.empty()) {
            // None came since the last take: the next one rouses the main thread.
            if (AllTaken)
                Reports.MarkDelivered();
            return;
        }
    }
    const auto sliceEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(SliceMs);
    while (!Taken.empty()) {
        // A stopped scan reports nothing more; its queue is still emptied,
        // so that the worker gets to its end.
        if (Terminated()) {
            Taken.clear();
            break;
        }
        if (std::chrono::steady_clock::now() >= sliceEnd) {
            // Other messages first; the rest in the main thread's next turn.
            GoOnLater();
            return;
        }
        const TScanReport report = std::move(Taken.front());
        Taken.pop_front();
        Deliver(report);
    }
    if (AllTaken)
        Reports.MarkDelivered();
    else
        TakeLater();
}

void TScanThread::Deliver(const TScanReport& report)
{
    // A handler that fails ends the walk, and its message the scan.
    try {
        switch (report.Kind) {
        case TScanReport::Entered: SyncProcess(report); break;
        case TScanReport::Found: SyncFileFound(report); break;
        case TScanReport::Skipped: SyncFolderSkipped(report); break;
        }
    } catch (const std::exception& failure) {
        HandlerFailure = *failure.what() != '\0' ? failure.what() : "The scan failed";
        Terminate();
    } catch (...) {
        HandlerFailure = "The scan failed";
        Terminate();
    }
}

void TScanThread::SyncProcess(const TScanReport& report)
{
    if (!Disconnected && OnProcess)
        OnProcess(FFileCount, FTotalSize, report.Folder, 0, 0);
}

void TScanThread::SyncFolderSkipped(const TScanReport& report)
{
    if (!Disconnected && OnFolderSkipped)
        OnFolderSkipped(report.Folder, report.Reason);
}

void TScanThread::SyncFileFound(const TScanReport& report)
{
    if (Disconnected)
        return;
    if (OnFileFound)
        CallFileFound(report);
    // The handler may have cut the thread off.
    if (!Disconnected && OnFileExamined)
        OnFileExamined(report.Name, report.Folder, report.Examined);
}

void TScanThread::CallFileFound(const TScanReport& report)
{
    // Sizes count modulo 2^32 throughout, so the total stays exact modulo 2^32
    // also for files of 4 GiB and more.
    ++FFileCount;
    FTotalSize += report.Size;
    // Here, where someone asks for it, rather than on the worker, whose
    // time is the scan's.
    const std::uint64_t local = FileTimeToLocal(report.LastWriteTime);
    std::uint16_t dosDate = 0;
    std::uint16_t dosTime = 0;
    // A time that DOS cannot hold (before 1980, after 2107) is converted
    // directly, and the walk goes on.
    const double dateTime = FileTimeToDos(local, dosDate, dosTime) ? DosToDateTime(dosDate, dosTime)
                                                                  : FileTimeToDateTime(local);
    OnFileFound(report.Name, report.Folder, report.Attributes, static_cast<std::int32_t>(report.Size), dateTime);
}
