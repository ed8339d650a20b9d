#include "cmdline/Arguments.h"

#include "platform/Exception.h"
#include "ide/Installations.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

struct TCommandName {
    std::string_view Name;
    TCommand Command;
};

constexpr std::array<TCommandName, 8> Commands{{
    {"list", TCommand::List},
    {"check", TCommand::Check},
    {"set-path", TCommand::SetPath},
    {"backups", TCommand::Backups},
    {"restore", TCommand::Restore},
    {"export-lists", TCommand::ExportLists},
    {"export-cfg", TCommand::ExportConfiguration},
    {"export-dof", TCommand::ExportOptions},
}};

bool WritesAFile(TCommand command)
{
    return command == TCommand::ExportLists || command == TCommand::ExportConfiguration ||
           command == TCommand::ExportOptions;
}

// A version's name ("7", "cb6", "2007", "xe"): its place in IdeVersions.
std::size_t VersionIndex(const std::string& text, const std::string& option)
{
    if (const std::optional<std::size_t> version = VersionNamed(text))
        return *version;
    throw Exception("'" + text + "' is no IDE version of " + option + " (" + VersionNameList() + ")");
}

}  // namespace

std::string UsageText()
{
    return "Usage: QuillmereCmd <command> [options]\n"
           "\n"
           "Commands:\n"
           "  list               scan, and print the search list, one entry a line;\n"
           "                     with --version N, the entries version N gets\n"
           "  check              scan, and compare with each version's current search path\n"
           "                     (exit code 1 when one differs)\n"
           "  set-path           scan, and write the search list into each version\n"
           "  backups            print the kept backups, newest first\n"
           "  restore            put back a backup: --version N, --index K (0, the newest, if not given)\n"
           "  export-lists FILE  write the three stored lists into a list file\n"
           "  export-cfg FILE    scan, and write the search list into a compiler configuration\n"
           "                     (dcc32.cfg, <project>.cfg): the entries version N gets (--version N)\n"
           "  export-dof FILE    scan, and write the search list into a project's options (<project>.dof);\n"
           "                     with --version N, the entries version N gets\n"
           "\n"
           "Options:\n"
           "  --versions 4,5,6,7,cb5,cb6,2005,2006,2007,2009,2010,xe\n"
           "                      the versions: 4 to 7 Delphi's, cb5 and cb6 C++Builder's,\n"
           "                      2005 to 2010 and xe the later Delphi's (and their C++Builder's)\n"
           "                      (if not given: those ticked in the window)\n"
           "  --lists FILE        take the three lists from a list file, not from the settings\n"
           "  --no-current        do not take over the entries the versions have now\n"
           "  --ignore-running    write also into a version whose IDE is running (set-path, restore)\n"
           "  --profile NAME      the IDE's settings kept for its -rNAME switch, not its own\n"
           "  --shared-profile-key\n"
           "                      write also where a profile's key, shared with another IDE, holds\n"
           "                      that IDE's entries (set-path)\n"
           "  --help              show this text\n"
           "  --version N         one version, as --versions names it (restore, export-cfg; list, export-dof)\n"
           "  --version           alone: show the program's version\n"
           "\n"
           "Exit codes: 0 done (check: up to date), 1 check found a difference, 2 wrong command line, 3 failed.\n";
}

TArguments ParseArguments(const std::vector<std::u16string>& arguments)
{
    TArguments parsed;
    if (arguments == std::vector<std::u16string>{u"--version"}) {
        parsed.Command = TCommand::Version;
        return parsed;
    }
    bool commandGiven = false;
    bool versionsGiven = false;
    bool profileGiven = false;
    std::optional<std::size_t> restoreVersion;
    std::optional<int> restoreIndex;
    // Options and commands are ASCII; the text shown keeps a name outside the code page as "?".
    const auto shown = [&](std::size_t i) { return TFileName::FromExact(arguments[i]).Text(); };
    const auto value = [&](std::size_t& i, const std::string& option) {
        if (i + 1 >= arguments.size())
            throw Exception(option + " needs a value");
        return shown(++i);
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string argument = shown(i);
        if (argument == "--help") {
            parsed.Command = TCommand::Help;
            return parsed;
        }
        if (argument == "--version") {
            if (restoreVersion)
                throw Exception("--version is given twice");
            restoreVersion = VersionIndex(value(i, argument), argument);
        } else if (argument == "--versions") {
            if (versionsGiven)
                throw Exception("--versions is given twice");
            versionsGiven = true;
            const std::string list = value(i, argument);
            for (std::size_t start = 0; start <= list.size();) {
                const std::size_t end = std::min(list.find(',', start), list.size());
                parsed.Versions[VersionIndex(list.substr(start, end - start), argument)] = true;
                start = end + 1;
            }
        } else if (argument == "--lists") {
            if (parsed.Lists)
                throw Exception("--lists is given twice");
            value(i, argument);
            parsed.Lists = TFileName::FromExact(arguments[i]);
        } else if (argument == "--no-current") {
            parsed.TakeCurrent = false;
        } else if (argument == "--profile") {
            if (profileGiven)
                throw Exception("--profile is given twice");
            profileGiven = true;
            value(i, argument);
            // As the command line gives it: a name beyond the code page names its own key.
            parsed.Profile = TFileName::FromExact(arguments[i]);
            if (const std::string problem = ProfileNameProblem(parsed.Profile); !problem.empty())
                throw Exception(problem);
        } else if (argument == "--ignore-running") {
            parsed.IgnoreRunning = true;
        } else if (argument == "--shared-profile-key") {
            parsed.SharedProfileKey = true;
        } else if (argument == "--index") {
            const std::string index = value(i, argument);
            if (restoreIndex || index.empty() || index.size() > 3 ||
                index.find_first_not_of("0123456789") != std::string::npos)
                throw Exception("--index takes one number, 0 for the newest backup");
            restoreIndex = std::stoi(index);
        } else if (argument.starts_with("-")) {
            throw Exception("unknown option '" + argument + "'");
        } else if (!commandGiven) {
            const auto found = std::find_if(Commands.begin(), Commands.end(),
                                            [&](const TCommandName& c) { return c.Name == argument; });
            if (found == Commands.end())
                throw Exception("unknown command '" + argument + "'");
            parsed.Command = found->Command;
            commandGiven = true;
        } else if (WritesAFile(parsed.Command) && parsed.File.Empty()) {
            parsed.File = TFileName::FromExact(arguments[i]);
        } else {
            throw Exception("unexpected argument '" + argument + "'");
        }
    }
    if (!commandGiven)
        throw Exception("no command given");
    if (WritesAFile(parsed.Command) && parsed.File.Empty())
        throw Exception(std::string(std::find_if(Commands.begin(), Commands.end(), [&](const TCommandName& c) {
                                        return c.Command == parsed.Command;
                                    })->Name) +
                        " needs the file to write");
    if (parsed.Command == TCommand::ExportLists && parsed.Lists)
        throw Exception("export-lists writes the stored lists; --lists does not go with it");
    if (parsed.IgnoreRunning && parsed.Command != TCommand::SetPath && parsed.Command != TCommand::Restore)
        throw Exception("--ignore-running belongs to set-path and restore");
    if (parsed.SharedProfileKey && parsed.Command != TCommand::SetPath)
        throw Exception("--shared-profile-key belongs to set-path");
    if (restoreIndex && parsed.Command != TCommand::Restore)
        throw Exception("--index belongs to restore");
    if (restoreVersion && parsed.Command != TCommand::Restore && parsed.Command != TCommand::ExportConfiguration &&
        parsed.Command != TCommand::List && parsed.Command != TCommand::ExportOptions)
        throw Exception("--version N belongs to list, restore, export-cfg and export-dof");
    // A project's .dof is read by Delphi 4 to 7; the others keep their project's options in files of their own.
    if (parsed.Command == TCommand::ExportOptions && restoreVersion &&
        std::string_view(IdeVersions[*restoreVersion].ProjectOptions) != "dof")
        throw Exception(std::string("export-dof writes a project's .dof, which Delphi 4 to 7 read; ") +
                        IdeVersions[*restoreVersion].Caption + " keeps a project's options in its ." +
                        IdeVersions[*restoreVersion].ProjectOptions + " file, which Quillmere does not write yet");
    if (parsed.Command == TCommand::Restore && !restoreVersion)
        throw Exception("restore needs --version N, the version to put back");
    if (parsed.Command == TCommand::ExportConfiguration && !restoreVersion)
        throw Exception("export-cfg needs --version N, the version whose folder its root macro names");
    parsed.VersionsGiven = versionsGiven;
    parsed.Version = restoreVersion.value_or(1);
    parsed.VersionGiven = restoreVersion.has_value();
    parsed.Index = restoreIndex.value_or(0);
    return parsed;
}
