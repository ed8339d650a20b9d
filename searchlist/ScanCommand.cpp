#include "searchlist/ScanCommand.h"

#include "platform/Application.h"
#include "platform/Dialogs.h"

#include <algorithm>

namespace {

// Windows drops trailing blanks from a path, so an entry of blanks alone
// would walk the current folder, as an empty one would.
bool IsBlank(const std::string& folder) { return folder.find_first_not_of(' ') == std::string::npos; }

std::string Lines(const std::vector<std::string>& entries)
{
    std::string text;
    for (const std::string& entry : entries)
        text += "\n" + entry;
    return text;
}

}  // namespace

TScanCommand::TScanCommand(TListBox& searchList, const TListBox& fixed, const TListBox& folders,
                           const TListBox& ignore, TBaseScanner& scanner)
    : ShowIgnoreBox(ShowMessage),
      ShowProblems(ShowError),
      SearchList(searchList),
      Fixed(fixed),
      Folders(folders),
      Ignore(ignore),
      Scanner(scanner),
      Alive(std::make_shared<TScanCommand*>(this))
{
    Scanner.Files = "*.pas;*.dcu";
    Scanner.ScanStrategy = ssSpecifiedDir;
    Scanner.Priority = tpNormal;
    Scanner.OnFileFound = [alive = std::weak_ptr<TScanCommand*>(Alive)](const std::string& AName,
                                                                        const std::string& APath, std::int32_t AAttr,
                                                                        std::int32_t ASize, double ADateTime) {
        if (const auto command = alive.lock())
            (*command)->ScannerFileFound(AName, APath, AAttr, ASize, ADateTime);
    };
    // The scanner is still busy while its end-of-scan event runs, so the next
    // folder starts from a step queued behind it.
    Scanner.OnProcessDone = [alive = std::weak_ptr<TScanCommand*>(Alive)](std::uint32_t, std::uint32_t) {
        if (const auto command = alive.lock())
            (*command)->Discarding = false;
        RunLater([alive] {
            if (const auto command = alive.lock())
                (*command)->StartNextFolder();
        });
    };
    Scanner.OnFolderSkipped = [alive = std::weak_ptr<TScanCommand*>(Alive)](const std::string& APath) {
        if (const auto command = alive.lock(); command && !(*command)->Discarding)
            (*command)->Skipped.push_back(APath);
    };
}

void TScanCommand::Run(bool addIdeEntries, const TIdeSelection& ticked)
{
    if (Scanner.IsScanning()) {
        Scanner.StopScan();
        Discarding = true;
    }
    Unsplittable.clear();
    Skipped.clear();
    LastFolder.reset();
    Found = 0;

    SearchList.Clear();
    for (int i = 0; i < Fixed.Count(); ++i)
        AddListed(Fixed.Get(i));

    Waiting.clear();
    for (int i = 0; i < Folders.Count(); ++i)
        if (!IsBlank(Folders.Get(i)))
            Waiting.push_back(Folders.Get(i));
    StartNextFolder();

    std::vector<std::string> unread;
    if (addIdeEntries) {
        for (std::size_t v = 0; v < IdeVersions.size(); ++v) {
            if (!ticked[v])
                continue;
            std::vector<std::string> entries;
            try {
                entries = ReadSearchPath(IdeVersions[v]);
            } catch (const std::exception& failure) {
                unread.push_back(std::string(IdeVersions[v].Caption) + ": " + ErrorBoxText(failure.what()));
                continue;
            }
            for (const std::string& entry : entries)
                if (SearchList.IndexOf(entry) < 0 && Fixed.IndexOf(entry) < 0 && Ignore.IndexOf(entry) < 0)
                    AddListed(entry);
        }
    }

    const int ignored = Ignore.Count();
    for (int i = 0; i < ignored; ++i) {
        const std::string entry = Ignore.Get(i);
        if (SearchList.IndexOf(entry) < 0)
            continue;
        ShowIgnoreBox(entry);
        // Folders found while the box was open may have moved it.
        const int at = SearchList.IndexOf(entry);
        if (at >= 0)
            SearchList.Delete(at);
    }

    if (!unread.empty())
        ShowProblems("The search path of these Delphi versions could not be read, so their entries are not in the "
                     "search list:" +
                     Lines(unread));
}

void TScanCommand::ScannerFileFound(const std::string&, const std::string& APath, std::int32_t, std::int32_t, double)
{
    if (Discarding || LastFolder == APath)
        return;
    LastFolder = APath;
    if (SearchList.IndexOf(APath) >= 0 || Ignore.IndexOf(APath) >= 0)
        return;
    if (APath.find(';') != std::string::npos) {
        // Each of its entries that fits is found; the folder is told once.
        if (std::find(Unsplittable.begin(), Unsplittable.end(), APath) == Unsplittable.end())
            Unsplittable.push_back(APath);
        return;
    }
    SearchList.Add(APath);
    ++Found;
}

void TScanCommand::AddListed(const std::string& entry)
{
    if (OnListedEntry)
        OnListedEntry(entry);
    SearchList.Add(entry);
}

void TScanCommand::StartNextFolder()
{
    if (Scanner.IsScanning())
        return;
    if (Waiting.empty()) {
        if (FBusy) {
            SetBusy(false);
            ReportLeftOut();
        }
        return;
    }
    Scanner.Directory = Waiting.front();
    Waiting.pop_front();
    SetBusy(true);
    Scanner.StartScan();
}

void TScanCommand::SetBusy(bool busy)
{
    if (busy == FBusy)
        return;
    FBusy = busy;
    if (OnBusyChanged)
        OnBusyChanged(busy);
}

void TScanCommand::ReportLeftOut()
{
    std::string text;
    if (!Unsplittable.empty())
        text = "These folders were not added to the search list, as \";\" separates its entries:" + Lines(Unsplittable);
    if (!Skipped.empty())
        text += std::string(text.empty() ? "" : "\n\n") +
                "These folders were not scanned, as their names cannot be written in the system's code page:" +
                Lines(Skipped);
    // The box lets main-thread calls run; a new run collects afresh.
    Unsplittable.clear();
    Skipped.clear();
    if (!text.empty())
        ShowProblems(text);
}
