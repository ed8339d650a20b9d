#include "mainwindow/Form1.h"

#include "mainwindow/ListTransfer.h"
#include "platform/Application.h"
#include "platform/Clipboard.h"
#include "platform/Dialogs.h"
#include "platform/Exception.h"
#include "platform/FileFind.h"
#include "searchlist/BoxText.h"
#include "searchlist/CompilerFiles.h"
#include "searchlist/SetPath.h"
#include "searchlist/RestoreCommand.h"
#include "ide/RunningIdeQuestion.h"
#include "ide/SharedProfileKey.h"

#include <algorithm>
#include <iterator>

namespace {

const char* const StaleText = "The lists have changed since the last scan: press Scan to bring the preview up to date";
// Set Path and Export write what the lists give, never an older preview.
const char* const StaleRefusal = "The lists have changed since the last scan, so the search list is out of date; "
                                 "press Scan, check the preview, then";

}  // namespace

namespace {

// Names each product written: "You need to restart Delphi for these changes to take effect."
std::string RestartNotice(const TIdeSelection& written)
{
    std::vector<std::string> products;
    for (std::size_t v = 0; v < IdeVersions.size(); ++v)
        if (written[v] && std::find(products.begin(), products.end(), IdeName(IdeVersions[v])) == products.end())
            products.push_back(IdeName(IdeVersions[v]));
    std::string named;
    for (std::size_t i = 0; i < products.size(); ++i)
        named += (i == 0 ? "" : i + 1 == products.size() ? " and " : ", ") + products[i];
    return "You need to restart " + named + " for these changes to take effect.";
}

}  // namespace

// The status bar adds its height below the designed layout.
TForm1::TForm1()
    : TForm(WindowClass, IdeProfile().Empty() ? WindowCaption : std::string(WindowCaption) + " - profile " + IdeProfile().Text(),
            792, 371 + TStatusBar::DesignHeight)
{
    for (const char* entry : TSettingsStore::BuiltInFixed)
        Fixed.Add(entry);

    Button12.OnClick = [this] { AddFixed(); };
    Button13.OnClick = [this] { FixedFolder(); };
    Button14.OnClick = [this] { DelFixed(); };
    Button15.OnClick = [this] { AddFolder(); };
    Button16.OnClick = [this] { FolderFolder(); };
    Button17.OnClick = [this] { DelFolder(); };
    Button2.OnClick = [this] { AddIgnore(); };
    Button4.OnClick = [this] { AddCurrent(); };
    Button3.OnClick = [this] { IgnoreFolder(); };
    Button8.OnClick = [this] { DelIgnore(); };
    Button1.OnClick = [this] { DoScan(); };
    Button6.OnClick = [this] { SetPath(); };
    Button7.OnClick = [this] { CloseApp(); };
    Button9.OnClick = [this] { Restore(); };
    Button10.OnClick = [this] { Export(); };
    // A search list still being built would be written in part.
    ScanCommand.OnBusyChanged = [this](bool busy) {
        Button6.SetEnabled(!busy && !ScanCommand.Incomplete());
        if (!busy)
            RunEnded();
    };
    // A lossy text names no folder the file calls could look for.
    ScanCommand.OnListedEntry = [this](const TRegistryText& entry) {
        if (!entry.Lossy())
            Judge.Judge(entry.Text());
    };
    LibListControl.IsGreyed = [this](const std::string& entry) { return Judge.Missing(entry); };
    LibListControl.NoteOf = [this](int index) { return Note(index); };
    // Judgements come after the entries, from the judge's worker.
    Judge.OnJudged = [this](const std::vector<std::string>& missing) {
        if (!missing.empty())
            LibListControl.RefreshLooks();
        if (AtRest)
            ShowRest();
    };
    Scanner.OnProcess = [this](std::uint32_t, std::uint32_t, const std::string& folder, std::uint32_t,
                               std::uint32_t) { Progress.Walking(folder, ScanCommand.FoundCount()); };

    FixedList.OnKey = [this](TListKey key) {
        if (key == TListKey::Delete)
            DelFixed();
    };
    FoldersList.OnKey = [this](TListKey key) {
        if (key == TListKey::Delete)
            DelFolder();
    };
    IgnoreList.OnKey = [this](TListKey key) {
        if (key == TListKey::Delete)
            DelIgnore();
    };
    LibListControl.OnKey = [this](TListKey key) {
        if (key == TListKey::SelectAll)
            for (int i = 0; i < LibList.Count(); ++i)
                LibList.SetSelected(i, true);
        else if (key == TListKey::Copy)
            CopySearchList();
    };
    FixedList.AcceptDrops([this](const std::vector<std::string>& paths) { AddFolders(Fixed, paths); });
    FoldersList.AcceptDrops([this](const std::vector<std::string>& paths) { AddFolders(Folders, paths); });
    IgnoreList.AcceptDrops([this](const std::vector<std::string>& paths) { AddFolders(Ignore, paths); });
    // With the IDE's entries taken over, the ticks decide which are in the
    // search list; the option itself decides whether any are.
    // The notes name ticked versions.
    for (TCheckBox* box : VersionBoxes)
        box->OnClick = [this] {
            KeepTicks();
            LibListControl.RefreshLooks();
            if (AddToFixed.Checked())
                MarkStale();
        };
    AddToFixed.OnClick = [this] { MarkStale(); };
    // The session's end ends the process without closing the window.
    OnEndSession = [this] { SaveLists(); };

    SetTabOrder({&LeftColumn, &IgnoreGroup, &IgnoreStrip, &Button2, &Button3, &Button8, &Button4, &IgnoreList,
                 &FixedGroup, &FixedList, &FixedStrip, &Button12, &Button13, &Button14, &FoldersGroup, &FoldersStrip,
                 &Button15, &Button16, &Button17, &FoldersList, &RightPane, &PreviewGroup, &LibListControl,
                 &PreviewStrip, &Button1, &Button6, &Button7, &D4, &D5, &D6, &D7, &CB5, &CB6, &D2005, &D2006, &D2007, &D2009, &D2010, &DXE, &Button9, &Button10, &OptionsGroup, &AddToFixed});

    // A failure here ends creation, and the window still opens.
    try {
        FormCreate();
    } catch (...) {
        Application().HandleException(std::current_exception());
    }
}

TForm1::~TForm1()
{
    try {
        FormDestroy();
    } catch (...) {
        Application().HandleException(std::current_exception());
    }
}

void TForm1::FormCreate()
{
    Settings.Open();
    // Everything that could not be read is told in one box, and the scan
    // still runs over what could.
    std::string unreadable;
    std::vector<std::string> messages = Settings.Load(Fixed, Ignore, Folders);
    if (const std::string ticks = ShowInstalledVersions(); !ticks.empty())
        messages.push_back(ticks);
    for (const std::string& message : messages)
        unreadable += (unreadable.empty() ? "" : "\n") + message;
    if (!unreadable.empty())
        ShowError(ErrorBoxText(unreadable));
    DoScan();
}

std::string TForm1::ShowInstalledVersions()
{
    const TKeptTicks kept = ReadKeptTicks([this] { return Settings.LoadTicks(); });
    KeptTicks = kept.Versions.value_or(TIdeSelection{});
    const TIdeSelection installed = InstalledVersions();
    const TIdeSelection ticks = TicksOf(kept.Versions, installed);
    for (std::size_t v = 0; v < IdeVersions.size(); ++v) {
        TCheckBox& box = *VersionBoxes[v];
        box.SetEnabled(installed[v]);
        box.SetChecked(ticks[v]);
        box.SetHint(installed[v] ? "" : std::string(IdeVersions[v].Caption) + " is not installed for this user");
    }
    return kept.Unreadable;
}

void TForm1::KeepTicks()
{
    TIdeSelection ticks = Ticked();
    for (std::size_t v = 0; v < IdeVersions.size(); ++v)
        if (!VersionBoxes[v]->Enabled())
            ticks[v] = KeptTicks[v];
    KeptTicks = ticks;
    Settings.SaveTicks(VersionNames(ticks));
}

void TForm1::FormDestroy()
{
    // A scan still running stops; its reports no longer reach the lists.
    ScanCommand.DropWaitingFolders();
    Scanner.StopScan();
    SaveLists();
    Settings.Close();
}

void TForm1::SaveLists() { Settings.Save(Fixed, Ignore, Folders); }

void TForm1::Edited(const TListBox& list)
{
    Settings.Save(&list == &Fixed ? TSettingsStore::TList::Fixed
                  : &list == &Ignore ? TSettingsStore::TList::Ignore
                                     : TSettingsStore::TList::Folders,
                  list);
}

void TForm1::EditedWithoutScan(const TListBox& list)
{
    Edited(list);
    MarkStale();
}

void TForm1::MarkStale()
{
    Stale = true;
    StatusBar.SetText(StaleText);
}

void TForm1::SetStatus(const std::string& text)
{
    StatusBar.SetText(Stale ? text + "; " + StaleText : text);
}

TIdeSelection TForm1::Ticked() const
{
    TIdeSelection ticked{};
    for (std::size_t i = 0; i < ticked.size(); ++i)
        ticked[i] = VersionBoxes[i]->Checked();
    return ticked;
}

void TForm1::DoScan()
{
    const TIdeSelection ticked = Ticked();
    Stale = false;
    AtRest = false;
    Progress.Start();
    Judge.Start(ticked);
    ScanCommand.Run(AddToFixed.Checked(), ticked);
    Judge.JudgeTaken();
    if (!ScanCommand.Busy())
        RunEnded();
}

void TForm1::RunEnded()
{
    ScanTime = Progress.Elapsed();
    // A folder's later files and the looks into the IDE's entries may have changed where entries go.
    LibListControl.RefreshLooks();
    ShowRest();
}

std::string TForm1::Note(int index) const
{
    return PreviewNote(ScanCommand.EntryVersions().Of(LibList.Stored(index)), Ticked());
}

void TForm1::ShowRest()
{
    int notFound = 0;
    for (int i = 0; i < LibList.Count(); ++i)
        notFound += Judge.Missing(LibList.Get(i)) ? 1 : 0;
    SetStatus(RestText(LibList.Count(), notFound, ScanTime));
    AtRest = true;
}

void TForm1::ShowWritten(const TIdeSelection& written, const TIdeSelection& failed)
{
    std::vector<std::string> writtenCaptions;
    std::vector<std::string> failedCaptions;
    for (std::size_t v = 0; v < IdeVersions.size(); ++v) {
        if (written[v])
            writtenCaptions.emplace_back(IdeVersions[v].Caption);
        if (failed[v])
            failedCaptions.emplace_back(IdeVersions[v].Caption);
    }
    // A scan still running would show its folders over it at once.
    Progress.Hold();
    AtRest = false;
    SetStatus(WrittenText(writtenCaptions, failedCaptions));
}

void TForm1::CopySearchList()
{
    // The part built so far would pass for the whole list.
    if (ScanCommand.Busy())
        throw Exception("The search list is still being built; copy it once the scan has ended");
    SetClipboardText(CopiedText(LibList));
}

void TForm1::SetPath()
{
    // The button is disabled meanwhile, but a click may already be on its way.
    if (ScanCommand.Busy())
        throw Exception("The search list is still being built; set the path once the scan has ended");
    if (ScanCommand.Incomplete())
        throw Exception("The search list is incomplete, as its scan failed; scan again before setting the path");
    if (Stale)
        throw Exception(std::string(StaleRefusal) + " set the path; no search path was written");
    TRunningIdeQuestion question;
    if (!question.MayWrite(Ticked()) || !MayWriteOverOtherIdesEntries()) {
        SetStatus("No search path was written");
        return;
    }
    const TWriteOutcome outcome =
        WriteSearchPaths(Ticked(), LibList, ScanCommand.EntryVersions(),
                         [&](std::size_t version) { question.CheckBeforeWrite(version); });
    TIdeSelection failed{};
    for (const auto& failure : outcome.Failed)
        failed[failure.first] = true;
    ShowWritten(outcome.Written, failed);
    if (!outcome.Failed.empty())
        ShowError(ErrorBoxText(WriteFailureText(outcome)));
    if (std::find(outcome.Written.begin(), outcome.Written.end(), true) != outcome.Written.end())
        ShowInformation(RestartNotice(outcome.Written));
}

// In a profile's key that another IDE shares, the write would make that
// IDE's entries the version's own: the user says whether to.
bool TForm1::MayWriteOverOtherIdesEntries() const
{
    const TIdeSelection ticked = Ticked();
    for (std::size_t v = 0; v < IdeVersions.size(); ++v)
        if (const std::optional<std::string> shared = ticked[v] ? SharedProfileKeyText(v) : std::nullopt)
            if (!AskYesNo(*shared + ". Write anyway?"))
                return false;
    return true;
}

// It neither reads nor changes the search list, so a running scan may go on.
void TForm1::Restore()
{
    if (const std::optional<std::size_t> version = RestoreSearchPath()) {
        TIdeSelection written{};
        written[*version] = true;
        ShowWritten(written, {});
        ShowInformation(RestartNotice(written));
    }
}

void TForm1::Export()
{
    // As Set Path: the part of a list built so far would pass for the whole.
    if (ScanCommand.Busy())
        throw Exception("The search list is still being built; export it once the scan has ended");
    if (ScanCommand.Incomplete())
        throw Exception("The search list is incomplete, as its scan failed; scan again before exporting it");
    if (Stale)
        throw Exception(std::string(StaleRefusal) + " export it; nothing was written");
    const std::optional<TSavedFile> file =
        SaveFileAs("Export Search Path", {{"Project options (*.dof)", "dof"}, {"Compiler configuration (*.cfg)", "cfg"}});
    if (!file)
        return;
    // The file's own extension decides; the type chosen, when it has another.
    const std::string extension = UpperCase(file->Path.substr(file->Path.find_last_of('.') + 1));
    const bool options = extension == "DOF" || (extension != "CFG" && file->Type == 0);
    if (options) {
        const std::vector<std::string> tooLong = ExportOptions(file->Path, LibList);
        SetStatus(ExportedText(file->Path, nullptr));
        WarnOfLongFolders(tooLong);
        return;
    }
    // A root macro names one installation folder.
    const TIdeSelection ticked = Ticked();
    if (std::count(ticked.begin(), ticked.end(), true) != 1)
        throw Exception("A compiler configuration is for one IDE version: tick exactly one, whose folder "
                        "its root macro names; nothing was written");
    const auto version = static_cast<std::size_t>(std::find(ticked.begin(), ticked.end(), true) - ticked.begin());
    const std::vector<std::string> tooLong =
        ExportConfiguration(file->Path, ScanCommand.EntryVersions().ListFor(LibList, version), version);
    SetStatus(ExportedText(file->Path, IdeVersions[version].Caption));
    WarnOfLongFolders(tooLong);
}

void TForm1::WarnOfLongFolders(const std::vector<std::string>& folders)
{
    if (!folders.empty())
        ShowMessage("These folders are longer than the " + std::to_string(MaxCompilerFolderLength) +
                    " characters that the compilers up to Delphi 7 read, and the file system gives them no short "
                    "name; they were written as they are:" +
                    ListedLines(folders));
}

void TForm1::CloseApp() { Close(); }

void TForm1::TypedAdd(TListBox& list, const char* title)
{
    std::string text;
    // Exactly as typed: blanks stay, and no test for folders or duplicates.
    if (InputQuery(title, "", text) && !text.empty()) {
        list.Add(text);
        Edited(list);
    }
    DoScan();
}

void TForm1::BrowseAdd(TListBox& list, const char* text)
{
    AddFolders(list, {BrowseForFolder(text)});
}

void TForm1::AddFolders(TListBox& list, const std::vector<std::string>& paths)
{
    const TDroppedFolders folders = DroppedFolders(paths, DirectoryExists);
    for (const std::string& folder : folders.Accepted)
        list.Add(folder);
    if (!folders.Accepted.empty())
        EditedWithoutScan(list);
    if (!folders.Unsplittable.empty())
        ShowError(ErrorBoxText(UnsplittableText(folders.Unsplittable)));
}

bool TForm1::DeleteSelected(TListBox& list)
{
    const int selected = list.ItemIndex();
    if (selected < 0)
        return false;
    list.Delete(selected);
    Edited(list);
    return true;
}

void TForm1::AddFixed() { TypedAdd(Fixed, "New Fixed Item"); }

void TForm1::FixedFolder() { BrowseAdd(Fixed, "Select Fixed Folder to Add"); }

void TForm1::DelFixed()
{
    if (DeleteSelected(Fixed))
        EditedWithoutScan(Fixed);
}

void TForm1::AddFolder() { TypedAdd(Folders, "New Folder To Scan"); }

void TForm1::FolderFolder() { BrowseAdd(Folders, "Select Folder to Scan"); }

void TForm1::DelFolder()
{
    DeleteSelected(Folders);
    DoScan();
}

void TForm1::AddIgnore() { TypedAdd(Ignore, "New Folder To Ignore"); }

void TForm1::AddCurrent()
{
    // In the search list's order; never twice, nor what Ignore holds in any case.
    bool added = false;
    for (int i = 0; i < LibList.Count(); ++i) {
        if (LibList.Selected(i) && Ignore.IndexOf(LibList.Stored(i)) < 0) {
            Ignore.Add(LibList.Stored(i));
            added = true;
        }
    }
    if (added)
        EditedWithoutScan(Ignore);
}

void TForm1::IgnoreFolder() { BrowseAdd(Ignore, "Select Folder to Ignore"); }

void TForm1::DelIgnore()
{
    DeleteSelected(Ignore);
    DoScan();
}
