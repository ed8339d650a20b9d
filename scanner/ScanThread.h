#pragma once

#include "platform/FileFind.h"
#include "platform/Thread.h"
#include "scanner/MaskList.h"
#include "scanner/ScannerTypes.h"

#include <cstdint>
#include <string>

// The worker of one scan. It keeps copies of the scanner's settings, compiles
// the mask text, walks depth-first and hands every folder it enters or skips
// and every entry that fits to the main thread, where the copied handlers run
// while it waits. Counts, handlers, the find record and the reported folders are
// touched on the main thread only during those hand-overs; the stop flag is
// the only state shared outside them.
class TScanThread : public TThread {
public:
    TScanThread(bool recursive, TDoFileFound onFileFound, TDoProcess onProcess, TDoFolderSkipped onFolderSkipped,
                TScanStrategy scanStrategy, TScanDrives scanDrives, std::string directory, std::string files,
                std::int32_t attributeMask, TFileExaminer examineFile = {}, TDoFileExamined onFileExamined = {});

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
    const std::string& Failure() const { return FailureMessage; }

protected:
    void Execute() override;
    virtual void ScanByStrategy();
    virtual void SyncProcess();
    virtual void SyncFileFound();
    virtual void SyncFolderSkipped();
    virtual void ReportFileFound();

private:
    void ScanLogicalDrives(std::int32_t attributeMask, const TMaskList& masks);
    void ScanFolder(const std::string& folder, std::int32_t attributeMask, const TMaskList& masks);
    void ReportFolderSkipped(const std::string& folder, TSkipReason reason);
    // Counts the entry in FindData and hands it to OnFileFound.
    void CallFileFound();

    TDoFileFound OnFileFound;
    TDoProcess OnProcess;
    TDoFolderSkipped OnFolderSkipped;
    TFileExaminer ExamineFile;
    TDoFileExamined OnFileExamined;
    const bool Recursive;
    const TScanStrategy ScanStrategy;
    const TScanDrives ScanDrives;
    const std::string Directory;
    const std::int32_t AttributeMask;
    const std::string Files;

    TFindData FindData{};
    std::uint32_t Examined = 0;  // what ExamineFile told of FindData's entry
    std::uint32_t FFileCount = 0;
    std::uint32_t FTotalSize = 0;
    std::string CurrentFolder;
    std::string SkippedFolder;
    TSkipReason SkipReason = srUnnameable;
    std::string FailureMessage;
    bool Disconnected = false;
};
