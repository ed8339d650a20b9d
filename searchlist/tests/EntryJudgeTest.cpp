#include "searchlist/EntryJudge.h"

#include "platform/Thread.h"
#include "platform/tests/support/PumpUntil.h"
#include "platform/tests/support/RegistryTestBase.h"
#include "platform/tests/support/TestData.h"
#include "ide/Installations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include <map>
#include <set>

namespace {

// The judge's batches as the tests compare them: each missing entry, and ""
// where the judging ended.
void Tell(std::vector<std::string>& told, const std::vector<std::string>& missing)
{
    told.insert(told.end(), missing.begin(), missing.end());
    if (missing.empty())
        told.push_back("");
}

TIdeSelection Only(std::size_t version)
{
    TIdeSelection ticked{};
    ticked[version] = true;
    return ticked;
}

TEST(EntryJudgeTest, JudgesAbsoluteFoldersAndDelphiEntriesOfTickedVersionsAlone)
{
    const std::set<std::string> folders = {"C:\\Here", "C:\\D5\\Lib", "C:\\D6\\Bin", "\\\\server\\share\\here"};
    // Delphi 4 has no record, 5 and 6 have one (6's with a trailing separator).
    const std::map<std::string, std::string> roots = {{"Delphi 5", "C:\\D5"}, {"Delphi 6", "C:\\D6\\"}};
    std::vector<std::string> asked;
    TEntryJudge judge(
        [&](const std::string& path) {
            asked.push_back(path);
            return folders.contains(path);
        },
        [&](const TIdeVersion& version) -> std::optional<std::string> {
            const auto found = roots.find(version.Caption);
            return found != roots.end() ? std::optional(found->second) : std::nullopt;
        });
    TIdeSelection d5AndD6{};
    d5AndD6[1] = d5AndD6[2] = true;
    struct TRow {
        const char* Entry;
        TIdeSelection Ticked;
        bool Missing;
    };
    const TRow rows[] = {
        {"C:\\Here", Only(1), false},
        {"C:\\Gone", Only(1), true},
        {"C:/Gone", Only(1), true},
        {"C:\\Program Files (x86)\\Gone", Only(1), true},  // a ")" that closes no macro
        {"\\\\server\\share\\here", Only(1), false},
        {"\\\\server\\share\\gone", Only(1), true},
        {"Relative\\Gone", Only(1), false},
        {"\\Gone", Only(1), false},  // on the current drive
        {"C:Gone", Only(1), false},  // in the drive's current folder
        {"$(BDSCOMMONDIR)\\Gone", Only(1), false},
        {"C:\\$(VERSION)\\Gone", Only(1), false},
        {"$(DELPHI)\\Lib", Only(1), false},
        {"$(delphi)\\Lib", Only(1), false},
        {"$(DELPHI)\\Bin", Only(1), true},
        {"$(DELPHI)\\Bin", d5AndD6, false},  // present under one of them
        {"$(DELPHI)\\Gone", d5AndD6, true},
        {"$(DELPHI)\\Bin", Only(2), false},
        {"$(DELPHI)\\Gone", Only(0), false},  // no record: not judged
        {"$(DELPHI)\\Gone", TIdeSelection{}, false},
        {"$(DELPHI)\\$(PLATFORM)", Only(1), false},
        {"$(BCB)\\Lib", Only(1), false},  // C++Builder's name for the same folder
        {"$(bcb)\\Gone", Only(1), true},
        {"$(BCBX)\\Gone", Only(1), false},
    };
    std::vector<std::string> told;
    judge.OnJudged = [&](const std::vector<std::string>& missing) { Tell(told, missing); };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Entry);
        judge.Start(row.Ticked);
        judge.Judge(row.Entry);
        judge.JudgeTaken();
        ASSERT_TRUE(PumpUntil([&] { return !judge.Busy(); }));
        EXPECT_EQ(judge.Missing(row.Entry), row.Missing);
        // Each missing entry as it is judged, then the end of the batch.
        const std::vector<std::string> expected =
            row.Missing ? std::vector<std::string>{row.Entry, ""} : std::vector<std::string>{""};
        EXPECT_EQ(told, expected);
        told.clear();
    }
    // A new list forgets the earlier judgements.
    judge.Start(Only(1));
    judge.Judge("C:\\Gone");
    judge.JudgeTaken();
    ASSERT_TRUE(PumpUntil([&] { return !judge.Busy(); }));
    judge.Start(Only(1));
    EXPECT_FALSE(judge.Missing("C:\\Gone"));
    // Only judged entries are missing; asking never touches the file system.
    asked.clear();
    EXPECT_FALSE(judge.Missing("C:\\Never judged"));
    EXPECT_TRUE(asked.empty());
}

class EntryJudgeRegistryTest : public RegistryTestBase {};

// A version that defines "BCB" as its own variable reads "$(BCB)" as that
// variable, not as its folder: the judge does not take it for one.
TEST_F(EntryJudgeRegistryTest, AVariableOfTheOtherProductsNameIsNotTheFolder)
{
    Plant("Software\\Borland\\Delphi\\7.0\\Environment Variables", "BCB", rdString, Sz("D:\\CBuilder6"));
    TEntryJudge judge([](const std::string&) { return false; },
                      [](const TIdeVersion&) -> std::optional<std::string> { return "C:\\Root"; });
    std::vector<std::string> entries = {"$(BCB)\\Gone", "$(DELPHI)\\Gone"};
    for (const auto& [ticked, missing] : {std::pair{Only(3), std::vector<bool>{false, true}},
                                          std::pair{Only(2), std::vector<bool>{true, true}}}) {
        judge.Start(ticked);
        for (const std::string& entry : entries)
            judge.Judge(entry);
        judge.JudgeTaken();
        ASSERT_TRUE(PumpUntil([&] { return !judge.Busy(); }));
        for (std::size_t i = 0; i < entries.size(); ++i)
            EXPECT_EQ(judge.Missing(entries[i]), missing[i]) << entries[i] << " in " << VersionCaptions(ticked);
    }
}

// Thousands of missing entries reach the main thread in a few batches, not
// one hand-over and one redraw each.
TEST(EntryJudgeTest, MissingEntriesArriveInBatches)
{
    TEntryJudge judge([](const std::string&) { return false; },
                      [](const TIdeVersion&) -> std::optional<std::string> { return std::nullopt; });
    std::vector<std::vector<std::string>> batches;
    judge.OnJudged = [&](const std::vector<std::string>& missing) { batches.push_back(missing); };
    judge.Start(Only(1));
    std::vector<std::string> entries;
    for (int i = 0; i < 2000; ++i)
        entries.push_back("C:\\Gone" + std::to_string(i));
    for (const std::string& entry : entries)
        judge.Judge(entry);
    judge.JudgeTaken();
    ASSERT_TRUE(PumpUntil([&] { return !judge.Busy(); }));
    std::vector<std::string> told;
    for (const auto& batch : batches)
        told.insert(told.end(), batch.begin(), batch.end());
    EXPECT_EQ(told, entries);
    EXPECT_LT(batches.size(), 50u);
    EXPECT_TRUE(batches.back().empty());
}

// A folder that takes long to answer (a share that is down) does not hold
// back the marks of the entries judged before it.
TEST(EntryJudgeTest, MarksJudgedBeforeASlowFolderArriveWhileItIsAsked)
{
    std::atomic<bool> firstArrived{false};
    std::atomic<bool> arrivedWhileAsked{false};
    TEntryJudge judge(
        [&](const std::string& path) {
            if (path == "\\\\slow\\share") {
                const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
                while (!firstArrived && std::chrono::steady_clock::now() < deadline)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                arrivedWhileAsked = firstArrived.load();
            }
            return false;
        },
        [](const TIdeVersion&) -> std::optional<std::string> { return std::nullopt; });
    judge.OnJudged = [&](const std::vector<std::string>& missing) {
        if (std::find(missing.begin(), missing.end(), "C:\\Gone") != missing.end())
            firstArrived = true;
    };
    judge.Start(Only(1));
    judge.Judge("C:\\Gone");
    judge.Judge("\\\\slow\\share");
    judge.JudgeTaken();
    ASSERT_TRUE(PumpUntil([&] { return !judge.Busy(); }));
    EXPECT_TRUE(arrivedWhileAsked);
}

// The file system is asked on a worker: a folder on an unreachable share
// keeps the worker waiting, never the main thread. A new list cuts off the
// judging of the old one, and nothing of it arrives afterwards.
TEST(EntryJudgeTest, ASlowFolderNeverHoldsUpTheMainThread)
{
    std::atomic<bool> release{false};
    std::atomic<int> asked{0};
    TEntryJudge judge(
        [&](const std::string& path) {
            ++asked;
            if (path == "\\\\slow\\share")
                while (!release)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return false;
        },
        [](const TIdeVersion&) -> std::optional<std::string> { return std::nullopt; });
    std::vector<std::string> told;
    judge.OnJudged = [&](const std::vector<std::string>& missing) { Tell(told, missing); };
    judge.Start(Only(1));
    judge.Judge("\\\\slow\\share");
    judge.Judge("C:\\Gone");
    judge.JudgeTaken();
    EXPECT_TRUE(judge.Busy());
    EXPECT_FALSE(judge.Missing("\\\\slow\\share"));
    // A new list while the old one's judging hangs.
    judge.Start(Only(1));
    EXPECT_FALSE(judge.Busy());
    judge.Judge("C:\\Other");
    judge.JudgeTaken();
    ASSERT_TRUE(PumpUntil([&] { return !judge.Busy(); }));
    EXPECT_TRUE(judge.Missing("C:\\Other"));
    release = true;
    // The cut-off thread ends without reaching the judge.
    ASSERT_TRUE(PumpUntil([] { return TThread::InstanceCount() == 0; }));
    EXPECT_FALSE(judge.Missing("C:\\Gone"));
    EXPECT_EQ(told, (std::vector<std::string>{"C:\\Other", ""}));
}

}  // namespace
