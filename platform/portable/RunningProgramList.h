#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

// The headless backend's running programs, as tests say they are.
namespace RunningProgramList {

// The full paths of programs that run.
std::vector<std::string>& Paths();
// The file names of processes whose paths cannot be read.
std::vector<std::string>& UnreadNames();
// Called before each look at the processes, so that a test can start a
// program between two looks.
std::function<void()>& BeforeEachLook();
// While set, each look fails with this as the system's reason, as when the
// list of processes cannot be taken.
std::optional<std::string>& ListingFailure();

}  // namespace RunningProgramList
