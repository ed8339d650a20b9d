#include "mainwindow/Form1.h"

#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Exception.h"
#include "platform/FileFind.h"

TForm1::TForm1() : TForm(WindowClass, WindowCaption, 687, 371)
{
    Fixed.Add("$(DELPHI)\\BIN");
    Fixed.Add("$(DELPHI)\\IMPORTS");
    Fixed.Add("$(DELPHI)\\LIB");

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
    // A search list still being built would be written in part.
    ScanCommand.OnBusyChanged = [this](bool busy) { Button6.SetEnabled(!busy); };
    // The session's end ends the process without closing the window.
    OnEndSession = [this] { SaveLists(); };

    SetTabOrder({&LeftColumn, &IgnoreGroup, &IgnoreStrip, &Button2, &Button3, &Button8, &Button4, &IgnoreList,
                 &FixedGroup, &FixedList, &FixedStrip, &Button12, &Button13, &Button14, &FoldersGroup, &FoldersStrip,
                 &Button15, &Button16, &Button17, &FoldersList, &RightPane, &PreviewGroup, &LibListControl,
                 &PreviewStrip, &Button1, &Button6, &Button7, &D4, &D5, &D6, &OptionsGroup, &AddToFixed});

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
    for (const std::string& message : Settings.Load(Fixed, Ignore, Folders))
        unreadable += (unreadable.empty() ? "" : "\n") + message;
    if (!unreadable.empty())
        ShowError(ErrorBoxText(unreadable));
    DoScan();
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

void TForm1::DoScan() { ScanCommand.Run(AddToFixed.Checked(), {D4.Checked(), D5.Checked(), D6.Checked()}); }

void TForm1::SetPath()
{
    // The button is disabled meanwhile, but a click may already be on its way.
    if (ScanCommand.Busy())
        throw Exception("The search list is still being built; set the path once the scan has ended");
    WriteSearchPaths({D4.Checked(), D5.Checked(), D6.Checked()}, LibList);
    ShowInformation("You need to restart Delphi for these changes to take effect.");
}

void TForm1::CloseApp() { Close(); }

void TForm1::TypedAdd(TListBox& list, const char* title)
{
    std::string text;
    // Exactly as typed: blanks stay, and no test for folders or duplicates.
    if (InputQuery(title, "", text) && !text.empty())
        list.Add(text);
    DoScan();
}

void TForm1::BrowseAdd(TListBox& list, const char* text)
{
    const std::string folder = BrowseForFolder(text);
    if (DirectoryExists(folder))
        list.Add(folder);
}

void TForm1::DeleteSelected(TListBox& list)
{
    const int selected = list.ItemIndex();
    if (selected >= 0)
        list.Delete(selected);
}

void TForm1::AddFixed() { TypedAdd(Fixed, "New Fixed Item"); }

void TForm1::FixedFolder() { BrowseAdd(Fixed, "Select Fixed Folder to Add"); }

void TForm1::DelFixed() { DeleteSelected(Fixed); }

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
    for (int i = 0; i < LibList.Count(); ++i)
        if (LibList.Selected(i) && Ignore.IndexOf(LibList.Get(i)) < 0)
            Ignore.Add(LibList.Get(i));
}

void TForm1::IgnoreFolder() { BrowseAdd(Ignore, "Select Folder to Ignore"); }

void TForm1::DelIgnore()
{
    DeleteSelected(Ignore);
    DoScan();
}
