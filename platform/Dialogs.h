#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Modal message boxes with one "OK" button, centred on the screen, while the
// program's other windows wait. Main-thread calls run while one is open.

// No icon, titled with the application's title.
void ShowMessage(const std::string& text);
// The information icon, titled "Information".
void ShowInformation(const std::string& text);
// The error icon, titled with the application's title.
void ShowError(const std::string& text);

// The warning icon, titled with the application's title, "Yes" and "No",
// "No" the default. True on Yes.
bool AskYesNo(const std::string& text);

// A modal text prompt centred on the screen: the title, a prompt line, an
// edit field that starts with `text` and takes at most 255 characters, "OK"
// (the default button) and "Cancel" (also Esc). True on OK, with the text as
// edited; false on Cancel, with the text unchanged. On OK, a text holding
// characters that the ANSI code page cannot represent is refused with an
// error box, and the prompt stays open.
bool InputQuery(const std::string& title, const std::string& prompt, std::string& text);

// The system's folder chooser, owned by the main window (the program's other
// windows wait), starting at the desktop, with the text above the tree and
// only file-system folders to confirm. The chosen folder's full path, or ""
// when the user cancels.
std::string BrowseForFolder(const std::string& text);

// A modal chooser centred on the screen, owned by the main window (the
// program's other windows wait): the lines to choose from above a read-only
// list showing Details of the selected line, the Action button (enabled only
// with a line selected) and "Cancel" (also Esc). With no lines, Empty is
// shown in their place and only "Close" is offered.
struct TListChoice {
    std::string Title;
    std::vector<std::string> Lines;
    std::function<std::vector<std::string>(int line)> Details;
    std::string Action;
    std::string Empty;
};
// The chosen line, or -1 when the user cancels or closes.
int ChooseFromList(const TListChoice& choice);

// The system's Save As dialog, owned by the main window: the title, the file
// types to choose from ("Project options (*.dof)" with "*.dof", ...) and
// whether an existing file is confirmed first. The chosen file's full path,
// its type's extension added when the name has none, and the type's place
// in the list; none when the user cancels.
struct TFileType {
    std::string Name;
    std::string Extension;  // without the dot
};
struct TSavedFile {
    std::string Path;
    std::size_t Type;
};
std::optional<TSavedFile> SaveFileAs(const std::string& title, const std::vector<TFileType>& types);
