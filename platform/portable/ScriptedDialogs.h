#pragma once

#include <functional>
#include <string>
#include <vector>

// The headless backend's message boxes: each is recorded, and a test may
// act while it is "open" (run main-thread calls, for one).
namespace ScriptedDialogs {

enum TBoxKind { bkMessage, bkInformation, bkError, bkPrompt, bkBrowse };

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
std::vector<std::string>& BrowseAnswers();

}  // namespace ScriptedDialogs
