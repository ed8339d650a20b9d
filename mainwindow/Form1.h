#pragma once

#include "platform/Controls.h"
#include "platform/FileFind.h"
#include "platform/ListBox.h"
#include "scanner/FScanner.h"
#include "searchlist/StatusText.h"
#include "searchlist/EntryJudge.h"
#include "ide/Installations.h"
#include "searchlist/ScanCommand.h"
#include "settings/SettingsStore.h"

#include <string>

// The main window: the three lists the user keeps, the search list built
// from them, the IDE versions to write, and the commands. Creating it loads
// the lists and runs a scan; destroying it saves the lists.
class TForm1 : public TForm {
public:
    static constexpr const char* WindowCaption = "Quillmere Delphi Library Path Expert - (C) 2026 Brenvik";
    static constexpr const char* WindowClass = "TForm1";

    TForm1();
    ~TForm1() override;

    // The commands behind the buttons.
    void DoScan();
    void SetPath();
    void Restore();  // puts a kept search path back
    // Writes the search list into a project's options or a compiler
    // configuration chosen in the Save As dialog.
    void Export();
    void CloseApp();
    void AddFixed();
    void FixedFolder();
    void DelFixed();
    void AddFolder();
    void FolderFolder();  // browses for a folder to scan
    void DelFolder();
    void AddIgnore();
    void AddCurrent();  // adds the selected search-list entries to Ignore
    void IgnoreFolder();
    void DelIgnore();
    // Adds the folders, browsed for or dropped, that exist and can be
    // entries of a search path, and tells of those that cannot.
    void AddFolders(TListBox& list, const std::vector<std::string>& paths);
    // Tells on the status bar which versions the search path was written
    // into, and which it was not.
    void ShowWritten(const TIdeSelection& written, const TIdeSelection& failed);
    // What the status bar says now.
    const std::string& StatusText() const { return StatusBar.Text(); }
    // The search-list entry is drawn grey: it names no existing folder.
    bool Greyed(const std::string& entry) const { return Judge.Missing(entry); }
    // The note after the search-list entry at that position: the ticked
    // versions it goes into, where not every one.
    std::string Note(int index) const;

    // The lists' contents; the list controls below show them.
    TListBox Fixed{smSingle};
    TListBox Folders{smSingle};
    TListBox Ignore{smSingle};
    TListBox LibList{smExtended};

private:
    void FormCreate();
    void FormDestroy();
    // Saves the three lists into the settings store, as closing does.
    void SaveLists();
    // Saves the list after an edit changed it.
    void Edited(const TListBox& list);
    // The same, for an edit after which the search list is not rebuilt: the
    // status bar says the preview is out of date until the next scan.
    void EditedWithoutScan(const TListBox& list);
    // The search list no longer is what the lists and options give: the
    // status bar says so, and nothing writes it until the next scan.
    void MarkStale();
    // Shows the text, with the out-of-date note while the preview is.
    void SetStatus(const std::string& text);
    // The three kinds of list edit: a typed entry (then a scan), a folder
    // picked in the folder chooser, the selected entry deleted (true when
    // there was one).
    void TypedAdd(TListBox& list, const char* title);
    void BrowseAdd(TListBox& list, const char* text);
    bool DeleteSelected(TListBox& list);

    void CopySearchList();
    // Names the folders an export wrote longer than the compilers read.
    void WarnOfLongFolders(const std::vector<std::string>& folders);
    // The run's last folder is done: its time is taken, and the counts shown.
    void RunEnded();
    void ShowRest();
    // The versions ticked, from the check boxes, in the versions' table order.
    TIdeSelection Ticked() const;
    bool MayWriteOverOtherIdesEntries() const;
    // A version's box can be ticked only where it is installed; the ticks
    // are the ones kept, or a first start's. The message naming kept ticks
    // that cannot be read, or "".
    std::string ShowInstalledVersions();
    // A box was clicked: the ticks shown are kept, with the kept ticks of
    // the versions not shown as installed.
    void KeepTicks();

    // The layout, in the order it is made (the tab order is set apart).
    TStatusBar StatusBar{this};
    TPanel LeftColumn{this, alLeft, {0, 0, 281, 0}};
    TSplitter ColumnSplitter{this, alLeft, LeftColumn, 150};
    TPanel RightPane{this, alClient, {}};

    TGroupBox FixedGroup{&LeftColumn, "Fixed Entries (Always Add These)", alTop, {0, 0, 0, 105}};
    TSplitter FixedSplitter{&LeftColumn, alTop, FixedGroup, 60};
    TGroupBox IgnoreGroup{&LeftColumn, "Folders To Ignore", alBottom, {0, 0, 0, 130}};
    TSplitter IgnoreSplitter{&LeftColumn, alBottom, IgnoreGroup, 120};
    TGroupBox FoldersGroup{&LeftColumn, "Folders To Scan", alClient, {}};

    TPanel FixedStrip{&FixedGroup, alRight, {0, 0, 77, 0}};
    TListControl FixedList{&FixedGroup, Fixed, alClient};
    TButton Button12{&FixedStrip, "Add Fixed", {1, 1, 75, 25}};
    TButton Button13{&FixedStrip, "Browse", {1, 30, 75, 25}};
    TButton Button14{&FixedStrip, "Delete", {1, 60, 75, 25}};

    TPanel FoldersStrip{&FoldersGroup, alRight, {0, 0, 77, 0}};
    TListControl FoldersList{&FoldersGroup, Folders, alClient};
    TButton Button15{&FoldersStrip, "Add Folder", {1, 1, 75, 25}};
    TButton Button16{&FoldersStrip, "Browse", {1, 30, 75, 25}};
    TButton Button17{&FoldersStrip, "Delete", {1, 60, 75, 25}};

    TPanel IgnoreStrip{&IgnoreGroup, alRight, {0, 0, 77, 0}};
    TListControl IgnoreList{&IgnoreGroup, Ignore, alClient};
    TButton Button2{&IgnoreStrip, "Add Folder", {1, 1, 75, 25}};
    TButton Button4{&IgnoreStrip, "Add Selected", {1, 29, 75, 25}};
    TButton Button3{&IgnoreStrip, "Browse", {1, 57, 75, 25}};
    TButton Button8{&IgnoreStrip, "Delete", {1, 85, 75, 25}};

    TGroupBox OptionsGroup{&RightPane, "Options", alBottom, {0, 0, 0, 36}};
    TGroupBox PreviewGroup{&RightPane, "Delphi Library Search List Preview", alClient, {}};
    // Two columns as wide as "C++Builder 6": the versions up to 7 and the
    // later ones side by side, each at the height of the column before
    // there were two; the window is wider by the second, so the list keeps
    // its width.
    TPanel PreviewStrip{&PreviewGroup, alRight, {0, 0, 212, 0}};
    TListControl LibListControl{&PreviewGroup, LibList, alClient};
    TButton Button1{&PreviewStrip, "Scan", {6, 4, 95, 25}};
    TButton Button6{&PreviewStrip, "Set Path", {6, 32, 95, 25}};
    TButton Button7{&PreviewStrip, "Close", {6, 62, 95, 25}};
    TButton Button9{&PreviewStrip, "Restore...", {6, 231, 95, 25}};  // below the check boxes
    TButton Button10{&PreviewStrip, "Export...", {6, 261, 95, 25}};

public:
    TCheckBox D4{&PreviewStrip, "Delphi 4", {6, 96, 99, 17}, false};
    TCheckBox D5{&PreviewStrip, "Delphi 5", {6, 115, 99, 17}, true};
    TCheckBox D6{&PreviewStrip, "Delphi 6", {6, 136, 99, 17}, false};
    TCheckBox D7{&PreviewStrip, "Delphi 7", {6, 157, 99, 17}, false};
    // A little apart: another product.
    TCheckBox CB5{&PreviewStrip, "C++Builder 5", {6, 182, 99, 17}, false};
    TCheckBox CB6{&PreviewStrip, "C++Builder 6", {6, 203, 99, 17}, false};
    // The releases that followed, each Delphi's and its C++Builder's.
    TCheckBox D2005{&PreviewStrip, "Delphi 2005", {110, 96, 99, 17}, false};
    TCheckBox D2006{&PreviewStrip, "Delphi 2006", {110, 115, 99, 17}, false};
    TCheckBox D2007{&PreviewStrip, "Delphi 2007", {110, 136, 99, 17}, false};
    // A little apart: another vendor's.
    TCheckBox D2009{&PreviewStrip, "Delphi 2009", {110, 161, 99, 17}, false};
    TCheckBox D2010{&PreviewStrip, "Delphi 2010", {110, 182, 99, 17}, false};
    TCheckBox DXE{&PreviewStrip, "Delphi XE", {110, 203, 99, 17}, false};
    // The box of each version, in the versions' table order.
    TCheckBox& VersionBox(std::size_t version) const { return *VersionBoxes[version]; }
    // Adds the IDE's current entries to the search list, not to Fixed.
    TCheckBox AddToFixed{&OptionsGroup, "Add Current Entries Not In Path To Fixed Entries", {6, 1, 340, 17}, true};

    // Set up and driven by ScanCommand.
    TBaseScanner Scanner{nullptr};

private:
    const std::array<TCheckBox*, IdeVersions.size()> VersionBoxes{&D4,    &D5,    &D6,    &D7,    &CB5,   &CB6,
                                                                  &D2005, &D2006, &D2007, &D2009, &D2010, &DXE};
    TSettingsStore Settings;
    // An edit since the last scan left the search list as it was.
    bool Stale = false;
    // The ticks kept, also of versions not installed here (not in this profile, say).
    TIdeSelection KeptTicks{};
    // The status bar shows the search list's counts, which judgements change.
    bool AtRest = false;
    std::chrono::milliseconds ScanTime{};  // of the last run
    TScanCommand ScanCommand{LibList, Fixed, Folders, Ignore, Scanner};
    TEntryJudge Judge{DirectoryExists, InstalledRootDir};
    TScanProgress Progress{[this](const std::string& text) { SetStatus(text); },
                           std::chrono::steady_clock::now};
};
