#include "platform/RunningPrograms.h"

#include "platform/tests/support/TempTree.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>

namespace {

// The test program itself is the running program: named in every way an
// installation record may name it, it is seen; a file of its name in
// another folder, or one of another name beside it, is not.
TEST(RunningProgramsTest, AProgramIsSeenHoweverItsPathIsWrittenAndItsNearMissesAreNot)
{
    char path[MAX_PATH] = {};
    ASSERT_GT(GetModuleFileNameA(nullptr, path, MAX_PATH), 0u);
    const std::string self = path;
    const std::size_t slash = self.find_last_of('\\');
    const std::string folder = self.substr(0, slash);
    const std::string name = self.substr(slash + 1);
    std::string upper = self;
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return static_cast<char>(toupper(c)); });
    std::string slashes = self;
    std::replace(slashes.begin(), slashes.end(), '\\', '/');
    char shortPath[MAX_PATH] = {};
    ASSERT_GT(GetShortPathNameA(self.c_str(), shortPath, MAX_PATH), 0u);
    ASSERT_TRUE(SetEnvironmentVariableA("QUILLMERE_TEST_FOLDER", folder.c_str()));

    const TTempTree tree;
    const std::string elsewhere = tree.Path(name);
    ASSERT_TRUE(CopyFileA(self.c_str(), elsewhere.c_str(), FALSE));
    const std::string otherName = folder + "\\other_" + name;
    ASSERT_TRUE(CopyFileA(self.c_str(), otherName.c_str(), FALSE));

    const struct {
        const char* Name;
        std::string Command;
        TProgramState State;
    } rows[] = {
        {"as the system names it", self, TProgramState::Running},
        {"in other letter case", upper, TProgramState::Running},
        {"quoted", "\"" + self + "\"", TProgramState::Running},
        {"quoted, with an argument", "\"" + self + "\" -np", TProgramState::Running},
        {"with an argument", self + " -np", TProgramState::Running},
        {"with a variable", "%QUILLMERE_TEST_FOLDER%\\" + name, TProgramState::Running},
        {"with /", slashes, TProgramState::Running},
        {"with a doubled \\", folder + "\\\\" + name, TProgramState::Running},
        {"by its short name", shortPath, TProgramState::Running},
        {"with a step back", folder + "\\..\\" + folder.substr(folder.find_last_of('\\') + 1) + "\\" + name,
         TProgramState::Running},
        {"its name in another folder", elsewhere, TProgramState::NotRunning},
        {"another name in its folder", otherName, TProgramState::NotRunning},
        {"a file that does not exist", folder + "\\gone\\" + name, TProgramState::NotRunning},
        {"nothing", "", TProgramState::NotRunning},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.Name) + ": " + row.Command);
        EXPECT_EQ(ProgramState(row.Command), row.State);
    }
    DeleteFileA(otherName.c_str());
    SetEnvironmentVariableA("QUILLMERE_TEST_FOLDER", nullptr);
}

}  // namespace
