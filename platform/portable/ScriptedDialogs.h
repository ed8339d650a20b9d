#pragma once

#include <functional>
#include <string>
#include <vector>

// The headless backend's message boxes: each is recorded, and a test may
// act while it is "open" (run main-thread calls, for one).
namespace ScriptedDialogs {

enum TBoxKind { bkMessage, bkInformation, bkError, bkQuestion, bkPrompt, bkBrowse, bkChooser, bkSave };

struct TShownBox {
    TBoxKind Kind;
    std::string Title;
    std::string Text;
};

std::vector<TShownBox>& Shown();
void WhileOpen(std::function<void(const TShownBox&)> action);

// What the user answers the next prompts (OK with a text, or Cancel) and
// folder choosers (a path, or "" for Cancel), in turn; when none is left,
// Cancel.
struct TPromptAnswer {
    bool Ok;
    std::string Text;
};
std::vector<TPromptAnswer>& PromptAnswers();
// What the user answers the next Yes/No questions (true: Yes), in turn; when
// none is left, No, the default.
std::vector<bool>& YesNoAnswers();
std::vector<std::string>& BrowseAnswers();
// What the user answers the next Save As dialogs: a path and the type's
// place, or a path of "" for Cancel; when none is left, Cancel.
struct TSaveAnswer {
    std::string Path;
    std::size_t Type = 0;
};
std::vector<TSaveAnswer>& SaveAnswers();

// Each list chooser as shown (also recorded in Shown, with its title): its
// lines, or the text in their place when it has none, the buttons offered,
// and the details it showed for the line the user selected.
struct TShownChooser {
    std::vector<std::string> Lines;
    std::string Empty;  // "" when it had lines
    std::vector<std::string> Buttons;
    std::vector<std::string> Details;
};
std::vector<TShownChooser>& Choosers();
// The lines the user selects and confirms in the next choosers, in turn; -1
// (or a line it does not have, or none left) cancels.
std::vector<int>& ChooserAnswers();

}  // namespace ScriptedDialogs
