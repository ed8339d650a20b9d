#pragma once

#include "cmdline/Commands.h"

#include "platform/FileName.h"
#include "platform/tests/support/RegistryTestBase.h"
#include "platform/tests/support/RootDirRecords.h"
#include "platform/tests/support/TempTree.h"
#include "platform/tests/support/TestRegistry.h"

#include <initializer_list>
#include <sstream>
#include <utility>
#include <string>
#include <vector>

// The command line's tests run commands as a build script would, on a
// registry of their own and a tree of files made for each test.
inline const std::string SettingsKey = "Software\\Brenvik\\Quillmere";
inline std::string IdeKey(const char* version) { return std::string("Software\\Borland\\Delphi\\") + version + "\\Library"; }

class CommandsTest : public RegistryTestBase {
protected:
    struct TRun {
        TExitCode Code;
        std::string Out, Err;
    };

    static TRun Run(const std::vector<std::string>& words)
    {
        std::ostringstream out;
        std::ostringstream err;
        TConsole console{out, err, false, {}};
        const TExitCode code = RunCommand(ParseArguments(Exact(words)), console);
        return {code, out.str(), err.str()};
    }

    // A command whose output cannot be written, as into a full disk or a closed pipe.
    static TRun RunIntoAFullDisk(const std::vector<std::string>& words)
    {
        struct TFullDisk : std::streambuf {
            int_type overflow(int_type) override { return traits_type::eof(); }
        } disk;
        std::ostream out(&disk);
        std::ostringstream err;
        TConsole console{out, err, false, [] { return std::string("There is not enough space on the disk."); }};
        const TExitCode code = RunCommand(ParseArguments(Exact(words)), console);
        return {code, "", err.str()};
    }

    // The words as the command line gives them.
    static std::vector<std::u16string> Exact(const std::vector<std::string>& words)
    {
        std::vector<std::u16string> exact;
        for (const std::string& word : words)
            exact.push_back(TFileName(word).Exact());
        return exact;
    }

    TTempTree Tree;
};
