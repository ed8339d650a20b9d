#include "ide/RunningIde.h"

#include "ide/IdeKeys.h"
#include "ide/Installations.h"
#include "platform/Application.h"
#include "platform/Exception.h"
#include "platform/RunningPrograms.h"

namespace {

const std::string ReadsItsPath = "reads its search path when it starts and may write its own back when it closes.";

}  // namespace

std::vector<TRunningIde> RunningIdesAt(std::size_t version)
{
    std::vector<TRunningIde> seen;
    for (std::size_t v = 0; v < IdeVersions.size(); ++v) {
        if (UserKeyPath(IdeVersions[v]) != UserKeyPath(IdeVersions[version]))
            continue;
        const std::optional<std::string> app = InstalledApp(IdeVersions[v]);
        if (!app || app->empty())
            continue;
        TProgramState state;
        try {
            state = ProgramState(*app);
        } catch (const Exception& failure) {
            throw Exception(UnlistedText(version, failure.Message()));
        }
        if (state != TProgramState::NotRunning)
            seen.push_back(TRunningIde{v, *app, state == TProgramState::PathUnread});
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
    return text + " It " + ReadsItsPath;
}

std::string UnlistedText(std::size_t written, const std::string& failure)
{
    return std::string("Whether ") + IdeVersions[written].Caption + " is running cannot be told. " +
           ErrorBoxText(failure) + " The IDE " + ReadsItsPath;
}
