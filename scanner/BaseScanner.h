#pragma once

#include "platform/Component.h"
#include "scanner/ScanThread.h"
#include "scanner/ScannerTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A non-visual component that walks a folder, a drive or every drive on a
// worker thread of its own and reports, on the main thread, each folder it
// enters, each entry whose attributes include Attributes and none of
// ExcludedAttributes and whose name fits Files, each folder it leaves out because the system lists it under a name
// with wildcards, and the end of the scan. One scan at a time; every
// operation and every event belongs to the main thread, and any handler may
// destroy the scanner.
class TBaseScanner : public TComponent {
public:
    explicit TBaseScanner(TComponent* AOwner);
    // A scan still running is stopped and cut off: nothing more reaches this
    // scanner or the targets of its handlers.
    ~TBaseScanner() override;

    std::string Directory = "C:\\";
    // With ssSpecifiedDir: when not empty, these folders are walked one after
    // the other in one scan, each as Directory would be, instead of
    // Directory; many small walks then cost one thread.
    std::vector<std::string> Directories;
    std::string Files = "*";
    TScanStrategy ScanStrategy = ssGlobal;
    TScanDrives ScanDrives{sdHard, sdCDROM, sdRAM, sdNetwork};
    TFileAttributes Attributes{faArchive};
    // Entries with any of these are not reported, whatever Attributes asks:
    // a caller that wants every file, archive bit or not, leaves Attributes
    // empty and excludes faDirectory.
    TFileAttributes ExcludedAttributes{};
    bool Recursive = true;
    TThreadPriority Priority = tpTimeCritical;
    TDoProcess OnProcess;
    TDoProcessDone OnProcessDone;
    TDoFileFound OnFileFound;
    TDoFolderSkipped OnFolderSkipped;
    // When set, each entry that fits is examined on the worker, and
    // OnFileExamined follows OnFileFound in the same hand-over.
    TFileExaminer ExamineFile;
    TDoFileExamined OnFileExamined;
    // Runs just before OnProcessDone when a failure ended the walk early.
    TDoScanFailed OnScanFailed;

    // Starts a scan with the current settings, unless one is running.
    virtual void StartScan();
    // Asks the running scan to stop before its next entry; does not wait.
    virtual void StopScan();
    // True from StartScan until the end of the scan's OnProcessDone.
    bool IsScanning() const { return ScanThread != nullptr; }
    std::int32_t AttributeMask() const { return Attributes.Bits(); }

protected:
    virtual std::unique_ptr<TScanThread> CreateScanThread();
    // The default handlers of OnProcess and OnFileFound; they do nothing.
    virtual void HandleProcess(std::uint32_t ACount, std::uint32_t ASize, const std::string& ACurrent,
                               std::uint32_t ACurrentSize, std::uint32_t ACurrentPos);
    virtual void HandleFileFound(const std::string& AName, const std::string& APath, std::int32_t AAttr,
                                 std::int32_t ASize, double ADateTime);

private:
    void ScanThreadDone(TThread& sender);

    TScanThread* ScanThread = nullptr;  // the running scan's thread, which owns itself
    // False once the scanner is destroyed: tells code that ran a handler
    // whether the handler destroyed it.
    std::shared_ptr<bool> Alive = std::make_shared<bool>(true);
};
