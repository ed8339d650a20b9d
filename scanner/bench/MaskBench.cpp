// Matches the file names of a real source tree against "*.pas;*.dcu", with
// the mask list and with glibc's fnmatch (FNM_CASEFOLD) as the reference, and
// prints how many times faster the mask list is per name. Also times the mask
// with many "*" groups that once made the matcher hang.
//
// Usage: mask_bench [TREE] [benchmark flags]; TREE defaults to the Free Pascal
// sources of Debian's fpc-source package.
#include "scanner/FScanner.h"

#include <benchmark/benchmark.h>
#include <fnmatch.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Names;

std::vector<std::string> FileNamesUnder(const std::filesystem::path& root)
{
    std::vector<std::string> names;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(root, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
        names.push_back(it->path().filename().string());
    return names;
}

int CountWithMaskList()
{
    static TMaskList list = [] {
        TMaskList masks;
        ParseMaskList(masks, "*.pas;*.dcu");
        return masks;
    }();
    int hits = 0;
    for (const std::string& name : Names)
        hits += MatchAny(list, name);
    return hits;
}

int CountWithFnmatch()
{
    int hits = 0;
    for (const std::string& name : Names)
        hits += fnmatch("*.pas", name.c_str(), FNM_CASEFOLD) == 0 || fnmatch("*.dcu", name.c_str(), FNM_CASEFOLD) == 0;
    return hits;
}

void BM_MaskList(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(CountWithMaskList());
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(Names.size()));
}

void BM_Fnmatch(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(CountWithFnmatch());
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(Names.size()));
}

void BM_ManyStarGroups(benchmark::State& state)
{
    std::string maskText;
    for (int i = 0; i < 20; ++i)
        maskText += "*a";
    const TMask mask(maskText + "b");
    const std::string name(60, 'a');
    for (auto _ : state)
        benchmark::DoNotOptimize(mask.MatchName(name));
}

BENCHMARK(BM_MaskList)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Fnmatch)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ManyStarGroups)->Unit(benchmark::kNanosecond);

// Keeps each benchmark's mean time in nanoseconds for the summary.
class CollectingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            Nanoseconds[run.benchmark_name()] =
                run.GetAdjustedRealTime() * benchmark::GetTimeUnitMultiplier(benchmark::kNanosecond) /
                benchmark::GetTimeUnitMultiplier(run.time_unit);
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> Nanoseconds;
};

}  // namespace

int main(int argc, char** argv)
{
    std::string tree = "/usr/share/fpcsrc";
    if (argc > 1 && argv[1][0] != '-') {
        tree = argv[1];
        --argc;
        ++argv;
    }
    Names = FileNamesUnder(tree);
    if (Names.empty()) {
        std::fprintf(stderr, "no files under %s\n", tree.c_str());
        return 1;
    }
    if (CountWithMaskList() != CountWithFnmatch()) {
        std::fprintf(stderr, "the mask list and fnmatch disagree on the names under %s\n", tree.c_str());
        return 1;
    }
    std::printf("%zu names under %s, %d of them fit *.pas;*.dcu\n", Names.size(), tree.c_str(), CountWithMaskList());

    benchmark::Initialize(&argc, argv);
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const auto& ns = reporter.Nanoseconds;
    if (ns.count("BM_MaskList") && ns.count("BM_Fnmatch"))
        std::printf("\nper name: mask list %.1f ns, fnmatch %.1f ns: the mask list is %.2f times as fast\n",
                    ns.at("BM_MaskList") / Names.size(), ns.at("BM_Fnmatch") / Names.size(),
                    ns.at("BM_Fnmatch") / ns.at("BM_MaskList"));
    if (ns.count("BM_ManyStarGroups"))
        std::printf("20 '*a' and 'b' against 60 'a': %.2f microseconds\n", ns.at("BM_ManyStarGroups") / 1000);
    return 0;
}
