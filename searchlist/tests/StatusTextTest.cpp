/*
 * Checks the texts that report a scan and a written search path, and how often the progress text
 * may change. The first test compares finished strings from a table. The second drives
 * TScanProgress with a clock that the test moves by hand and a callback that records each text
 * shown, so no real time passes and every interval is exact.
 */
#include "searchlist/StatusText.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

TEST(StatusTextTest, TextsCountInTheRightNumberAndLeaveOutWhatIsNone)
{
    struct TRow {
        std::string Text;
        std::string Expected;
    };
    const TRow rows[] = {
        {ScanningText("C:\\src\\units", 0), "Scanning C:\\src\\units (0 folders found)"},
        {ScanningText("C:\\src", 1), "Scanning C:\\src (1 folder found)"},
        {ScanningText("C:\\src", 12), "Scanning C:\\src (12 folders found)"},
        {RestText(0, 0, 0ms), "0 entries; scan took 0 ms"},
        {RestText(1, 0, 999ms), "1 entry; scan took 999 ms"},
        {RestText(42, 3, 1250ms), "42 entries, 3 not found; scan took 1.2 s"},
        {RestText(2, 1, 61s), "2 entries, 1 not found; scan took 61.0 s"},
        {WrittenText({"Delphi 5"}, {}), "Search path written to Delphi 5"},
        {WrittenText({"Delphi 4", "Delphi 6"}, {}), "Search path written to Delphi 4 and Delphi 6"},
        {WrittenText({"Delphi 4", "Delphi 5", "Delphi 6"}, {}),
         "Search path written to Delphi 4, Delphi 5 and Delphi 6"},
        {WrittenText({"Delphi 5", "Delphi 6"}, {"Delphi 4"}), "Search path written to Delphi 5 and Delphi 6; not to Delphi 4"},
        {WrittenText({}, {"Delphi 4", "Delphi 7"}), "Search path not written to Delphi 4 and Delphi 7"},
    };
    for (const TRow& row : rows)
        EXPECT_EQ(row.Text, row.Expected);
}

TEST(StatusTextTest, ProgressShowsTheFirstFolderAtOnceThenAtMostEveryInterval)
{
    std::chrono::steady_clock::time_point now{};
    std::vector<std::string> shown;
    TScanProgress progress([&](const std::string& text) { shown.push_back(text); }, [&] { return now; });
    // The clock moves between construction and Start, so an Elapsed counted from construction
    // would give 5499 ms below instead of 499.
    now += 5s;
    progress.Start();
    struct TStep {
        std::chrono::milliseconds After;  // since the step before
        const char* Folder;
    };
    // Counted from Start, the steps fall at 0, 40, 99, 100, 199 and 499 ms. "d" comes exactly 100
    // ms after "a" and is shown; "e" comes 99 ms after "d" and is not. The wait therefore runs
    // from the last text shown, not from the last call.
    const TStep steps[] = {{0ms, "a"}, {40ms, "b"}, {59ms, "c"}, {1ms, "d"}, {99ms, "e"}, {300ms, "f"}};
    for (int i = 0; const TStep& step : steps) {
        now += step.After;
        progress.Walking(step.Folder, i++);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{ScanningText("a", 0), ScanningText("d", 3), ScanningText("f", 5)}));
    EXPECT_EQ(progress.Elapsed(), 499ms);
    // A new run shows its first folder at once again.
    progress.Start();
    progress.Walking("g", 0);
    EXPECT_EQ(shown.back(), ScanningText("g", 0));
    EXPECT_EQ(progress.Elapsed(), 0ms);
    // Held, it shows nothing more until the next run.
    progress.Hold();
    now += 1s;
    progress.Walking("h", 1);
    EXPECT_EQ(shown.back(), ScanningText("g", 0));
    progress.Start();
    progress.Walking("i", 0);
    EXPECT_EQ(shown.back(), ScanningText("i", 0));
}

}  // namespace
