#include "settings/ListFile.h"

#include "platform/AsciiCase.h"
#include "platform/CodePage.h"
#include "platform/Exception.h"
#include "platform/Files.h"

#include <cctype>

namespace {

constexpr const char* Blanks = " \t";

std::string Trimmed(const std::string& line)
{
    const std::size_t first = line.find_first_not_of(Blanks);
    if (first == std::string::npos)
        return "";
    return line.substr(first, line.find_last_not_of(Blanks) - first + 1);
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// "X:\...", "\\...", "$(...)" or "%...": not relative to the file.
bool StandsAlone(const std::string& entry)
{
    const bool drive = entry.size() >= 3 && std::isalpha(static_cast<unsigned char>(entry[0])) && entry[1] == ':' &&
                       IsSeparator(entry[2]);
    return drive || (entry.size() >= 2 && IsSeparator(entry[0]) && IsSeparator(entry[1])) || entry.starts_with("$(") ||
           entry.starts_with("%");
}

// The folder and the relative path joined, "." and ".." resolved; a ".."
// at the root stays at the root, as Windows has it.
std::string Joined(const std::string& folder, const std::string& relative)
{
    std::string path = folder;
    std::size_t root = path.find('\\') + 1;  // after "X:\"
    if (path.starts_with("\\\\")) {          // after "\\server\share\"
        root = path.find('\\', 2);
        root = root == std::string::npos ? path.size() : path.find('\\', root + 1);
        root = root == std::string::npos ? path.size() : root + 1;
    }
    std::size_t start = 0;
    while (start <= relative.size()) {
        std::size_t end = start;
        while (end < relative.size() && !IsSeparator(relative[end]))
            ++end;
        const std::string part = relative.substr(start, end - start);
        if (part == "..") {
            const std::size_t cut = path.find_last_of('\\', path.size() - 1 - (path.back() == '\\' ? 1 : 0));
            path.resize(std::max(root, cut == std::string::npos ? root : cut + 1));
        } else if (!part.empty() && part != ".") {
            if (path.back() != '\\')
                path += '\\';
            path += part;
        }
        start = end + 1;
    }
    if (path.size() > root && path.back() == '\\')
        path.pop_back();
    return path;
}

class TParser {
public:
    TParser(const std::string& path, const TEnvironment& environment) : Path(path), Environment(environment) {}

    [[noreturn]] void Fail(const std::string& what) const
    {
        throw Exception(Path + "(" + std::to_string(Line) + "): " + what);
    }

    // "%NAME%" replaced by the variable's value; a "%" without its pair stays.
    std::string Expanded(const std::string& entry) const
    {
        std::string result;
        std::size_t at = 0;
        for (std::size_t open; (open = entry.find('%', at)) != std::string::npos;) {
            const std::size_t close = entry.find('%', open + 1);
            if (close == std::string::npos || close == open + 1)
                break;
            const std::string name = entry.substr(open + 1, close - open - 1);
            const std::optional<std::string> value = Environment(name);
            if (!value)
                Fail("the environment variable '" + name + "' is not set");
            result += entry.substr(at, open - at) + *value;
            at = close + 1;
        }
        return result + entry.substr(at);
    }

    std::string Path;
    const TEnvironment& Environment;
    int Line = 0;
};

}  // namespace

TListFile ParseListFile(const std::string& bytes, const std::string& fullPath, const TEnvironment& environment)
{
    const std::string folder = fullPath.substr(0, fullPath.find_last_of("\\/") + 1);
    TParser parser(fullPath, environment);
    TListFile lists;
    std::vector<std::string>* section = nullptr;
    std::size_t start = bytes.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    while (start < bytes.size()) {
        ++parser.Line;
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos)
            end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        start = end + 1;
        if (line.ends_with('\r'))
            line.pop_back();
        const std::optional<std::u16string> text = FromUtf8(line);
        if (!text)
            parser.Fail("the line is not UTF-8");
        const std::string entry = Trimmed(line);
        if (entry.empty() || entry.starts_with('#'))
            continue;
        if (entry.starts_with('[') && entry.ends_with(']')) {
            const std::string name = UpperCase(entry.substr(1, entry.size() - 2));
            section = name == "FIXED" ? &lists.Fixed : name == "SCAN" ? &lists.Scan : name == "IGNORE" ? &lists.Ignore
                                                                                           : nullptr;
            if (section == nullptr)
                parser.Fail("unknown section '" + entry + "'; a list file has [Fixed], [Scan] and [Ignore]");
            continue;
        }
        if (section == nullptr)
            parser.Fail("an entry before the first section ([Fixed], [Scan] or [Ignore])");
        std::string expanded = parser.Expanded(entry);
        if (!StandsAlone(entry))
            expanded = Joined(folder, expanded);
        const std::optional<std::string> ansi = ToCodePage(*FromUtf8(expanded));
        if (!ansi)
            parser.Fail("the entry holds characters that the system's code page lacks");
        section->push_back(*ansi);
    }
    return lists;
}

TListFile ReadListFile(const std::string& path)
{
    const bool full = (path.size() >= 3 && path[1] == ':' && IsSeparator(path[2])) || path.starts_with("\\\\");
    const std::string fullPath = full ? path : Joined(CurrentFolder(), path);
    return ParseListFile(ReadFileBytes(fullPath), fullPath, EnvironmentVariable);
}

namespace {

struct TSection {
    const char* Name;
    const TListBox& List;
};

}  // namespace

std::string ListFileText(const TListBox& fixed, const TListBox& scan, const TListBox& ignore)
{
    std::string text;
    for (const TSection& section : {TSection{"Fixed", fixed}, TSection{"Scan", scan}, TSection{"Ignore", ignore}}) {
        text += std::string("[") + section.Name + "]\r\n";
        for (int i = 0; i < section.List.Count(); ++i)
            text += ToUtf8(section.List.Stored(i).Exact()) + "\r\n";
    }
    return text;
}

std::vector<std::string> EntriesThatDoNotRoundTrip(const TListBox& fixed, const TListBox& scan,
                                                   const TListBox& ignore)
{
    std::vector<std::string> entries;
    for (const TSection& section : {TSection{"Fixed", fixed}, TSection{"Scan", scan}, TSection{"Ignore", ignore}}) {
        for (int i = 0; i < section.List.Count(); ++i) {
            const TRegistryText stored = section.List.Stored(i);
            const std::string& entry = stored.Text();
            const bool comes_back = !stored.Lossy() && !entry.empty() && Trimmed(entry) == entry &&
                                    !entry.starts_with('#') && !entry.starts_with('[') &&
                                    entry.find('%') == std::string::npos && StandsAlone(entry);
            if (!comes_back)
                entries.push_back(std::string(section.Name) + ": " + entry);
        }
    }
    return entries;
}
