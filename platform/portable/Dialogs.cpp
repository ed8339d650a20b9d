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

std::vector<TPromptAnswer>& PromptAnswers()
{
    static std::vector<TPromptAnswer> answers;
    return answers;
}

std::vector<bool>& YesNoAnswers()
{
    static std::vector<bool> answers;
    return answers;
}

std::vector<std::string>& BrowseAnswers()
{
    static std::vector<std::string> answers;
    return answers;
}

std::vector<TSaveAnswer>& SaveAnswers()
{
    static std::vector<TSaveAnswer> answers;
    return answers;
}

std::vector<TShownChooser>& Choosers()
{
    static std::vector<TShownChooser> shown;
    return shown;
}

std::vector<int>& ChooserAnswers()
{
    static std::vector<int> answers;
    return answers;
}

}  // namespace ScriptedDialogs

void ShowMessage(const std::string& text) { ScriptedDialogs::Show(ScriptedDialogs::bkMessage, Application().Title, text); }

void ShowInformation(const std::string& text) { ScriptedDialogs::Show(ScriptedDialogs::bkInformation, "Information", text); }

void ShowError(const std::string& text) { ScriptedDialogs::Show(ScriptedDialogs::bkError, Application().Title, text); }

bool AskYesNo(const std::string& text)
{
    ScriptedDialogs::Show(ScriptedDialogs::bkQuestion, Application().Title, text);
    auto& answers = ScriptedDialogs::YesNoAnswers();
    if (answers.empty())
        return false;
    const bool yes = answers.front();
    answers.erase(answers.begin());
    return yes;
}

bool InputQuery(const std::string& title, const std::string& prompt, std::string& text)
{
    using namespace ScriptedDialogs;
    Show(bkPrompt, title, prompt);
    if (PromptAnswers().empty())
        return false;
    const TPromptAnswer answer = PromptAnswers().front();
    PromptAnswers().erase(PromptAnswers().begin());
    if (answer.Ok)
        text = answer.Text.substr(0, 255);  // the edit field takes no more
    return answer.Ok;
}

std::string BrowseForFolder(const std::string& text)
{
    using namespace ScriptedDialogs;
    Show(bkBrowse, "", text);
    if (BrowseAnswers().empty())
        return "";
    const std::string answer = BrowseAnswers().front();
    BrowseAnswers().erase(BrowseAnswers().begin());
    return answer;
}

int ChooseFromList(const TListChoice& choice)
{
    using namespace ScriptedDialogs;
    TShownChooser shown{choice.Lines, choice.Lines.empty() ? choice.Empty : "", {}, {}};
    shown.Buttons = choice.Lines.empty() ? std::vector<std::string>{"Close"}
                                         : std::vector<std::string>{choice.Action, "Cancel"};
    int answer = -1;
    if (!ChooserAnswers().empty()) {
        answer = ChooserAnswers().front();
        ChooserAnswers().erase(ChooserAnswers().begin());
    }
    // The action button is enabled only with a line selected.
    if (answer < 0 || answer >= static_cast<int>(choice.Lines.size()))
        answer = -1;
    else
        shown.Details = choice.Details(answer);
    Choosers().push_back(shown);
    Show(bkChooser, choice.Title, shown.Empty);
    return answer;
}

std::optional<TSavedFile> SaveFileAs(const std::string& title, const std::vector<TFileType>& types)
{
    using namespace ScriptedDialogs;
    std::string filters;
    for (const TFileType& type : types)
        filters += (filters.empty() ? "" : "|") + type.Name;
    Show(bkSave, title, filters);
    if (SaveAnswers().empty())
        return std::nullopt;
    TSaveAnswer answer = SaveAnswers().front();
    SaveAnswers().erase(SaveAnswers().begin());
    if (answer.Path.empty() || answer.Type >= types.size())
        return std::nullopt;
    // As the system's dialog: the type's extension when the name has none.
    const std::size_t name = answer.Path.find_last_of("\\/") + 1;
    if (answer.Path.find('.', name) == std::string::npos)
        answer.Path += "." + types[answer.Type].Extension;
    return TSavedFile{answer.Path, answer.Type};
}
