#pragma once

#include <string>
#include <vector>

// The headless backend's running programs: the full paths that tests say
// are running.
namespace RunningProgramList {

std::vector<std::string>& Paths();

}  // namespace RunningProgramList
