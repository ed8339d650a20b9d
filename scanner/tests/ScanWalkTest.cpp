#include "scanner/FScanner.h"

#include "platform/CivilDate.h"
#include "platform/tests/support/OpenHandles.h"
#include "platform/tests/support/TempTree.h"
#include "scanner/tests/ScanRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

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

TEST_F(ScanWalkTest, FiltersByAttributesBeforeNames)
{
    Tree.File(".hidden.pas");
    Scanner.Directory = Tree.Path();
    struct Case {
        TFileAttributes Attributes;
        std::string Files;
        std::vector<std::string> Found;
    };
    const Case cases[] = {
        // The default: entries with the archive bit, so no folder.
        {{faArchive}, "*.pas", {".hidden.pas", "a.pas", "c.PAS", "d.pas"}},
        {{faArchive, faHidden}, "*.pas", {".hidden.pas"}},
        {{faDirectory}, "*", {"deep", "sub", "units.pas"}},
        // No attribute asked for: every entry passes, folders included.
        {{}, "*.pas", {".hidden.pas", "a.pas", "c.PAS", "d.pas", "units.pas"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Files + " " + std::to_string(c.Attributes.Bits()));
        TScanRecorder recorder;
        recorder.Attach(Scanner);
        Scanner.Attributes = c.Attributes;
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
    EXPECT_EQ(OpenHandleCount(), handles);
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
