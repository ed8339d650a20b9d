#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/portable/ScriptedDialogs.h"

namespace ScriptedDialogs {

std::vector<TShownBox>& Shown()
{
    static std::vector<TShownBox> shown;
    return shown;
}

namespace {

std::function<void(const TShownBox&)>& Action()
{
    static std::function<void(const TShownBox&)> action;
    return action;
}

void Show(TBoxKind kind, const std::string& title, const std::string& text)
{
    Shown().push_back({kind, title, text});
    if (Action())
        Action()(Shown().back());
}

}  // namespace

void WhileOpen(std::function<void(const TShownBox&)> action) { Action() = std::move(action); }

}  // namespace ScriptedDialogs

void ShowMessage(const std::string& text) { ScriptedDialogs::Show(ScriptedDialogs::bkMessage, Application().Title, text); }

void ShowInformation(const std::string& text) { ScriptedDialogs::Show(ScriptedDialogs::bkInformation, "Information", text); }

void ShowError(const std::string& text) { ScriptedDialogs::Show(ScriptedDialogs::bkError, Application().Title, text); }
