#include "platform/RunningPrograms.h"

#include "platform/AsciiCase.h"
#include "platform/portable/RunningProgramList.h"

#include <algorithm>

namespace RunningProgramList {

std::vector<std::string>& Paths()
{
    static std::vector<std::string> paths;
    return paths;
}

}  // namespace RunningProgramList

bool ProgramIsRunning(const std::string& path)
{
    const auto& running = RunningProgramList::Paths();
    return std::any_of(running.begin(), running.end(),
                       [&](const std::string& program) { return CompareText(program, path) == 0; });
}
