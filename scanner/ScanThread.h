#pragma once

#include "platform/FileFind.h"
#include "platform/Thread.h"
#include "scanner/MaskList.h"
#include "scanner/ReportQueue.h"
#include "scanner/ScannerTypes.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

// The worker of one scan. It keeps copies of the scanner's settings, compiles
// the mask text and walks depth-first, queueing a report of every folder it
// enters or skips and of every entry that fits; it never waits for the main
// thread, but for room when the queue's bound is reached and for the last
// reports to be handled before the scan ends. The main thread takes the
// queued reports at most every few milliseconds while they come, at once at
// the end, and runs the copied handlers on them, for at most a slice of time
// before it answers other messages. Handlers, counts and the reports taken
// belong to the main thread; the queue and the stop flag are the only state
// the two threads share. Once the stop flag is set nothing more is reported.
class TScanThread : public TThread {
public:
    TScanThread(bool recursive, TDoFileFound onFileFound, TDoProcess onProcess, TDoFolderSkipped onFolderSkipped,
                TScanStrategy scanStrategy, TScanDrives scanDrives, std::string directory, std::string files,
                std::int32_t attributeMask, TFileExaminer examineFile = {}, TDoFileExamined onFileExamined = {},
                std::vector<std::string> directories = {}, std::int32_t excludedMask = 0);
    ~TScanThread() override;

    // How many reports may wait for the main thread: a few milliseconds of
    // the fastest walk, and memory that stays flat on any tree.
    static constexpr std::size_t ReportBound = 4096;
    // How long the main thread lets reports gather between two takes, and
    // the most it spends on them before it answers other messages.
    static constexpr int TakeIntervalMs = 5;
    static constexpr int SliceMs = 10;

    // Entries reported and their total size modulo 2^32. Main thread only.
    std::uint32_t FileCount() const { return FFileCount; }
    std::uint32_t TotalSize() const { return FTotalSize; }

    // Cuts the thread off from the handlers' targets and stops the walk:
    // nothing more is reported, and the termination step calls nothing. The
    // handlers themselves go with the thread, so one of them may call this
    // while it runs. Main thread only.
    void Disconnect();

    // The message of the failure that ended the walk early; "" when none
    // did. Main thread only, once the thread has ended.
    const std::string& Failure() const { return HandlerFailure.empty() ? WalkFailure : HandlerFailure; }

protected:
    void Execute() override;
    virtual void ScanByStrategy();
    // On the main thread, one report each.
    virtual void SyncProcess(const TScanReport& report);
    virtual void SyncFileFound(const TScanReport& report);
    virtual void SyncFolderSkipped(const TScanReport& report);
    // On the worker: queues the report of the entry found in folder.
    virtual void ReportFileFound(const TFindData& entry, const std::string& folder);

private:
    void ScanLogicalDrives(const TMaskList& masks);
    void ScanFolder(const std::string& folder, const TMaskList& masks);
    // The entry is to be reported: its attributes and its name.
    bool Fits(const TFindData& entry, const std::string& name, const TMaskList& masks) const;
    void ReportFolderSkipped(const std::string& folder, TSkipReason reason);
    void Report(TScanReport&& report);
    // Has the main thread take the queued reports: now, or (timed) once
    // some more may have come.
    void RouseMainThread() const;
    void TakeLater();
    void GoOnLater();
    // Main thread: takes the queued reports and runs their handlers.
    void DeliverReports();
    void Deliver(const TScanReport& report);
    // Counts the entry and hands it to OnFileFound.
    void CallFileFound(const TScanReport& report);

    TDoFileFound OnFileFound;
    TDoProcess OnProcess;
    TDoFolderSkipped OnFolderSkipped;
    TFileExaminer ExamineFile;
    TDoFileExamined OnFileExamined;
    const bool Recursive;
    const TScanStrategy ScanStrategy;
    const TScanDrives ScanDrives;
    const std::string Directory;
    const std::vector<std::string> Directories;
    const std::int32_t AttributeMask;
    const std::int32_t ExcludedMask;
    const std::string Files;

    TReportQueue Reports{ReportBound};
    // Steps queued for the main thread reach the thread through this, and
    // nothing once it is gone.
    const std::shared_ptr<TScanThread*> Link = std::make_shared<TScanThread*>(this);

    // The main thread's.
    std::deque<TScanReport> Taken;  // reports taken and not yet handled
    bool AllTaken = false;          // the queue was closed when the last were taken
    bool TakePlanned = false;       // a timed take is queued
    bool Delivering = false;
    bool GoingOn = false;           // the rest of a slice that ran out is queued
    std::uint32_t FFileCount = 0;
    std::uint32_t FTotalSize = 0;
    std::string HandlerFailure;
    bool Disconnected = false;

    std::string WalkFailure;  // the worker's, read once it has ended
};
