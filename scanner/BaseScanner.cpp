#include "scanner/BaseScanner.h"

TBaseScanner::TBaseScanner(TComponent* AOwner) : TComponent(AOwner)
{
    // Bound through the virtual handlers, so a derived scanner's own versions
    // receive the events without being assigned.
    OnProcess = [this](std::uint32_t ACount, std::uint32_t ASize, const std::string& ACurrent,
                       std::uint32_t ACurrentSize, std::uint32_t ACurrentPos) {
        HandleProcess(ACount, ASize, ACurrent, ACurrentSize, ACurrentPos);
    };
    OnFileFound = [this](const std::string& AName, const std::string& APath, std::int32_t AAttr, std::int32_t ASize,
                         double ADateTime) { HandleFileFound(AName, APath, AAttr, ASize, ADateTime); };
}

TBaseScanner::~TBaseScanner()
{
    *Alive = false;
    // The thread frees itself once its termination step has run on the main
    // thread; until then it is alive, and cutting it off here is safe.
    if (ScanThread != nullptr)
        ScanThread->Disconnect();
}

void TBaseScanner::HandleProcess(std::uint32_t, std::uint32_t, const std::string&, std::uint32_t, std::uint32_t) {}

void TBaseScanner::HandleFileFound(const std::string&, const std::string&, std::int32_t, std::int32_t, double) {}

std::unique_ptr<TScanThread> TBaseScanner::CreateScanThread()
{
    return std::make_unique<TScanThread>(Recursive, OnFileFound, OnProcess, OnFolderSkipped, ScanStrategy,
                                         ScanDrives, Directory, Files, AttributeMask(), ExamineFile,
                                         OnFileExamined, Directories, ExcludedAttributes.Bits());
}

void TBaseScanner::StartScan()
{
    if (ScanThread != nullptr)
        return;
    std::unique_ptr<TScanThread> thread = CreateScanThread();
    ScanThread = thread.get();
    if (!thread)
        return;
    thread->OnTerminate = [this](TThread& sender) { ScanThreadDone(sender); };
    thread->SetPriority(Priority);
    try {
        TThread::Start(std::move(thread));
    } catch (...) {
        ScanThread = nullptr;
        throw;
    }
}

void TBaseScanner::StopScan()
{
    if (ScanThread != nullptr)
        ScanThread->Terminate();
}

void TBaseScanner::ScanThreadDone(TThread& sender)
{
    // Idle again also when OnProcessDone fails, so that a failing handler
    // cannot keep the scanner busy for ever; the failure goes on to the
    // main thread's error handling. The handler may also destroy the
    // scanner, and with it the handler: it runs from a copy, and the scanner
    // is touched afterwards only if it still exists.
    const std::shared_ptr<const bool> alive = Alive;
    struct Detach {
        TBaseScanner& Scanner;
        const bool& Alive;
        ~Detach()
        {
            if (Alive)
                Scanner.ScanThread = nullptr;
        }
    } detach{*this, *alive};
    const auto& thread = static_cast<const TScanThread&>(sender);
    if (const TDoScanFailed failed = OnScanFailed; failed && !thread.Failure().empty()) {
        failed(thread.Failure());
        if (!*alive)
            return;
    }
    const TDoProcessDone handler = OnProcessDone;
    if (handler)
        handler(thread.FileCount(), thread.TotalSize());
}
