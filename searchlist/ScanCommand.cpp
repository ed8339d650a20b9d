#include "searchlist/ScanCommand.h"

#include "platform/Dialogs.h"

TScanCommand::TScanCommand(TListBox& searchList, const TListBox& fixed, const TListBox& folders,
                           const TListBox& ignore, TBaseScanner& scanner)
    : ShowIgnoreBox(ShowMessage),
      SearchList(searchList),
      Fixed(fixed),
      Folders(folders),
      Ignore(ignore),
      Scanner(scanner),
      Self(std::make_shared<TScanCommand*>(this))
{
    // The scanner is still busy while its end-of-scan event runs, so the next
    // folder starts from a step queued behind it.
    Scanner.OnProcessDone = [self = std::weak_ptr<TScanCommand*>(Self)](std::uint32_t, std::uint32_t) {
        RunLater([self] {
            if (const auto command = self.lock())
                (*command)->StartNextFolder();
        });
    };
}

void TScanCommand::Run(bool addIdeEntries, const TIdeSelection& ticked)
{
    SearchList.Clear();
    for (int i = 0; i < Fixed.Count(); ++i)
        SearchList.Add(Fixed.Get(i));

    Waiting.clear();
    for (int i = 0; i < Folders.Count(); ++i)
        Waiting.push_back(Folders.Get(i));
    StartNextFolder();

    if (addIdeEntries) {
        for (std::size_t v = 0; v < IdeVersions.size(); ++v) {
            if (!ticked[v])
                continue;
            for (const std::string& entry : ReadSearchPath(IdeVersions[v]))
                if (SearchList.IndexOf(entry) < 0 && Fixed.IndexOf(entry) < 0 && Ignore.IndexOf(entry) < 0)
                    SearchList.Add(entry);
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
}

void TScanCommand::FolderFound(const std::string& path)
{
    if (SearchList.IndexOf(path) >= 0 || Ignore.IndexOf(path) >= 0)
        return;
    SearchList.Add(path);
}

void TScanCommand::StartNextFolder()
{
    if (Scanner.IsScanning() || Waiting.empty())
        return;
    Scanner.Directory = Waiting.front();
    Waiting.pop_front();
    Scanner.StartScan();
}
