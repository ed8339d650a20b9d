#include "ide/IdeVariables.h"

#include "ide/Installations.h"
#include "platform/AsciiCase.h"
#include "platform/Files.h"
#include "platform/SystemFolders.h"

#include <algorithm>
#include <string_view>

namespace {

// The one variable derived from the system's folders: no other's default is
// known for these releases.
const std::string CommonFolderVariable = "BDSCOMMONDIR";

// rsvars.bat holds a dozen lines; a larger file is no such script.
constexpr std::size_t MaxScriptSize = 1 << 20;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view WithoutLeadingBlanks(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    return text;
}

// What a SET command assigns, as the prompt reads it, and whether it stood in quotes.
struct TAssignment {
    std::string_view Name;
    std::string_view Value;
    bool Quoted;
};

// The line's SET command; none for a line that is none, or names nothing.
std::optional<TAssignment> Assignment(std::string_view line)
{
    line = WithoutLeadingBlanks(line);
    if (line.starts_with('@'))
        line = WithoutLeadingBlanks(line.substr(1));
    if (line.size() < 4 || UpperCase(std::string(line.substr(0, 3))) != "SET" || !IsBlank(line[3]))
        return std::nullopt;
    line = WithoutLeadingBlanks(line.substr(4));
    const bool quoted = line.starts_with('"');
    if (quoted) {
        // The prompt takes what stands between the first quote and the last.
        line.remove_prefix(1);
        line = line.substr(0, line.rfind('"'));
    }
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos || equals == 0)
        return std::nullopt;
    return TAssignment{line.substr(0, equals), line.substr(equals + 1), quoted};
}

bool IsRootName(const std::string& name)
{
    for (const TIdeVersion& version : IdeVersions)
        if (CompareText(name, std::string(version.RootMacro)) == 0)
            return true;
    return false;
}

}  // namespace

std::optional<std::string> ScriptVariable(const std::string& script, const std::string& name)
{
    std::optional<std::string> value;
    for (std::size_t start = 0; start < script.size();) {
        const std::size_t end = std::min(script.find('\n', start), script.size());
        std::string_view line(script.data() + start, end - start);
        start = end + 1;
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        const std::optional<TAssignment> assignment = Assignment(line);
        if (!assignment || CompareText(std::string(assignment->Name), name) != 0)
            continue;
        const std::string_view text = assignment->Value;
        const bool asWritten = text.find('%') == std::string_view::npos &&
                               (assignment->Quoted || text.find_first_of("&|<>^") == std::string_view::npos);
        value = text.empty() || !asWritten ? std::nullopt : std::optional<std::string>(text);
    }
    return value;
}

std::optional<std::string> ReleaseVariable(const TIdeVersion& version, const std::string& name,
                                           const TReleaseMachine& machine)
{
    if (IsRootName(name))
        return std::nullopt;
    if (version.VariablesScript != nullptr)
        if (const std::optional<std::string> root = machine.RootFolder())
            if (const std::optional<std::string> script = machine.FileBytes(*root + "\\" + version.VariablesScript))
                if (std::optional<std::string> value = ScriptVariable(*script, name))
                    return value;
    if (version.CommonFolder != nullptr && CompareText(name, CommonFolderVariable) == 0)
        if (const std::optional<std::string> documents = RootFolderOf(machine.PublicDocuments()))
            return *documents + "\\" + version.CommonFolder;
    return std::nullopt;
}

TReleaseMachine ThisMachine(const TIdeVersion& version)
{
    return {
        [version] { return RootFolderOf(InstalledRootDir(version)); },
        [](const std::string& path) {
            std::optional<std::string> bytes = ReadFileStart(path, MaxScriptSize + 1);
            return bytes && bytes->size() <= MaxScriptSize ? bytes : std::nullopt;
        },
        PublicDocumentsFolder,
    };
}
