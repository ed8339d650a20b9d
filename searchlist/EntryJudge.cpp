#include "searchlist/EntryJudge.h"

#include "platform/AsciiCase.h"
#include "platform/FileFind.h"
#include "platform/Thread.h"
#include "ide/Installations.h"
#include "platform/FullPath.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>

namespace {

// The length of the "$(NAME)" the entry starts with, or 0 when it starts
// with none.
std::size_t LeadingMacroLength(const std::string& entry)
{
    const std::size_t close = entry.find(')');
    return entry.starts_with("$(") && close != std::string::npos ? close + 1 : 0;
}

}  // namespace

// Judges a batch of entries with copies of everything it needs, and hands
// each missing one to the main thread; the stop flag is all it shares.
class TJudgeThread : public TThread {
public:
    TJudgeThread(std::vector<std::string> entries, std::vector<TEntryJudge::TRoot> roots,
                 TEntryJudge::TFolderExists folderExists, std::weak_ptr<TEntryJudge*> judge)
        : Entries(std::move(entries)), Roots(std::move(roots)), FolderExists(std::move(folderExists)),
          Judge(std::move(judge))
    {
    }

protected:
    // Missing entries go to the main thread in batches, each once its first
    // has waited HandOverDelay, or at the end: one hand-over and one redraw
    // for each entry made thousands of them cost the window minutes. A
    // folder that may take the system's time-out to answer is asked only once
    // the batch before it has been handed over, so that it holds back no mark.
    void Execute() override
    {
        std::vector<std::string> batch;
        auto batchStarted = std::chrono::steady_clock::now();
        for (const std::string& entry : Entries) {
            if (Terminated())
                return;
            if (!batch.empty() && MayBeSlow(entry))
                HandOver(batch);
            if (NamesNoFolder(entry)) {
                if (batch.empty())
                    batchStarted = std::chrono::steady_clock::now();
                batch.push_back(entry);
            }
            if (!batch.empty() && std::chrono::steady_clock::now() - batchStarted >= HandOverDelay)
                HandOver(batch);
        }
        if (!batch.empty())
            HandOver(batch);
    }

private:
    static constexpr std::chrono::milliseconds HandOverDelay{50};

    void HandOver(std::vector<std::string>& batch)
    {
        Synchronize([this, &batch] {
            if (const auto judge = Judge.lock())
                (*judge)->Judged(batch);
        });
        batch.clear();
    }

    // On a share, or on a drive of a kind that may not answer at once
    // (network, removable, optical).
    bool MayBeSlow(const std::string& entry)
    {
        const auto separator = [](char c) { return c == '\\' || c == '/'; };
        if (entry.size() >= 2 && separator(entry[0]) && separator(entry[1]))
            return true;
        if (entry.size() < 2 || entry[1] != ':' || !std::isalpha(static_cast<unsigned char>(entry[0])))
            return false;
        auto& slow = SlowDrives[static_cast<std::size_t>(std::toupper(static_cast<unsigned char>(entry[0])) - 'A')];
        if (!slow) {
            const TDriveType type = DriveTypeOf(std::string(1, entry[0]) + ":\\");
            slow = type == DriveRemote || type == DriveRemovable || type == DriveCDROM;
        }
        return *slow;
    }

    bool NamesNoFolder(const std::string& entry) const
    {
        const std::size_t macro = LeadingMacroLength(entry);
        if (macro == 0)
            return entry.find("$(") == std::string::npos && IsAbsolutePath(entry) && !FolderExists(entry);
        const std::string name = entry.substr(2, macro - 3);
        const std::string rest = entry.substr(macro);
        if (rest.find("$(") != std::string::npos)
            return false;
        bool judged = false;
        for (const TEntryJudge::TRoot& root : Roots) {
            if (!root.Spelling.NamesRoot(name))
                continue;
            judged = true;
            if (FolderExists(root.Folder + rest))
                return false;
        }
        return judged;
    }

    std::array<std::optional<bool>, 26> SlowDrives;  // by drive letter, once asked
    const std::vector<std::string> Entries;
    const std::vector<TEntryJudge::TRoot> Roots;
    const TEntryJudge::TFolderExists FolderExists;
    const std::weak_ptr<TEntryJudge*> Judge;  // touched in main-thread steps only
};

bool TEntryJudge::TCaseless::operator()(const std::string& a, const std::string& b) const
{
    return CompareText(a, b) < 0;
}

TEntryJudge::TEntryJudge(TFolderExists folderExists, TRootDir rootDir)
    : FolderExists(std::move(folderExists)), RootDir(std::move(rootDir)), Running(std::make_shared<TEntryJudge*>(this))
{
}

TEntryJudge::~TEntryJudge() { CutOff(); }

void TEntryJudge::CutOff()
{
    // A thread frees itself after its termination step; until then it is alive.
    for (TJudgeThread* thread : Threads) {
        thread->OnTerminate = nullptr;
        thread->Terminate();
    }
    Threads.clear();
    Running = std::make_shared<TEntryJudge*>(this);
}

void TEntryJudge::Start(const TIdeSelection& ticked)
{
    MissingEntries.clear();
    Taken.clear();
    CutOff();
    Roots.clear();
    for (std::size_t v = 0; v < IdeVersions.size(); ++v) {
        if (!ticked[v])
            continue;
        if (const std::optional<std::string> root = RootFolderOf(RootDir(IdeVersions[v])))
            Roots.push_back({*root, RootSpellingOf(IdeVersions[v])});
    }
}

void TEntryJudge::Judge(const std::string& entry) { Taken.push_back(entry); }

void TEntryJudge::JudgeTaken()
{
    if (Taken.empty())
        return;
    auto thread = std::make_unique<TJudgeThread>(std::move(Taken), Roots, FolderExists, Running);
    Taken.clear();
    TJudgeThread* started = thread.get();
    thread->OnTerminate = [this, started](TThread&) {
        std::erase(Threads, started);
        if (OnJudged)
            OnJudged({});
    };
    thread->SetPriority(tpLower);
    Threads.push_back(started);
    TThread::Start(std::move(thread));
}

void TEntryJudge::Judged(const std::vector<std::string>& entries)
{
    MissingEntries.insert(entries.begin(), entries.end());
    if (OnJudged)
        OnJudged(entries);
}
