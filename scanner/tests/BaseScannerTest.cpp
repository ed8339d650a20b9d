/*
 * Runs whole scans over small temporary folder trees, and over the machine's own drives, and
 * checks which events arrive, in what order, on which thread and how often. A scan walks on a
 * worker thread, while its events reach the handlers only as the main thread pumps, so a test
 * starts a scan and then pumps through RunScan, PumpUntil or CheckSynchronize before it looks at
 * results. Scanners subclassed here swap in a logging thread, which shows the walk itself and not
 * just what the handlers were told. Tests that destroy a scanner early also wait until no TThread
 * instance is left, because the worker outlives its scanner.
 */
#include "scanner/FScanner.h"

#include "platform/AsciiCase.h"
#include "platform/tests/support/ScanRecorder.h"
#include "platform/tests/support/TempTree.h"
#include "scanner/tests/WildcardFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <thread>

namespace {

// Takes the events by overriding the protected handler methods rather than by assigning handlers.
// Neither override calls the base version, so the tallies come from the overrides alone.
class TCountingScanner : public TBaseScanner {
public:
    using TBaseScanner::TBaseScanner;
    std::vector<std::string> Found;
    int Processed = 0;

protected:
    void HandleFileFound(const std::string& AName, const std::string&, std::int32_t, std::int32_t, double) override
    {
        Found.push_back(AName);
    }
    void HandleProcess(std::uint32_t, std::uint32_t, const std::string&, std::uint32_t, std::uint32_t) override
    {
        ++Processed;
    }
};

// Gives each test a fresh tree of six matching files, five in the root and one in a sub-folder. A
// count of 6 therefore also shows that the walk went below the root.
class BaseScannerScanTest : public testing::Test {
protected:
    void SetUp() override
    {
        for (int i = 0; i < 5; ++i)
            Tree.File("f" + std::to_string(i) + ".pas");
        Tree.File("sub\\g.pas");
    }
    // Sets only where to look and for what. Recursive, Attributes and Priority keep the scanner's
    // defaults, and the tests that expect g.pas from the sub-folder depend on that.
    void Configure(TBaseScanner& scanner) const
    {
        scanner.ScanStrategy = ssSpecifiedDir;
        scanner.Directory = Tree.Path();
        scanner.Files = "*.pas";
    }
    TTempTree Tree;
};

TEST_F(BaseScannerScanTest, DerivedScannerGetsTheEventsWithoutAssigningThem)
{
    TCountingScanner scanner(nullptr);
    Configure(scanner);
    RunScan(scanner);
    // The files are f0 to f4 and g.pas; the two process events stand for the two folders walked,
    // the root and sub.
    EXPECT_EQ(scanner.Found.size(), 6u);
    EXPECT_EQ(scanner.Processed, 2);
}

TEST_F(BaseScannerScanTest, OneScanAtATimeAndSettingsAreCopiedAtStart)
{
    TBaseScanner scanner(nullptr);
    Configure(scanner);
    TScanRecorder recorder;
    recorder.Attach(scanner);
    scanner.StopScan();  // idle: nothing happens
    scanner.StartScan();
    // The scanner counts as busy from StartScan on, before the main thread has pumped anything.
    EXPECT_TRUE(scanner.IsScanning());
    scanner.Files = "*.none";
    // A second start during a scan is ignored, so DoneCount must end at 1 and not 2.
    scanner.StartScan();
    scanner.StopScan();
    scanner.StopScan();
    // Stopping is only a request, and repeating it does no harm. The scanner stays busy until the
    // pump below has let the scan finish, and the done event still comes.
    EXPECT_TRUE(scanner.IsScanning());
    ASSERT_TRUE(PumpUntil([&] { return !scanner.IsScanning(); }));
    EXPECT_EQ(recorder.DoneCount, 1);
    EXPECT_LE(recorder.Files.size(), 1u);

    // A fresh recorder takes over the handlers, so the counts below belong to the second scan
    // alone. That scan reads Files anew and finds all six files, which shows that the earlier stop
    // does not linger.
    TScanRecorder second;
    second.Attach(scanner);
    scanner.Files = "*.pas";
    RunScan(scanner);
    EXPECT_EQ(second.Files.size(), 6u);
    EXPECT_EQ(second.DoneCount, 1);
}

TEST_F(BaseScannerScanTest, StartScanFromOnProcessDoneDoesNothing)
{
    TBaseScanner scanner(nullptr);
    Configure(scanner);
    int done = 0;
    scanner.OnProcessDone = [&](std::uint32_t ACount, std::uint32_t) {
        ++done;
        EXPECT_EQ(ACount, 6u);
        // The scanner is still busy while its done handler runs, which is why the StartScan below
        // has no effect.
        EXPECT_TRUE(scanner.IsScanning());
        scanner.StartScan();
    };
    RunScan(scanner);
    // Keeps pumping for another 100 ms after the scan. A scan wrongly started from the handler
    // would get time to show itself as a live thread or a second done event.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
    while (std::chrono::steady_clock::now() < until)
        CheckSynchronize(10);
    EXPECT_FALSE(scanner.IsScanning());
    EXPECT_EQ(TThread::InstanceCount(), 0);
    EXPECT_EQ(done, 1);
}

TEST_F(BaseScannerScanTest, NothingIsCountedWithoutAFileHandler)
{
    TBaseScanner scanner(nullptr);
    Configure(scanner);
    scanner.OnFileFound = nullptr;
    TScanRecorder recorder;
    scanner.OnProcessDone = [&](std::uint32_t ACount, std::uint32_t ASize) {
        // Stores the count plus one, so a reported count of 0 arrives as 1 and cannot be confused
        // with a field that still holds 0.
        recorder.DoneFiles = ACount + 1;
        recorder.DoneSize = ASize;
    };
    RunScan(scanner);
    EXPECT_EQ(recorder.DoneFiles, 1u);
    EXPECT_EQ(recorder.DoneSize, 0u);
}

TEST_F(BaseScannerScanTest, FailingOnProcessDoneLeavesTheScannerIdle)
{
    TBaseScanner scanner(nullptr);
    Configure(scanner);
    scanner.OnProcessDone = [](std::uint32_t, std::uint32_t) { throw Exception("done failed"); };
    scanner.StartScan();
    // The failure reaches the main thread through whatever ran the step.
    std::string failure;
    // Pumps until the scanner is idle and its thread is gone, with a limit on rounds so that a
    // hang fails the test. The try block sits inside the loop because the thread may still need
    // pumping after the exception has come through.
    for (int round = 0; round < 3000 && (scanner.IsScanning() || TThread::InstanceCount() > 0); ++round) {
        try {
            CheckSynchronize(10);
        } catch (const Exception& e) {
            failure = e.what();
        }
    }
    EXPECT_FALSE(scanner.IsScanning());
    EXPECT_EQ(failure, "done failed");

    // Without this the next scan would end in the same exception. The six files found afterwards
    // show that the scanner can be used again after the failure.
    scanner.OnProcessDone = nullptr;
    TScanRecorder recorder;
    scanner.OnFileFound = [&](const std::string& AName, const std::string&, std::int32_t, std::int32_t, double) {
        recorder.Events.push_back(AName);
    };
    RunScan(scanner);
    EXPECT_EQ(recorder.Events.size(), 6u);
}

// Reading a file may take long: the examiner runs on the worker, and what
// it tells reaches the handler with the entry it examined, after OnFileFound.
TEST_F(BaseScannerScanTest, EachEntryIsExaminedOnTheWorkerAndWhatItTellsFollowsIt)
{
    TBaseScanner scanner(nullptr);
    Configure(scanner);
    const std::thread::id mainThread = std::this_thread::get_id();
    // Returns 0 if called on the main thread, otherwise the summed lengths of name and path. The
    // handler below computes the same sum, which is never 0 for these files, so a call on the
    // wrong thread fails there.
    scanner.ExamineFile = [mainThread](const std::string& AName, const std::string& APath) {
        return static_cast<std::uint32_t>(std::this_thread::get_id() == mainThread ? 0 : AName.size() + APath.size());
    };
    std::vector<std::string> events;
    scanner.OnFileFound = [&](const std::string& AName, const std::string&, std::int32_t, std::int32_t, double) {
        events.push_back("found " + AName);
    };
    scanner.OnFileExamined = [&](const std::string& AName, const std::string& APath, std::uint32_t AExamined) {
        EXPECT_EQ(AExamined, AName.size() + APath.size()) << AName;
        events.push_back("examined " + AName);
    };
    RunScan(scanner);
    // Six files with two events each. The loop takes them in pairs, and substr(6) drops "found ",
    // so "found f0.pas" must be followed by "examined f0.pas".
    ASSERT_EQ(events.size(), 12u);
    for (std::size_t i = 0; i < events.size(); i += 2)
        EXPECT_EQ(events[i + 1], "examined " + events[i].substr(6));
}

TEST_F(BaseScannerScanTest, DestroyingAScanningScannerCutsItOff)
{
    // Declared before the scanner because the attached handlers refer to it and must not outlive
    // it.
    TScanRecorder target;
    auto scanner = std::make_unique<TBaseScanner>(nullptr);
    Configure(*scanner);
    target.Attach(*scanner);
    // No main-thread call has run yet, so the worker is still walking or
    // waiting to hand over its first report.
    scanner->StartScan();
    scanner.reset();
    // The thread may still be running after the scanner is gone. Only once it has ended is it
    // certain that no late event can arrive.
    ASSERT_TRUE(PumpUntil([] { return TThread::InstanceCount() == 0; }));
    EXPECT_TRUE(target.Events.empty());
    EXPECT_EQ(target.DoneCount, 0);
}

// A scan thread that counts the reports its walk hands to the main thread,
// also those that a cut-off thread no longer passes on, and notes the
// priority it runs at.
struct TWalkLog {
    int Steps = 0;
    TThreadPriority Priority = tpNormal;
};

// Each override counts before it calls the base method. A handler run from that call may destroy
// the scanner, and the report it is handling must already be in Steps by then.
class TLoggedScanThread : public TScanThread {
public:
    TLoggedScanThread(TWalkLog& log, const TBaseScanner& s)
        : TScanThread(s.Recursive, s.OnFileFound, s.OnProcess, s.OnFolderSkipped, s.ScanStrategy, s.ScanDrives,
                      s.Directory, s.Files, s.AttributeMask()),
          Log(log)
    {
    }

protected:
    void SyncProcess(const TScanReport& report) override
    {
        ++Log.Steps;
        Log.Priority = Priority();
        TScanThread::SyncProcess(report);
    }
    void SyncFileFound(const TScanReport& report) override
    {
        ++Log.Steps;
        TScanThread::SyncFileFound(report);
    }
    void SyncFolderSkipped(const TScanReport& report) override
    {
        ++Log.Steps;
        TScanThread::SyncFolderSkipped(report);
    }

private:
    // Held by reference, so the log must outlive the thread and not just the scanner.
    TWalkLog& Log;
};

class TLoggedScanner : public TBaseScanner {
public:
    explicit TLoggedScanner(TWalkLog& log) : TBaseScanner(nullptr), Log(log) {}

protected:
    // Replaces the thread a scan would use with the logging one, built from the scanner's settings
    // at the time of the call.
    std::unique_ptr<TScanThread> CreateScanThread() override
    {
        return std::make_unique<TLoggedScanThread>(Log, *this);
    }

private:
    TWalkLog& Log;
};

TEST_F(BaseScannerScanTest, ScanThreadRunsAtTheScannersPriority)
{
    for (TThreadPriority priority : {tpLowest, tpNormal, tpTimeCritical}) {
        SCOPED_TRACE(priority);
        TWalkLog log;
        // Starts from a value other than the expected one, so a walk that never logged its
        // priority cannot pass.
        log.Priority = priority == tpNormal ? tpIdle : tpNormal;
        TLoggedScanner scanner(log);
        Configure(scanner);
        scanner.Priority = priority;
        RunScan(scanner);
        EXPECT_EQ(log.Priority, priority);
    }
}

// A scanner as it comes reports every entry with the archive bit, so no
// folder, in every sub-folder, from a thread at the highest priority.
TEST_F(BaseScannerScanTest, ADefaultScannerReportsEveryArchivedEntryOfTheTree)
{
    Tree.File("sub\\notes.txt");
    TWalkLog log;
    TLoggedScanner scanner(log);
    scanner.ScanStrategy = ssSpecifiedDir;
    scanner.Directory = Tree.Path();
    TScanRecorder recorder;
    recorder.Attach(scanner);
    RunScan(scanner);
    std::vector<std::string> names;
    for (const auto& file : recorder.Files)
        names.push_back(file.Name);
    // The walk's order is not part of this check, so the names are sorted before the comparison.
    // Files was left at its default, which is why notes.txt is expected too.
    std::ranges::sort(names);
    EXPECT_EQ(names, (std::vector<std::string>{"f0.pas", "f1.pas", "f2.pas", "f3.pas", "f4.pas", "g.pas", "notes.txt"}));
    EXPECT_EQ(log.Priority, tpTimeCritical);
}

// Any handler may destroy the scanner that runs it: what the handler holds
// stays alive until it returns, nothing more reaches it, the walk stops there
// and the thread frees itself.
TEST_F(BaseScannerScanTest, HandlerMayDestroyItsScanner)
{
    enum TEvent { evProcess, evFileFound, evFolderSkipped, evDone };
    Tree.File("sub\\deeper\\h.pas");
    const bool canSkip = !FolderListedWithWildcards(Tree, "sub").empty();
    for (TEvent destroyIn : {evProcess, evFileFound, evFolderSkipped, evDone}) {
        SCOPED_TRACE(destroyIn);
        // Where no folder can be made to be skipped, the event would never come, the scanner would
        // survive and the checks below would fail.
        if (destroyIn == evFolderSkipped && !canSkip)
            continue;
        TWalkLog log;
        auto scanner = std::make_unique<TLoggedScanner>(log);
        Configure(*scanner);
        std::vector<std::string> late;  // events after the scanner went
        std::string seen;
        // No real count is negative, so the comparison at the end fails if the chosen handler
        // never ran.
        int stepsAtDestruction = -1;
        // Captures too large for std::function's own buffer live on the heap
        // with it, so a handler destroyed while it runs shows as freed memory.
        const std::string note(40, 'n');
        // Takes note by value but everything else by reference, so each handler carries its own
        // copy. Since reset clears the pointer before it deletes the scanner, an event sent during
        // destruction is also recorded as late.
        auto handle = [&, note](TEvent event) {
            if (!scanner) {
                late.push_back(note);
                return;
            }
            if (event != destroyIn)
                return;
            EXPECT_TRUE(scanner->IsScanning());
            stepsAtDestruction = log.Steps;
            scanner.reset();
            // Reads the handler's own copy after the scanner is gone, which works only if the
            // running handler is still alive.
            seen = note;
        };
        scanner->OnProcess = [handle](std::uint32_t, std::uint32_t, const std::string&, std::uint32_t,
                                      std::uint32_t) { handle(evProcess); };
        scanner->OnFileFound = [handle](const std::string&, const std::string&, std::int32_t, std::int32_t,
                                        double) { handle(evFileFound); };
        scanner->OnFolderSkipped = [handle](const std::string&, TSkipReason) { handle(evFolderSkipped); };
        scanner->OnProcessDone = [handle](std::uint32_t, std::uint32_t) { handle(evDone); };
        scanner->StartScan();
        // The locals captured by reference, and the log the thread writes to, must stay in scope
        // until the thread has ended.
        ASSERT_TRUE(PumpUntil([] { return TThread::InstanceCount() == 0; }));
        EXPECT_FALSE(scanner);
        EXPECT_EQ(seen, note);
        EXPECT_TRUE(late.empty());
        // Stopped before the next entry: no further folder, no further file.
        EXPECT_EQ(log.Steps, stepsAtDestruction);
    }
}

TEST(BaseScannerDriveTest, SpecifiedDiskWalksTheWholeDriveFromItsRoot)
{
    TTempTree tree;
    const std::string inside = tree.Path("some\\folder");
    // The drive's two characters as Directory writes them, here in lower case.
    const std::string drive = {static_cast<char>(LowCase(static_cast<unsigned char>(inside[0]))), ':'};
    TBaseScanner scanner(nullptr);
    scanner.ScanStrategy = ssSpecifiedDisk;
    // Names a folder deep in the drive, yet only the drive part may count: the walk has to start
    // at the root. Recursive is off, so the root is the one folder entered, reported in the lower
    // case given here.
    scanner.Directory = drive + inside.substr(2);
    scanner.Recursive = false;
    scanner.Attributes = {faDirectory};
    TScanRecorder recorder;
    recorder.Attach(scanner);
    RunScan(scanner);
    EXPECT_EQ(recorder.Folders, (std::vector<std::string>{drive}));
    // The first folder of the tree's path lies in the drive's root.
    const std::string top = inside.substr(3, inside.find('\\', 3) - 3);
    EXPECT_GE(recorder.IndexOf("found " + drive + "|" + top), 0);
}

TEST(BaseScannerDriveTest, GlobalWalksTheDrivesOfTheChosenKindsInLetterOrder)
{
    // Bit i of LogicalDrives stands for the letter 'A' + i, so bit 2 is C:. Counting upwards gives
    // the letter order the scanner's folders are compared with.
    const auto drivesOf = [](std::initializer_list<TDriveType> types) {
        std::vector<std::string> drives;
        for (int i = 0; i < 26; ++i)
            if ((LogicalDrives() & (1u << i)) &&
                std::ranges::find(types, DriveTypeOf({static_cast<char>('a' + i), ':', '\\'})) != types.end())
                drives.push_back({static_cast<char>('A' + i), ':'});
        return drives;
    };
    const std::vector<std::string> fixed = drivesOf({DriveFixed});
    // With no fixed drive, the "hard" case would compare two empty lists and prove nothing.
    ASSERT_FALSE(fixed.empty());
    struct TCase {
        const char* Name;
        std::optional<TScanDrives> Drives;  // none: as the scanner comes
        std::vector<std::string> Walked;
    };
    const TCase cases[] = {
        // Every kind but removable drives.
        {"default", std::nullopt, drivesOf({DriveFixed, DriveCDROM, DriveRAMDisk, DriveRemote})},
        {"hard", TScanDrives{sdHard}, fixed},
        {"floppy and RAM", TScanDrives{sdFloppy, sdRAM}, drivesOf({DriveRemovable, DriveRAMDisk})},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TBaseScanner scanner(nullptr);
        scanner.Recursive = false;
        scanner.Files = "";
        if (c.Drives)
            scanner.ScanDrives = *c.Drives;
        TScanRecorder recorder;
        recorder.Attach(scanner);
        RunScan(scanner);
        // A machine may have no drive of the chosen kinds. Both lists are then empty, and the scan
        // must still report its end exactly once.
        EXPECT_EQ(recorder.Folders, c.Walked);
        EXPECT_EQ(recorder.DoneCount, 1);
    }
}

}  // namespace
