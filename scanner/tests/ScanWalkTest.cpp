#include "scanner/FScanner.h"

#include "platform/CivilDate.h"
#include "platform/FileTime.h"
#include "platform/tests/support/NoPermissionOverride.h"
#include "platform/tests/support/OpenHandles.h"
#include "platform/tests/support/ScanRecorder.h"
#include "platform/tests/support/TempTree.h"
#include "scanner/tests/WildcardFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <random>
#include <thread>

namespace {

std::vector<std::string> Sorted(std::vector<std::string> lines)
{
    std::sort(lines.begin(), lines.end());
    return lines;
}

std::vector<std::string> EventsOfKind(const TScanRecorder& recorder, const std::string& kind)
{
    std::vector<std::string> events;
    for (const std::string& event : recorder.Events)
        if (event.rfind(kind, 0) == 0)
            events.push_back(event);
    return Sorted(events);
}

// A small source tree: units at three depths, a file that fits no mask, and
// a folder whose own name fits.
class ScanWalkTest : public testing::Test {
protected:
    void SetUp() override
    {
        Tree.File("a.pas");
        Tree.File("sub\\b.dcu");
        Tree.File("sub\\x.txt");
        Tree.File("sub\\deep\\c.PAS");
        Tree.File("units.pas\\d.pas");
        Scanner.ScanStrategy = ssSpecifiedDir;
        Scanner.Files = "*.pas;*.dcu";
        Recorder.Attach(Scanner);
    }

    TTempTree Tree;
    TBaseScanner Scanner{nullptr};
    TScanRecorder Recorder;
};

TEST_F(ScanWalkTest, ReportsEveryFittingEntryWithItsFolder)
{
    // A start folder that ends in "\" keeps it for its own entries only.
    for (const std::string& start : {Tree.Path(), Tree.Path() + "\\"}) {
        SCOPED_TRACE(start);
        TScanRecorder recorder;
        recorder.Attach(Scanner);
        Scanner.Directory = start;
        Scanner.Attributes = {};
        RunScan(Scanner);
        const std::string root = Tree.Path();
        EXPECT_EQ(EventsOfKind(recorder, "found "),
                  Sorted({"found " + start + "|a.pas", "found " + start + "|units.pas", "found " + root + "\\sub|b.dcu",
                          "found " + root + "\\sub\\deep|c.PAS", "found " + root + "\\units.pas|d.pas"}));
        EXPECT_EQ(EventsOfKind(recorder, "process "),
                  Sorted({"process " + start, "process " + root + "\\sub", "process " + root + "\\sub\\deep",
                          "process " + root + "\\units.pas"}));
        // A folder that fits is reported before it is walked.
        const int folder = recorder.IndexOf("found " + start + "|units.pas");
        EXPECT_LT(folder, recorder.IndexOf("process " + root + "\\units.pas"));
        EXPECT_LT(recorder.IndexOf("process " + root + "\\units.pas"),
                  recorder.IndexOf("found " + root + "\\units.pas|d.pas"));
        EXPECT_EQ(recorder.DoneCount, 1);
        EXPECT_EQ(recorder.DoneFiles, 5u);
    }
}

// Each folder's report carries the count and total size of the entries
// reported before it.
TEST_F(ScanWalkTest, FolderReportCarriesTheTotalsSoFar)
{
    Tree.File("sized\\one.pas", 1000);
    Tree.File("sized\\two.pas", 20);
    Tree.File("sized\\inner\\three.pas", 3);
    Scanner.Directory = Tree.Path();
    RunScan(Scanner);
    ASSERT_EQ(Recorder.Progresses.size(), Recorder.Folders.size());
    std::uint32_t count = 0;
    std::uint32_t size = 0;
    std::size_t folder = 0;
    std::size_t file = 0;
    for (const std::string& event : Recorder.Events) {
        SCOPED_TRACE(event);
        if (event.rfind("found ", 0) == 0) {
            ++count;
            size += static_cast<std::uint32_t>(Recorder.Files[file++].Size);
            continue;
        }
        const TScanRecorder::Progress& progress = Recorder.Progresses[folder++];
        EXPECT_EQ(progress.Count, count);
        EXPECT_EQ(progress.Size, size);
        EXPECT_EQ(progress.CurrentSize, 0u);
        EXPECT_EQ(progress.CurrentPos, 0u);
    }
    EXPECT_EQ(count, 7u);
    EXPECT_EQ(size, 1023u);
    EXPECT_EQ(Recorder.DoneSize, 1023u);
}

TEST_F(ScanWalkTest, FiltersByAttributesBeforeNames)
{
    Tree.File(".hidden.pas");
    Scanner.Directory = Tree.Path();
    struct Case {
        TFileAttributes Attributes;
        TFileAttributes Excluded;
        std::string Files;
        std::vector<std::string> Found;
    };
    const Case cases[] = {
        // The default: entries with the archive bit, so no folder.
        {{faArchive}, {}, "*.pas", {".hidden.pas", "a.pas", "c.PAS", "d.pas"}},
        {{faArchive, faHidden}, {}, "*.pas", {".hidden.pas"}},
        {{faDirectory}, {}, "*", {"deep", "sub", "units.pas"}},
        // No attribute asked for: every entry passes, folders included.
        {{}, {}, "*.pas", {".hidden.pas", "a.pas", "c.PAS", "d.pas", "units.pas"}},
        // Files alone, whatever their other bits.
        {{}, {faDirectory}, "*.pas", {".hidden.pas", "a.pas", "c.PAS", "d.pas"}},
        {{}, {faHidden}, "*.pas", {"a.pas", "c.PAS", "d.pas", "units.pas"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Files + " " + std::to_string(c.Attributes.Bits()) + " " + std::to_string(c.Excluded.Bits()));
        TScanRecorder recorder;
        recorder.Attach(Scanner);
        Scanner.Attributes = c.Attributes;
        Scanner.ExcludedAttributes = c.Excluded;
        Scanner.Files = c.Files;
        RunScan(Scanner);
        std::vector<std::string> names;
        for (const auto& file : recorder.Files) {
            names.push_back(file.Name);
            EXPECT_EQ(static_cast<std::uint32_t>(file.Attr) & c.Attributes.Bits(), c.Attributes.Bits());
        }
        EXPECT_EQ(Sorted(names), c.Found);
    }
}

TEST_F(ScanWalkTest, NotRecursiveExaminesTheStartFolderOnly)
{
    Scanner.Directory = Tree.Path();
    Scanner.Recursive = false;
    RunScan(Scanner);
    EXPECT_EQ(Recorder.Events, (std::vector<std::string>{"process " + Tree.Path(), "found " + Tree.Path() + "|a.pas"}));
}

// Several folders in one scan: each walked as Directory would be, in their
// order, a missing one told; Directory itself is not walked.
TEST_F(ScanWalkTest, DirectoriesAreWalkedOneAfterTheOtherInOneScan)
{
    const std::string root = Tree.Path();
    Scanner.Directory = root;
    Scanner.Directories = {root + "\\sub", root + "\\gone", root + "\\units.pas"};
    Scanner.Recursive = false;
    RunScan(Scanner);
    EXPECT_EQ(Recorder.Events,
              (std::vector<std::string>{"process " + root + "\\sub", "found " + root + "\\sub|b.dcu",
                                        "process " + root + "\\gone", "missing " + root + "\\gone",
                                        "process " + root + "\\units.pas", "found " + root + "\\units.pas|d.pas"}));
    EXPECT_EQ(Recorder.DoneCount, 1);
}

TEST_F(ScanWalkTest, EmptyDirectoryWalksTheCurrentFolder)
{
    const std::filesystem::path saved = std::filesystem::current_path();
    std::filesystem::current_path(Tree.Native(""));
    Scanner.Directory = "";
    RunScan(Scanner);
    std::filesystem::current_path(saved);
    EXPECT_EQ(EventsOfKind(Recorder, "found "),
              Sorted({"found |a.pas", "found sub\\deep|c.PAS", "found sub|b.dcu", "found units.pas|d.pas"}));
    EXPECT_EQ(Recorder.Folders.front(), "");
}

TEST_F(ScanWalkTest, MaskTextWithoutMasksOrWithABadOne)
{
    Scanner.Directory = Tree.Path();
    Scanner.Files = "  ;";
    RunScan(Scanner);
    EXPECT_TRUE(Recorder.Files.empty());
    EXPECT_EQ(Recorder.Folders.size(), 4u);  // every folder is still walked

    TScanRecorder bad;
    bad.Attach(Scanner);
    Scanner.Files = "*.pas;[]";
    RunScan(Scanner);
    EXPECT_TRUE(bad.Events.empty());
    EXPECT_EQ(bad.DoneCount, 1);
    EXPECT_EQ(bad.DoneFiles, 0u);
    EXPECT_EQ(bad.DoneSize, 0u);
}

// The process holds no more handles than before: a thread that has just
// ended may still hold one of the runtime's own (the sanitizers' among them)
// for a moment, a search left open holds it for good.
bool HandlesBackTo(int before)
{
    return PumpUntil([&] { return OpenHandleCount() <= before; });
}

TEST_F(ScanWalkTest, FailingHandlerEndsTheWalkAndClosesEverySearch)
{
    Scanner.Directory = Tree.Path();
    int calls = 0;
    Scanner.OnFileFound = [&](const std::string&, const std::string&, std::int32_t, std::int32_t, double) {
        if (++calls == 2)
            throw Exception("handler failed");
    };
    const int handles = OpenHandleCount();
    RunScan(Scanner);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(Recorder.DoneCount, 1);
    EXPECT_EQ(Recorder.DoneFiles, 2u);
    EXPECT_TRUE(HandlesBackTo(handles)) << OpenHandleCount() << " open, " << handles << " before";
}

// Also a failure that is no standard exception ends the walk, and the scan
// is told it failed.
TEST_F(ScanWalkTest, AHandlerFailingWithAnythingEndsTheWalk)
{
    Scanner.Directory = Tree.Path();
    int calls = 0;
    std::string failure;
    Scanner.OnFileFound = [&](const std::string&, const std::string&, std::int32_t, std::int32_t, double) {
        if (++calls == 2)
            throw 42;
    };
    Scanner.OnScanFailed = [&](const std::string& AMessage) { failure = AMessage; };
    RunScan(Scanner);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(failure, "The scan failed");
    EXPECT_EQ(Recorder.DoneCount, 1);
}

TEST_F(ScanWalkTest, StopRequestEndsTheWalkBeforeTheNextEntry)
{
    for (int i = 0; i < 20; ++i)
        Tree.File("many\\f" + std::to_string(i) + ".pas");
    Scanner.Directory = Tree.Path();
    Scanner.OnFileFound = [&](const std::string& AName, const std::string&, std::int32_t, std::int32_t, double) {
        Recorder.Events.push_back(AName);
        Scanner.StopScan();
        EXPECT_TRUE(Scanner.IsScanning());
    };
    RunScan(Scanner);
    EXPECT_EQ(Recorder.DoneFiles, 1u);
    EXPECT_EQ(Recorder.DoneCount, 1);
}

// Once a stop is asked for, nothing more is reported: not the entry at hand,
// nor a folder the walk had entered already.
TEST(ScanStopTest, StopTakesEffectBeforeTheNextEntry)
{
    TTempTree tree;
    tree.File("only\\a.pas");
    tree.File("only\\b.pas");
    const std::string root = tree.Path();
    struct Case {
        const char* StopIn;  // the event whose handler asks to stop, or "" before the scan runs
        std::vector<std::string> Events;
    };
    const Case cases[] = {
        {"", {}},
        {"process", {"process " + root}},
        {"found", {"process " + root, "found " + root + "|only"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.StopIn);
        TBaseScanner scanner(nullptr);
        scanner.ScanStrategy = ssSpecifiedDir;
        scanner.Directory = root;
        scanner.Attributes = {};
        TScanRecorder recorder;
        recorder.Attach(scanner);
        const TDoProcess process = scanner.OnProcess;
        const TDoFileFound found = scanner.OnFileFound;
        scanner.OnProcess = [&](std::uint32_t ACount, std::uint32_t ASize, const std::string& ACurrent,
                                std::uint32_t ACurrentSize, std::uint32_t ACurrentPos) {
            process(ACount, ASize, ACurrent, ACurrentSize, ACurrentPos);
            if (std::string(c.StopIn) == "process")
                scanner.StopScan();
        };
        scanner.OnFileFound = [&](const std::string& AName, const std::string& APath, std::int32_t AAttr,
                                  std::int32_t ASize, double ADateTime) {
            found(AName, APath, AAttr, ASize, ADateTime);
            if (std::string(c.StopIn) == "found")
                scanner.StopScan();
        };
        scanner.StartScan();
        // No main-thread call has run yet, so nothing has been reported.
        if (std::string(c.StopIn).empty())
            scanner.StopScan();
        ASSERT_TRUE(PumpUntil([&] { return !scanner.IsScanning() && TThread::InstanceCount() == 0; }));
        EXPECT_EQ(recorder.Events, c.Events);
        EXPECT_EQ(recorder.DoneCount, 1);
    }
}

// Scans stopped at random points, from a handler or from the main thread
// between its takes: nothing reported after the stop reaches a handler, what
// came before is the start of an uninterrupted scan's reports in their order,
// and the scan ends once. Under ThreadSanitizer this also shows the stop flag
// and the report queue to be all that the threads share.
TEST(ScanStopTest, ScansStoppedAtRandomPointsReportNothingAfterTheStop)
{
    TTempTree tree;
    for (int folder = 0; folder < 20; ++folder)
        for (int unit = 0; unit < 20; ++unit)
            tree.File("f" + std::to_string(folder) + "\\s" + std::to_string(folder % 3) + "\\u" +
                      std::to_string(unit) + ".pas");
    const auto configure = [&](TBaseScanner& scanner) {
        scanner.ScanStrategy = ssSpecifiedDir;
        scanner.Directory = tree.Path();
        scanner.Files = "*.pas";
    };
    TBaseScanner whole(nullptr);
    configure(whole);
    TScanRecorder all;
    all.Attach(whole);
    RunScan(whole);
    ASSERT_GT(all.Events.size(), 400u);

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    for (int round = 0; round < 24; ++round) {
        SCOPED_TRACE(round);
        TBaseScanner scanner(nullptr);
        configure(scanner);
        TScanRecorder recorder;
        recorder.Attach(scanner);
        bool stopped = false;
        int late = 0;  // reports after the stop
        const bool fromHandler = round % 2 == 0;
        const std::size_t stopAt = std::uniform_int_distribution<std::size_t>(0, all.Events.size())(random);
        const TDoFileFound found = scanner.OnFileFound;
        const TDoProcess process = scanner.OnProcess;
        const auto stopHere = [&] {
            late += stopped ? 1 : 0;
            if (fromHandler && !stopped && recorder.Events.size() >= stopAt) {
                scanner.StopScan();
                stopped = true;
            }
        };
        scanner.OnFileFound = [&](const std::string& AName, const std::string& APath, std::int32_t AAttr,
                                  std::int32_t ASize, double ADateTime) {
            found(AName, APath, AAttr, ASize, ADateTime);
            stopHere();
        };
        scanner.OnProcess = [&](std::uint32_t ACount, std::uint32_t ASize, const std::string& ACurrent,
                                std::uint32_t ACurrentSize, std::uint32_t ACurrentPos) {
            process(ACount, ASize, ACurrent, ACurrentSize, ACurrentPos);
            stopHere();
        };
        scanner.StartScan();
        if (!fromHandler) {
            const auto stopTime = std::chrono::steady_clock::now() +
                                  std::chrono::microseconds(std::uniform_int_distribution<int>(0, 20000)(random));
            while (std::chrono::steady_clock::now() < stopTime && scanner.IsScanning())
                CheckSynchronize(1);
            scanner.StopScan();
            stopped = true;
        }
        ASSERT_TRUE(PumpUntil([&] { return !scanner.IsScanning() && TThread::InstanceCount() == 0; }));
        EXPECT_EQ(late, 0);
        EXPECT_EQ(recorder.DoneCount, 1);
        ASSERT_LE(recorder.Events.size(), all.Events.size());
        EXPECT_TRUE(std::equal(recorder.Events.begin(), recorder.Events.end(), all.Events.begin()));
        EXPECT_EQ(recorder.DoneFiles, recorder.Files.size());
    }
}

// A scanner of one folder of units.
struct TUnitFolderScan {
    explicit TUnitFolderScan(int units)
    {
        for (int unit = 0; unit < units; ++unit)
            Tree.File("u" + std::to_string(unit) + ".pas");
        Scanner.ScanStrategy = ssSpecifiedDir;
        Scanner.Directory = Tree.Path();
    }
    TTempTree Tree;
    TBaseScanner Scanner{nullptr};
};

// A main thread taking a long walk's reports gives other steps their turn
// after a slice of time, and the reports go on after them.
TEST(ScanHandOverTest, OtherStepsGetTheirTurnBetweenSlicesOfReports)
{
    TUnitFolderScan scan(40);
    TBaseScanner& scanner = scan.Scanner;
    int reports = 0;
    int reportsBeforeOther = -1;
    scanner.OnFileFound = [&](const std::string&, const std::string&, std::int32_t, std::int32_t, double) {
        if (++reports == 1)
            RunLater([&] { reportsBeforeOther = reports; });
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    };
    RunScan(scanner);
    EXPECT_EQ(reports, 40);
    // A take the worker asked for before the other step may come first: the
    // rest of one slice and one more at most.
    EXPECT_GE(reportsBeforeOther, 1);
    EXPECT_LE(reportsBeforeOther, 2 * (TScanThread::SliceMs / 2) + 1);
}

// A handler that runs a message loop of its own (a message box) gets no
// report of the same scan meanwhile: they follow once it has returned.
TEST(ScanHandOverTest, AHandlerThatRunsAMessageLoopGetsNoReportsMeanwhile)
{
    TUnitFolderScan scan(20);
    TBaseScanner& scanner = scan.Scanner;
    int reports = 0;
    int meanwhile = 0;
    bool inLoop = false;
    scanner.OnFileFound = [&](const std::string&, const std::string&, std::int32_t, std::int32_t, double) {
        ++reports;
        if (inLoop) {
            ++meanwhile;
            return;
        }
        if (reports == 1) {
            inLoop = true;
            for (int turn = 0; turn < 10; ++turn)
                CheckSynchronize(5);
            inLoop = false;
        }
    };
    RunScan(scanner);
    EXPECT_EQ(meanwhile, 0);
    EXPECT_EQ(reports, 20);
}

// Every search the walk opened is closed again, however the scan ended.
TEST_F(ScanWalkTest, EverySearchIsClosedHoweverTheScanEnds)
{
    Scanner.Directory = Tree.Path();
    const std::string deep = Tree.Path() + "\\sub\\deep";
    for (const char* end : {"completed", "stopped", "failed", "destroyed"}) {
        SCOPED_TRACE(end);
        const int handles = OpenHandleCount();
        auto scanner = std::make_unique<TBaseScanner>(nullptr);
        scanner->ScanStrategy = ssSpecifiedDir;
        scanner->Directory = Tree.Path();
        scanner->Files = "*.pas;*.dcu";
        int found = 0;
        // Ends the scan in the deepest folder, while the searches of every
        // folder above it are open.
        scanner->OnFileFound = [&](const std::string&, const std::string& APath, std::int32_t, std::int32_t,
                                   double) {
            ++found;
            if (APath != deep || std::string(end) == "completed")
                return;
            if (std::string(end) == "stopped")
                scanner->StopScan();
            else if (std::string(end) == "failed")
                throw Exception("handler failed");
            else
                scanner.reset();
        };
        scanner->StartScan();
        ASSERT_TRUE(PumpUntil([&] { return (!scanner || !scanner->IsScanning()) && TThread::InstanceCount() == 0; }));
        EXPECT_GE(found, 1);
        EXPECT_TRUE(HandlesBackTo(handles)) << OpenHandleCount() << " open, " << handles << " before";
    }
}

// A folder that cannot be listed when the walk comes to it is announced and
// passed over, and the walk goes on.
TEST_F(ScanWalkTest, FolderThatCannotBeListedIsPassedOver)
{
    Tree.File("gone.pas\\lost.pas");
    Tree.File("kept\\e.pas");
    Scanner.Directory = Tree.Path();
    Scanner.Attributes = {};
    // Examined before it is walked: gone by the time the walk lists it.
    Scanner.ExamineFile = [&](const std::string& AName, const std::string&) -> std::uint32_t {
        if (AName == "gone.pas")
            std::filesystem::remove_all(Tree.Native("gone.pas"));
        return 0;
    };
    RunScan(Scanner);
    const std::string root = Tree.Path();
    EXPECT_GE(Recorder.IndexOf("process " + root + "\\gone.pas"), 0);
    EXPECT_GE(Recorder.IndexOf("missing " + root + "\\gone.pas"), 0);
    EXPECT_EQ(Recorder.IndexOf("found " + root + "\\gone.pas|lost.pas"), -1);
    EXPECT_GE(Recorder.IndexOf("found " + root + "\\kept|e.pas"), 0);
    EXPECT_GE(Recorder.IndexOf("found " + root + "\\sub\\deep|c.PAS"), 0);
    EXPECT_EQ(Recorder.DoneCount, 1);
}

// Every folder the walk passes over is told with its reason, so that
// nothing is left out of a search list unseen; an empty folder is no loss.
TEST_F(ScanWalkTest, FoldersPassedOverAreToldWithTheirReason)
{
    Tree.Folder("empty");
    const std::string locked = LockedTreePath();
    const TNoPermissionOverride asAUser;
    const struct {
        const char* What;
        std::string Start;
        std::vector<std::string> Told;
    } rows[] = {
        {"no such folder", Tree.Path("nope"), {"missing " + Tree.Path("nope")}},
        {"a file", Tree.Path("a.pas"), {"missing " + Tree.Path("a.pas")}},
        {"an empty folder", Tree.Path("empty"), {}},
        {"a folder no one may list", locked, {"unlistable " + locked + "\\locked"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.What);
        TScanRecorder recorder;
        recorder.Attach(Scanner);
        Scanner.Directory = row.Start;
        RunScan(Scanner);
        std::vector<std::string> told;
        for (const std::string& event : recorder.Events)
            if (event.rfind("process ", 0) != 0 && event.rfind("found ", 0) != 0)
                told.push_back(event);
        EXPECT_EQ(told, row.Told);
        EXPECT_EQ(recorder.DoneCount, 1);
    }
}

// A folder whose units the system lists only under names with wildcards
// would otherwise vanish from the search list without a word.
TEST_F(ScanWalkTest, AFolderWhoseUnitsAreAllUnnameableIsTold)
{
    if (FileListedWithWildcards(Tree, "only", "pas").empty())
        GTEST_SKIP() << "this code page represents the name";
    FileListedWithWildcards(Tree, "mixed", "pas");
    Tree.File("mixed\\plain.pas");
    // Not a unit: no loss.
    FileListedWithWildcards(Tree, "other", "txt");
    Scanner.Directory = Tree.Path();
    RunScan(Scanner);
    EXPECT_EQ(EventsOfKind(Recorder, "unnameable files in "),
              (std::vector<std::string>{"unnameable files in " + Tree.Path("only")}));
    EXPECT_GE(Recorder.IndexOf("found " + Tree.Path("mixed") + "|plain.pas"), 0);
}

// A folder that the system lists under a name with wildcards is neither
// walked nor reported as an entry, but told once where the walk would have
// entered it; a file so listed is left out.
TEST_F(ScanWalkTest, FolderListedWithWildcardsIsSkippedAndTold)
{
    const std::string top = FolderListedWithWildcards(Tree, "");
    const std::string inner = FolderListedWithWildcards(Tree, "sub");
    if (top.empty())
        GTEST_SKIP() << "this code page represents the name";
#ifndef _WIN32
    Tree.File("odd?.pas");
    Tree.File("st*r\\in.pas");
#endif
    const std::string root = Tree.Path();
    Scanner.Directory = root;
    Scanner.Attributes = {};
    Scanner.Files = "*";
    RunScan(Scanner);
    std::vector<std::string> skipped = {root + "\\" + top, root + "\\sub\\" + inner};
#ifndef _WIN32
    skipped.push_back(root + "\\st*r");
#endif
    EXPECT_EQ(Sorted(Recorder.Skipped), Sorted(skipped));
    EXPECT_LT(Recorder.IndexOf("process " + root + "\\sub"), Recorder.IndexOf("skipped " + root + "\\sub\\" + inner));
    for (const std::string& event : Recorder.Events) {
        SCOPED_TRACE(event);
        EXPECT_TRUE(event.rfind("skipped ", 0) == 0 || event.find_first_of("?*") == std::string::npos);
    }
    EXPECT_EQ(EventsOfKind(Recorder, "found "),
              Sorted({"found " + root + "|a.pas", "found " + root + "|sub", "found " + root + "|units.pas",
                      "found " + root + "\\sub|b.dcu", "found " + root + "\\sub|x.txt", "found " + root + "\\sub|deep",
                      "found " + root + "\\sub\\deep|c.PAS", "found " + root + "\\units.pas|d.pas"}));
    EXPECT_EQ(Recorder.DoneCount, 1);

    // Not recursive: the walk would not enter it, so there is nothing to tell.
    TScanRecorder flat;
    flat.Attach(Scanner);
    Scanner.Recursive = false;
    RunScan(Scanner);
    EXPECT_TRUE(flat.Skipped.empty());
    EXPECT_EQ(flat.Files.size(), 3u);

    // Without a handler for it, the walk goes on as before.
    TScanRecorder unheard;
    unheard.Attach(Scanner);
    Scanner.OnFolderSkipped = nullptr;
    Scanner.Recursive = true;
    RunScan(Scanner);
    EXPECT_EQ(EventsOfKind(unheard, "found "), EventsOfKind(Recorder, "found "));

    // A start folder named so is told instead of walked.
    TScanRecorder start;
    start.Attach(Scanner);
    Scanner.Directory = root + "\\" + top;
    RunScan(Scanner);
    EXPECT_EQ(start.Events, (std::vector<std::string>{"skipped " + root + "\\" + top}));
    EXPECT_EQ(start.DoneCount, 1);

    // Destroyed before the report is handed over: it reaches no one.
    TScanRecorder cutOff;
    auto doomed = std::make_unique<TBaseScanner>(nullptr);
    doomed->ScanStrategy = ssSpecifiedDir;
    doomed->Directory = Scanner.Directory;
    cutOff.Attach(*doomed);
    doomed->StartScan();
    doomed.reset();
    ASSERT_TRUE(PumpUntil([] { return TThread::InstanceCount() == 0; }));
    EXPECT_TRUE(cutOff.Events.empty());
}

TEST_F(ScanWalkTest, SizesCountModulo4GiB)
{
    TTempTree tree;
    tree.File("three.pas", 3ull << 30);  // sparse
    tree.File("five.pas", 5ull << 30);
    tree.File("small.pas", 100);
    TScanRecorder recorder;
    recorder.Attach(Scanner);
    Scanner.Directory = tree.Path();
    RunScan(Scanner);
    std::map<std::string, std::int32_t> sizes;
    for (const auto& file : recorder.Files)
        sizes[file.Name] = file.Size;
    EXPECT_EQ(sizes["three.pas"], static_cast<std::int32_t>(3u << 30));
    EXPECT_LT(sizes["three.pas"], 0);
    EXPECT_EQ(sizes["five.pas"], 1 << 30);
    EXPECT_EQ(sizes["small.pas"], 100);
    EXPECT_EQ(recorder.DoneSize, static_cast<std::uint32_t>((3u << 30) + (1u << 30) + 100));
}

TEST_F(ScanWalkTest, FileWithoutDosDateIsReportedAndTheWalkGoesOn)
{
    TTempTree tree;
    for (const char* name : {"old.pas", "new1.pas", "new2.pas", "new3.pas"})
        tree.File(name);
    // 1975-06-15 12:00 UTC: local time stays on that day in every zone.
    const auto sinceEpoch = std::chrono::seconds((DaysFromCivil(1975, 6, 15) * 86400) + 12 * 3600);
    const auto old = std::filesystem::file_time_type::clock::from_sys(std::chrono::sys_seconds(sinceEpoch));
    std::filesystem::last_write_time(tree.Native("old.pas"), old);
    TScanRecorder recorder;
    recorder.Attach(Scanner);
    Scanner.Directory = tree.Path();
    RunScan(Scanner);
    ASSERT_EQ(recorder.Files.size(), 4u);
    for (const auto& file : recorder.Files) {
        SCOPED_TRACE(file.Name);
        if (file.Name == "old.pas")
            EXPECT_EQ(std::floor(file.DateTime), static_cast<double>(DaysFromCivil(1975, 6, 15) - DaysFromCivil(1899, 12, 30)));
        else
            EXPECT_GT(file.DateTime, 40000.0);  // after 2009
    }
}

// The last-write time arrives as local time by the system's offset, at the
// two seconds' resolution of DOS times.
TEST_F(ScanWalkTest, DateTimeIsTheLocalLastWriteTime)
{
    TTempTree tree;
    tree.File("dated.pas");
    struct Case {
        std::int64_t Seconds;  // UTC, since 1970
        const char* Text;
    };
    const Case cases[] = {
        {DaysFromCivil(2021, 3, 4) * 86400 + 5 * 3600 + 6 * 60 + 7, "2021-03-04 05:06:07"},
        {DaysFromCivil(1999, 12, 31) * 86400 + 23 * 3600 + 59 * 60 + 58, "1999-12-31 23:59:58"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        const auto stamp = std::filesystem::file_time_type::clock::from_sys(
            std::chrono::sys_seconds(std::chrono::seconds(c.Seconds)));
        std::filesystem::last_write_time(tree.Native("dated.pas"), stamp);
        TScanRecorder recorder;
        recorder.Attach(Scanner);
        Scanner.Directory = tree.Path();
        RunScan(Scanner);
        ASSERT_EQ(recorder.Files.size(), 1u);
        const auto fileTime =
            static_cast<std::uint64_t>((c.Seconds - FileTimeEpochDays * 86400) * FileTimeUnitsPerSecond);
        const std::int64_t offset =
            static_cast<std::int64_t>(FileTimeToLocal(fileTime) - fileTime) / FileTimeUnitsPerSecond;
        std::int64_t local = c.Seconds + offset;
        local -= ((local % 2) + 2) % 2;
        const std::int64_t day = (local - ((local % 86400) + 86400) % 86400) / 86400;
        const double expected = static_cast<double>(day - DaysFromCivil(1899, 12, 30)) +
                                static_cast<double>(local - day * 86400) / 86400.0;
        EXPECT_NEAR(recorder.Files[0].DateTime, expected, 1e-9);
    }
}

TEST_F(ScanWalkTest, LinksAreReportedButNeverFollowed)
{
    const std::string tree = LinkTreePath();
    Scanner.Directory = tree;
    Scanner.Attributes = {};
    Scanner.Files = "*";
    RunScan(Scanner);
    EXPECT_EQ(EventsOfKind(Recorder, "found "),
              Sorted({"found " + tree + "|a.pas", "found " + tree + "|sub", "found " + tree + "|up",
                      "found " + tree + "\\sub|b.pas", "found " + tree + "\\sub|loop"}));
    EXPECT_EQ(Recorder.Folders, (std::vector<std::string>{tree, tree + "\\sub"}));
    // AAttr holds every attribute bit, also those beyond the six named ones.
    for (const auto& file : Recorder.Files) {
        SCOPED_TRACE(file.Name);
        const bool link = file.Name == "up" || file.Name == "loop";
        EXPECT_EQ(static_cast<std::uint32_t>(file.Attr) & AttrReparsePoint, link ? AttrReparsePoint : 0u);
    }
}

TEST_F(ScanWalkTest, FolderTooLongToSearchIsSkipped)
{
    const std::string longName(200, 'x');
    const std::string deeper(100, 'y');
    std::error_code error;
    std::filesystem::create_directories(Tree.Native(longName + "\\" + deeper), error);
    if (error)
        GTEST_SKIP() << "this system makes no paths that long";
    Tree.File(longName + "\\" + deeper + "\\lost.pas");
    Tree.File(longName + "\\kept.pas");
    Scanner.Directory = Tree.Path();
    RunScan(Scanner);
    const std::string folder = Tree.Path() + "\\" + longName;
    EXPECT_GE(Recorder.IndexOf("found " + folder + "|kept.pas"), 0);
    // Entered and announced, but its search pattern does not fit 260 characters.
    EXPECT_GE(Recorder.IndexOf("process " + folder + "\\" + deeper), 0);
    EXPECT_EQ(Recorder.IndexOf("found " + folder + "\\" + deeper + "|lost.pas"), -1);
    EXPECT_EQ(Recorder.DoneFiles, 5u);
}

}  // namespace
