#include "platform/RunningPrograms.h"

#include "platform/AsciiCase.h"
#include "platform/Exception.h"
#include "platform/portable/RunningProgramList.h"

#include <algorithm>

namespace RunningProgramList {

std::vector<std::string>& Paths()
{
    static std::vector<std::string> paths;
    return paths;
}

std::vector<std::string>& UnreadNames()
{
    static std::vector<std::string> names;
    return names;
}

std::function<void()>& BeforeEachLook()
{
    static std::function<void()> look;
    return look;
}

std::optional<std::string>& ListingFailure()
{
    static std::optional<std::string> failure;
    return failure;
}

}  // namespace RunningProgramList

// The command is taken as the plain path it is in the tests.
TProgramState ProgramState(const std::string& command)
{
    if (RunningProgramList::BeforeEachLook())
        RunningProgramList::BeforeEachLook()();
    if (const std::optional<std::string>& failure = RunningProgramList::ListingFailure())
        throw Exception(std::string(ProgramsNotListed) + ": " + *failure);
    const auto same = [](const std::string& text) {
        return [&text](const std::string& other) { return CompareText(other, text) == 0; };
    };
    if (std::any_of(RunningProgramList::Paths().begin(), RunningProgramList::Paths().end(), same(command)))
        return TProgramState::Running;
    const std::string name = command.substr(command.find_last_of("\\/") + 1);
    const auto& unread = RunningProgramList::UnreadNames();
    return std::any_of(unread.begin(), unread.end(), same(name)) ? TProgramState::PathUnread
                                                                  : TProgramState::NotRunning;
}
