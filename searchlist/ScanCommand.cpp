#include "searchlist/ScanCommand.h"

#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "searchlist/BoxText.h"
#include "ide/Installations.h"
#include "ide/RootMacro.h"

#include <algorithm>

namespace {

// Windows drops trailing blanks from a path, so an entry of blanks alone
// would walk the current folder, as an empty one would.
bool IsBlank(const std::string& folder) { return folder.find_first_not_of(' ') == std::string::npos; }

// The folder that Windows opens for an entry: it drops trailing blanks and
// dots from the last name ("C:\Both " and "C:\Both." open "C:\Both"), but
// "." and ".." stay what they are.
std::u16string FolderOf(const TRegistryText& entry)
{
    std::u16string folder = entry.Exact();
    const std::size_t name = folder.find_last_of(u"\\/") + 1;
    std::size_t end = folder.find_last_not_of(u' ') + 1;
    const std::u16string last = folder.substr(name, end - name);
    if (last != u"." && last != u"..")
        end = folder.find_last_not_of(u" .") + 1;
    return folder.substr(0, std::max(end, name));
}

bool FolderLess(const std::u16string& a, const std::u16string& b) { return CompareText(a, b) < 0; }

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
    // Every file the masks take, whatever its archive bit (backups and
    // copies clear it), and no folder: a folder named "x.dcu" is no unit.
    Scanner.Attributes = {};
    Scanner.ExcludedAttributes = {faDirectory, faVolumeID};
    Scanner.ExamineFile = ExamineFoundFile;
    Scanner.OnFileExamined = [alive = std::weak_ptr<TScanCommand*>(Alive)](
                                 const std::string&, const std::string& APath, std::uint32_t AExamined) {
        if (const auto command = alive.lock())
            (*command)->ScannerFileFound(APath, AExamined);
    };
    // The scanner is still busy while its end-of-scan event runs, so the next
    // folder starts from a step queued behind it.
    Scanner.OnProcessDone = [alive = std::weak_ptr<TScanCommand*>(Alive)](std::uint32_t, std::uint32_t) {
        if (const auto command = alive.lock())
            (*command)->ScanEnded();
        RunLater([alive] {
            if (const auto command = alive.lock())
                (*command)->StartNextFolder();
        });
    };
    Scanner.OnFolderSkipped = [alive = std::weak_ptr<TScanCommand*>(Alive)](const std::string& APath,
                                                                            TSkipReason AReason) {
        const auto command = alive.lock();
        if (!command || (*command)->Discarding)
            return;
        // A folder looked into for the IDE's entries is no folder to scan.
        if (const std::optional<TJob>& job = (*command)->Current; job && job->Examine) {
            if (AReason == srMissing)
                (*command)->CurrentMissing.insert(APath);
        } else if (AReason == srMissing && job && APath != job->Folders.front())
            // A sub-folder removed while the walk went on: no folder to scan.
            (*command)->Vanished.push_back(APath);
        else
            (*command)->LeftOut[AReason].push_back(APath);
    };
    Scanner.OnScanFailed = [alive = std::weak_ptr<TScanCommand*>(Alive)](const std::string& AMessage) {
        if (const auto command = alive.lock(); command && !(*command)->Discarding)
            (*command)->Failures.push_back((*command)->Scanner.Directory + ": " + AMessage);
    };
}

void TScanCommand::Run(bool addIdeEntries, const TIdeSelection& ticked)
{
    if (Scanner.IsScanning()) {
        Scanner.StopScan();
        Discarding = true;
    }
    Unsplittable.clear();
    Vanished.clear();
    LeftOut = {};
    TEntryVersions::TRoots roots;
    for (std::size_t v = 0; v < IdeVersions.size(); ++v)
        roots[v] = TEntryVersions::TRoot{RootFolderOf(InstalledRootDir(IdeVersions[v])), RootSpellingOf(IdeVersions[v])};
    Versions.Start(std::move(roots));
    Failures.clear();
    LastFolder.reset();
    Found = 0;
    IgnoredFolders.clear();
    for (int i = 0; i < Ignore.Count(); ++i)
        IgnoredFolders.push_back(FolderOf(WithCommonRoot(Ignore.Stored(i))));
    std::sort(IgnoredFolders.begin(), IgnoredFolders.end(), FolderLess);

    SearchList.Clear();
    for (int i = 0; i < Fixed.Count(); ++i) {
        Versions.AddFixed(Fixed.Stored(i));
        AddListed(Fixed.Stored(i));
    }

    Waiting.clear();
    for (int i = 0; i < Folders.Count(); ++i)
        if (!IsBlank(Folders.Get(i)))
            Waiting.push_back({{Folders.Get(i)}});
    StartNextFolder();

    std::vector<std::string> unread;
    if (addIdeEntries) {
        for (std::size_t v = 0; v < IdeVersions.size(); ++v) {
            if (!ticked[v])
                continue;
            std::vector<TRegistryText> entries;
            try {
                entries = ReadSearchPath(IdeVersions[v]);
            } catch (const std::exception& failure) {
                unread.push_back(std::string(IdeVersions[v].Caption) + ": " + ErrorBoxText(failure.what()));
                continue;
            }
            // What the search list and Fixed hold, as this version reads
            // them: an entry under another product's root macro is the
            // version's own folder, unless it defines that name itself.
            const TRootSpelling spelling = RootSpellingOf(IdeVersions[v]);
            TListBox held;
            for (const TListBox* list : {static_cast<const TListBox*>(&SearchList), &Fixed})
                for (int i = 0; i < list->Count(); ++i)
                    held.Add(spelling.Spelled(list->Stored(i)));
            // An empty or blank entry names the current folder to the
            // compiler, whichever it is: never one the user meant.
            for (const TRegistryText& entry : entries) {
                const TRegistryText spelled = spelling.Spelled(entry);
                if (IsBlank(entry.Text()) || IsIgnored(entry))
                    continue;
                Versions.AddTaken(entry, v);
                if (held.IndexOf(spelled) >= 0)
                    continue;
                AddListed(entry);
                held.Add(spelled);
            }
        }
        if (std::vector<std::string> folders = Versions.FoldersToExamine(); !folders.empty())
            Waiting.push_back({std::move(folders), true});
        StartNextFolder();
    }

    // Each ignored folder that the search list holds, under any spelling
    // that opens it (either product's root macro too), is told once and left out.
    const auto listed = [this](const std::u16string& folder) {
        for (int at = 0; at < SearchList.Count(); ++at)
            if (CompareText(FolderOf(WithCommonRoot(SearchList.Stored(at))), folder) == 0)
                return at;
        return -1;
    };
    const int ignored = Ignore.Count();
    for (int i = 0; i < ignored; ++i) {
        const std::u16string folder = FolderOf(WithCommonRoot(Ignore.Stored(i)));
        if (listed(folder) < 0)
            continue;
        // A box of blanks alone would say nothing at all.
        const std::string& entry = Ignore.Get(i);
        ShowIgnoreBox(IsBlank(entry) ? "\"" + entry + "\" (an empty entry)" : entry);
        // Folders found while the box was open may have moved it.
        for (int at; (at = listed(folder)) >= 0;)
            SearchList.Delete(at);
    }

    if (!unread.empty())
        ShowProblems("The search path of these IDE versions could not be read, so their entries are not in the "
                     "search list:" +
                     ListedLines(unread));
}

void TScanCommand::ScannerFileFound(const std::string& APath, TFoundFileKind AExamined)
{
    if (Discarding)
        return;
    Versions.AddFoundFile(APath, AExamined);
    if ((Current && Current->Examine) || LastFolder == APath)
        return;
    LastFolder = APath;
    if (SearchList.IndexOf(APath) >= 0 || IsIgnored(TRegistryText::FromString(APath)))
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

void TScanCommand::ScanEnded()
{
    if (!Discarding && Current && Current->Examine)
        for (const std::string& folder : Current->Folders)
            Versions.AddExamined(folder, CurrentMissing.count(folder) == 0);
    Discarding = false;
    Current.reset();
}

void TScanCommand::AddListed(const TRegistryText& entry)
{
    if (OnListedEntry)
        OnListedEntry(entry);
    SearchList.Add(entry);
}

bool TScanCommand::IsIgnored(const TRegistryText& entry) const
{
    return std::binary_search(IgnoredFolders.begin(), IgnoredFolders.end(), FolderOf(WithCommonRoot(entry)), FolderLess);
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
    Current = Waiting.front();
    Waiting.pop_front();
    CurrentMissing.clear();
    // A failure names the first folder.
    Scanner.Directory = Current->Folders.front();
    Scanner.Directories = Current->Examine ? Current->Folders : std::vector<std::string>{};
    Scanner.Recursive = !Current->Examine;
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
    const auto add = [&text](const char* heading, const std::vector<std::string>& folders) {
        if (!folders.empty())
            text += (text.empty() ? "" : "\n\n") + (heading + ListedLines(folders));
    };
    add("These folders to scan do not exist or are not folders, so nothing was found there:", LeftOut[srMissing]);
    add("These folders were removed while the scan went on, so nothing in them is in the search list:", Vanished);
    add("These folders could not be listed (no permission, or a drive or share that did not answer), so nothing in "
        "them is in the search list:",
        LeftOut[srUnlistable]);
    add("These folders were not added to the search list, as \";\" separates its entries:", Unsplittable);
    add("These folders were not scanned, as their names cannot be written in the system's code page:",
        LeftOut[srUnnameable]);
    add("These folders were not added to the search list, as the names of their units cannot be written in the "
        "system's code page:",
        LeftOut[srUnnameableFiles]);
    add("These folders were not scanned, as their paths are too long for the system's file calls:",
        LeftOut[srTooLong]);
    add("The scan failed, so the search list lacks what it had still to find; scan again before setting the path:",
        Failures);
    // The box lets main-thread calls run; a new run collects afresh. The
    // failures stay until then: they keep the list from being written.
    Unsplittable.clear();
    Vanished.clear();
    LeftOut = {};
    if (!text.empty())
        ShowProblems(text);
}
