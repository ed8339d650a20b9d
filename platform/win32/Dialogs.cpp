/*
 * Puts up the program's modal Win32 dialogs: message boxes, a one-line text prompt, a pick from a
 * list, a folder browser and a save-file dialog. The prompt and the list have no resource script;
 * their layout is built in memory as a dialog template and run by DialogBoxIndirectParamA, which
 * returns only once the dialog has ended. Caller and dialog procedure share a small struct on the
 * caller's stack, whose address is passed at WM_INITDIALOG and kept in the dialog's DWLP_USER
 * slot. Strings are ANSI at the interface, and templates and typed text are converted to and from
 * UTF-16.
 */
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/win32/UniqueHandle.h"
#include "platform/win32/Window.h"

#include <shlobj.h>
#include <windows.h>

#include <commdlg.h>

#include <exception>
#include <string>
#include <vector>

namespace {

// Without an owner the box is centred on the screen; task-modal, it disables
// the program's other windows while it is open. Its own message loop runs the
// main-thread calls.
void Show(const std::string& text, const std::string& title, UINT icon)
{
    MessageBoxA(nullptr, text.c_str(), title.c_str(), MB_OK | MB_TASKMODAL | MB_SETFOREGROUND | icon);
}

}  // namespace

void ShowMessage(const std::string& text) { Show(text, Application().Title, 0); }

void ShowInformation(const std::string& text) { Show(text, "Information", MB_ICONINFORMATION); }

void ShowError(const std::string& text) { Show(text, Application().Title, MB_ICONERROR); }

// "No" is the default button, so pressing Enter without looking declines. Only IDYES counts as
// consent; a box that could not be shown returns 0 and reads as no.
bool AskYesNo(const std::string& text)
{
    return MessageBoxA(nullptr, text.c_str(), Application().Title.c_str(),
                       MB_YESNO | MB_DEFBUTTON2 | MB_ICONWARNING | MB_TASKMODAL | MB_SETFOREGROUND) == IDYES;
}

namespace {

// Null while there is no main form, in which case the dialog simply opens without an owner.
HWND MainWindow() { return Application().MainForm != nullptr ? WindowOf(*Application().MainForm) : nullptr; }

// A dialog template in memory: the header, then each item, DWORD-aligned,
// with their texts in UTF-16 as the system reads them.
class TDialogTemplate {
public:
    TDialogTemplate(const std::string& title, short width, short height)
    {
        Words.reserve(512);  // room for a small dialog's items
        Add<DWORD>(DS_MODALFRAME | DS_CENTER | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU);
        Add<DWORD>(0);
        // The item count is kept as an index, not a pointer, because Words may reallocate as items
        // are added. It starts at 0 and Item raises it.
        CountAt = Words.size();
        Add<WORD>(0);
        for (short value : {short(0), short(0), width, height})
            Add<short>(value);
        Add<WORD>(0);  // no menu
        Add<WORD>(0);  // the standard dialog class
        Text(title);
        // Point size and typeface belong here only because DS_SETFONT is set; drop the flag and
        // the system would read these words as the start of the first item.
        Add<WORD>(8);
        Text("MS Shell Dlg");
    }

    void Item(WORD windowClass, WORD id, DWORD style, short x, short y, short width, short height,
              const std::string& text)
    {
        // Each item must start on a DWORD boundary, that is at an even word index. With the title
        // "Cut" the header takes 11 + 4 + 1 + 13 = 29 words, so one zero word is added and the
        // first item starts at 30.
        if (Words.size() % 2 != 0)
            Words.push_back(0);
        Add<DWORD>(WS_CHILD | WS_VISIBLE | style);
        Add<DWORD>(0);
        for (short value : {x, y, width, height})
            Add<short>(value);
        Add<WORD>(id);
        // 0xFFFF announces that the window class follows as a predefined number instead of a name.
        Add<WORD>(0xFFFF);
        Add<WORD>(windowClass);
        Text(text);
        // No creation data follows the item.
        Add<WORD>(0);
        ++Words[CountAt];
    }

    // The pointer goes into Words, so it holds only until the next Item call and while this object
    // lives.
    const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(Words.data()); }

private:
    template <class T>
    void Add(T value)
    {
        // Splits the value into words in memory order, low word first for a DWORD. T must be a
        // whole number of words in size, since an odd byte would be cut off.
        const auto* words = reinterpret_cast<const WORD*>(&value);
        Words.insert(Words.end(), words, words + sizeof(T) / sizeof(WORD));
    }
    void Text(const std::string& text)
    {
        // A length of -1 makes the conversion include the terminating NUL, which the template
        // needs after each text: "OK" gives 3 words, an empty text gives 1.
        const int length = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
        std::vector<wchar_t> wide(static_cast<std::size_t>(length));
        MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, wide.data(), length);
        Words.insert(Words.end(), wide.begin(), wide.end());
    }

    std::vector<WORD> Words;
    std::size_t CountAt = 0;
};

constexpr WORD ButtonClass = 0x0080;
constexpr WORD EditClass = 0x0081;
constexpr WORD StaticClass = 0x0082;
constexpr WORD PromptId = 100;
constexpr WORD EditId = 101;

// Carries the initial text into the prompt and the entered text out of it; the dialog writes to it
// only when OK is accepted.
struct TQuery {
    std::string Text;
};

INT_PTR CALLBACK QueryProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        const auto* query = reinterpret_cast<const TQuery*>(lParam);
        // 255 characters plus the NUL fill the 256-element buffer that reads the field on OK;
        // change both together.
        SendDlgItemMessageA(dialog, EditId, EM_LIMITTEXT, 255, 0);
        SetDlgItemTextA(dialog, EditId, query->Text.c_str());
        return TRUE;
    }
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        if (LOWORD(wParam) == IDOK) {
            // The field holds UTF-16; read as ANSI, a character the code page
            // lacks would come back as "?", a wildcard to the file calls.
            wchar_t wide[256] = {};
            GetDlgItemTextW(dialog, EditId, wide, 256);
            BOOL lost = FALSE;
            // This first call only measures and detects loss. WC_NO_BEST_FIT_CHARS matters because
            // otherwise a character could be replaced by a similar one without setting the lost
            // flag.
            const int size = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, -1, nullptr, 0, nullptr, &lost);
            if (lost || size <= 0) {
                ShowError("The text holds characters that the system's code page cannot represent; they would be "
                          "saved as \"?\". Type it without them.");
                // Returning without EndDialog keeps the prompt open with the typed text intact, so
                // it can be corrected.
                SetFocus(GetDlgItem(dialog, EditId));
                return TRUE;
            }
            std::string text(static_cast<std::size_t>(size), '\0');
            WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, -1, text.data(), size, nullptr, nullptr);
            // The size counted the NUL, which must not stay in the string: "abc" gives size 4 and
            // is cut to 3.
            text.resize(static_cast<std::size_t>(size) - 1);
            reinterpret_cast<TQuery*>(GetWindowLongPtrA(dialog, DWLP_USER))->Text = text;
        }
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

constexpr WORD ListBoxClass = 0x0083;
constexpr WORD ChoiceListId = 110;
constexpr WORD DetailsListId = 111;
constexpr WORD EmptyTextId = 0xFFFF;  // a static, as a message box's text is

// Refers to the caller's choice without copying it. Chosen stays -1 unless a line is confirmed.
struct TChoiceState {
    const TListChoice& Choice;
    int Chosen;
};

void ShowDetails(HWND dialog, const TListChoice& choice, int line)
{
    SendDlgItemMessageA(dialog, DetailsListId, LB_RESETCONTENT, 0, 0);
    for (const std::string& entry : choice.Details(line))
        SendDlgItemMessageA(dialog, DetailsListId, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
}

INT_PTR ChoiceCommand(HWND dialog, TChoiceState& state, WORD id, WORD notification)
{
    // LB_GETCURSEL gives LB_ERR, which is -1, while nothing is selected; hence the checks for line
    // >= 0.
    const auto line = static_cast<int>(SendDlgItemMessageA(dialog, ChoiceListId, LB_GETCURSEL, 0, 0));
    if (id == ChoiceListId && notification == LBN_SELCHANGE) {
        ShowDetails(dialog, state.Choice, line);
        EnableWindow(GetDlgItem(dialog, IDOK), line >= 0);
    } else if (id == IDOK && line >= 0) {  // Enter comes as IDOK also while the button is disabled
        state.Chosen = line;
        EndDialog(dialog, IDOK);
    } else if (id == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
    } else {
        return FALSE;
    }
    return TRUE;
}

INT_PTR CALLBACK ChoiceProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Nothing may leave a dialog procedure; a failure is shown as any other.
    try {
        if (message == WM_INITDIALOG) {
            SetWindowLongPtrA(dialog, DWLP_USER, lParam);
            for (const std::string& line : reinterpret_cast<const TChoiceState*>(lParam)->Choice.Lines)
                SendDlgItemMessageA(dialog, ChoiceListId, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
            return TRUE;
        }
        // Messages such as WM_SETFONT arrive before WM_INITDIALOG, when the slot is still zero, so
        // the pointer is tested before use.
        auto* state = reinterpret_cast<TChoiceState*>(GetWindowLongPtrA(dialog, DWLP_USER));
        if (message == WM_COMMAND && state != nullptr)
            return ChoiceCommand(dialog, *state, LOWORD(wParam), HIWORD(wParam));
    } catch (...) {
        Application().HandleException(std::current_exception());
    }
    return FALSE;
}

}  // namespace

int ChooseFromList(const TListChoice& choice)
{
    const bool empty = choice.Lines.empty();
    // Sizes are in dialog units, with a margin of 7 all round. The lower edge follows from the
    // buttons: 199 + 16 + 7 = 222 with lists, 37 + 16 + 7 = 60 without.
    TDialogTemplate dialog(choice.Title, 260, empty ? 60 : 222);
    if (empty) {
        dialog.Item(StaticClass, EmptyTextId, SS_LEFT, 7, 7, 246, 24, choice.Empty);
        // With nothing to choose, the sole button is the default and carries IDCANCEL, so Enter,
        // Escape and a click all leave the result at -1.
        dialog.Item(ButtonClass, IDCANCEL, BS_DEFPUSHBUTTON | WS_TABSTOP, 203, 37, 50, 16, "Close");
    } else {
        // LBS_SORT must stay out: the list box index is used directly as the index into Lines, for
        // the details and for the returned choice.
        const DWORD list = WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOINTEGRALHEIGHT;
        dialog.Item(ListBoxClass, ChoiceListId, list | LBS_NOTIFY, 7, 7, 246, 84, "");
        // Read-only: its entries can be looked through but not selected.
        dialog.Item(ListBoxClass, DetailsListId, list | LBS_NOSEL, 7, 97, 246, 96, "");
        // Starts disabled, as no line is selected at first; ChoiceCommand enables it once one is.
        dialog.Item(ButtonClass, IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_DISABLED, 149, 199, 50, 16, choice.Action);
        dialog.Item(ButtonClass, IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 203, 199, 50, 16, "Cancel");
    }
    TChoiceState state{choice, -1};
    DialogBoxIndirectParamA(GetModuleHandleA(nullptr), dialog.Get(), MainWindow(), ChoiceProc,
                            reinterpret_cast<LPARAM>(&state));
    // The dialog's own result is not needed: cancelling, or a dialog that could not be created,
    // leaves Chosen at -1.
    return state.Chosen;
}

bool InputQuery(const std::string& title, const std::string& prompt, std::string& text)
{
    TDialogTemplate dialog(title, 200, 66);
    dialog.Item(StaticClass, PromptId, SS_LEFT, 7, 7, 186, 10, prompt);
    dialog.Item(EditClass, EditId, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 7, 19, 186, 14, "");
    dialog.Item(ButtonClass, IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 89, 42, 50, 16, "OK");
    dialog.Item(ButtonClass, IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 143, 42, 50, 16, "Cancel");
    // Works on a copy, so the caller's text changes only on OK; cancelling or a failed dialog
    // returns false and leaves it as it was.
    TQuery query{text};
    const INT_PTR result = DialogBoxIndirectParamA(GetModuleHandleA(nullptr), dialog.Get(), MainWindow(), QueryProc,
                                                   reinterpret_cast<LPARAM>(&query));
    if (result != IDOK)
        return false;
    text = query.Text;
    return true;
}

std::string BrowseForFolder(const std::string& text)
{
    char displayName[MAX_PATH] = {};
    BROWSEINFOA browse{};
    browse.hwndOwner = MainWindow();
    // The shell fills this buffer with the folder's display name only, and needs room for MAX_PATH
    // characters; the full path is taken from the item list below.
    browse.pszDisplayName = displayName;
    browse.lpszTitle = text.c_str();
    browse.ulFlags = BIF_RETURNONLYFSDIRS;
    // The shell allocates the item list with the COM task allocator.
    const TUniqueCoTaskMem<ITEMIDLIST> chosen(SHBrowseForFolderA(&browse));
    // Cancelling gives a null list. The empty string thus stands both for that and for an item
    // without a file system path.
    if (!chosen)
        return "";
    char path[MAX_PATH] = {};
    return SHGetPathFromIDListA(chosen.get(), path) != FALSE ? path : "";
}

std::optional<TSavedFile> SaveFileAs(const std::string& title, const std::vector<TFileType>& types)
{
    // "Name\0*.ext\0" for each type, and one more NUL at the end.
    std::string filter;
    // The NULs are added as characters, since a "\0" literal would append nothing. A type named
    // "Text" with extension "txt" adds "Text\0*.txt\0".
    for (const TFileType& type : types)
        filter += type.Name + '\0' + "*." + type.Extension + '\0';
    filter += '\0';
    char path[MAX_PATH] = {};
    OPENFILENAMEA save{};
    save.lStructSize = sizeof save;
    save.hwndOwner = MainWindow();
    save.lpstrFilter = filter.c_str();
    save.nFilterIndex = 1;
    save.lpstrFile = path;
    save.nMaxFile = MAX_PATH;
    save.lpstrTitle = title.c_str();
    // No default extension: the dialog would add the first type's also when
    // another type is chosen. A name typed without one gets the chosen
    // type's below.
    save.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    // Cancelling and a failure, such as a path too long for the buffer, both end here without a
    // result.
    if (!GetSaveFileNameA(&save))
        return std::nullopt;
    // The dialog counts filters from 1 and the result from 0, so the second type comes back as 2
    // and becomes 1. An index outside the list falls back to 0.
    const std::size_t type = save.nFilterIndex >= 1 && save.nFilterIndex <= types.size() ? save.nFilterIndex - 1 : 0;
    std::string chosen = path;
    // The dot is looked for only after the last separator, so one in a folder name does not count:
    // in "C:\data.v2\report" the name starts at 11, has no dot and gets the extension. Without a
    // separator, npos + 1 wraps to 0 and the whole string is searched.
    const std::size_t name = chosen.find_last_of("\\/") + 1;
    if (!types.empty() && chosen.find('.', name) == std::string::npos)
        chosen += "." + types[type].Extension;
    return TSavedFile{chosen, type};
}
