#include "ide/RunningIde.h"

#include "ide/IdeKeys.h"
#include "ide/Installations.h"
#include "platform/RunningPrograms.h"

std::optional<TRunningIde> RunningIdeAt(std::size_t version)
{
    std::optional<TRunningIde> seen;
    for (std::size_t v = 0; v < IdeVersions.size(); ++v) {
        if (UserKeyPath(IdeVersions[v]) != UserKeyPath(IdeVersions[version]))
            continue;
        const std::optional<std::string> app = InstalledApp(IdeVersions[v]);
        if (!app || app->empty())
            continue;
        switch (ProgramState(*app)) {
        case TProgramState::Running: return TRunningIde{v, *app, false};
        // One whose path was read tells more.
        case TProgramState::PathUnread:
            if (!seen)
                seen = TRunningIde{v, *app, true};
            break;
        case TProgramState::NotRunning: break;
        }
    }
    return seen;
}

std::string RunningText(std::size_t written, const TRunningIde& running, bool nameProgram)
{
    const TIdeVersion& ide = IdeVersions[running.Version];
    std::string text = std::string(ide.Caption) + (running.PathUnread ? " may be running" : " is running");
    if (nameProgram || running.PathUnread)
        text += " (" + running.Program + ")";
    if (running.PathUnread)
        text += ": a program of that name runs whose path could not be read";
    text += ".";
    if (running.Version != written)
        text += std::string(" It keeps its settings in the key ") + IdeVersions[written].Caption + " is written to ('" +
                UserKeyPath(ide).Text() + "').";
    return text + " It reads its search path when it starts and may write its own back when it closes.";
}
