#include "mainwindow/Form1.h"

#include "platform/Application.h"
#include "platform/Dialogs.h"

TForm1::TForm1() : TForm("TForm1", WindowCaption, 687, 371)
{
    Fixed.Add("$(DELPHI)\\BIN");
    Fixed.Add("$(DELPHI)\\IMPORTS");
    Fixed.Add("$(DELPHI)\\LIB");

    Scanner.Files = "*.pas;*.dcu";
    Scanner.ScanStrategy = ssSpecifiedDir;
    Scanner.Priority = tpNormal;
    Scanner.OnFileFound = [this](const std::string& AName, const std::string& APath, std::int32_t AAttr,
                                 std::int32_t ASize, double ADateTime) {
        ScannerFileFound(AName, APath, AAttr, ASize, ADateTime);
    };

    Button1.OnClick = [this] { DoScan(); };
    Button6.OnClick = [this] { SetPath(); };
    Button7.OnClick = [this] { CloseApp(); };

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
    Settings.Load(Fixed, Ignore, Folders);
    DoScan();
}

void TForm1::FormDestroy()
{
    // A scan still running stops; its reports no longer reach the lists.
    ScanCommand.DropWaitingFolders();
    Scanner.StopScan();
    Settings.Save(Fixed, Ignore, Folders);
    Settings.Close();
}

void TForm1::DoScan() { ScanCommand.Run(AddToFixed.Checked(), {D4.Checked(), D5.Checked(), D6.Checked()}); }

void TForm1::ScannerFileFound(const std::string&, const std::string& APath, std::int32_t, std::int32_t, double)
{
    ScanCommand.FolderFound(APath);
}

void TForm1::SetPath()
{
    WriteSearchPaths({D4.Checked(), D5.Checked(), D6.Checked()}, LibList);
    ShowInformation("You need to restart Delphi for these changes to take effect.");
}

void TForm1::CloseApp() { Close(); }
