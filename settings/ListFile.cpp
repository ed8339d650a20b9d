/*
 * Turns a list file's bytes into three lists of code page text, and writes such lists back in the
 * same form. ReadListFile makes the path full and hands it on with the bytes to ParseListFile,
 * which takes each line through trimming, the UTF-8 check, section switching, expansion, refusals,
 * completion of relative paths and conversion. The first bad line raises through TParser::Fail, so
 * a caller gets the whole result or none. EntriesThatDoNotRoundTrip relies on the parser's own
 * Trimmed and StandsAlone, so a change to either alters both reading and the export check.
 */
#include "settings/ListFile.h"

#include "platform/AsciiCase.h"
#include "platform/CodePage.h"
#include "platform/Exception.h"
#include "platform/Files.h"
#include "platform/FullPath.h"

#include <cctype>

namespace {

constexpr const char* Blanks = " \t";

std::string Trimmed(const std::string& line)
{
    const std::size_t first = line.find_first_not_of(Blanks);
    if (first == std::string::npos)
        return "";
    // For "\t C:\Skip " the first non-blank is at 2 and the last at 8, so 8 - 2 + 1 = 7 characters
    // are kept. The last one exists because the first was found.
    return line.substr(first, line.find_last_not_of(Blanks) - first + 1);
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool IsDrive(const std::string& entry)
{
    // The cast is needed because a plain char may be negative for bytes above 0x7F, and
    // std::isalpha is undefined for such values.
    return entry.size() >= 2 && std::isalpha(static_cast<unsigned char>(entry[0])) && entry[1] == ':';
}

// "X:\...", "\\...", "$(...)" or "%...": not relative to the file.
bool StandsAlone(const std::string& entry)
{
    return (IsDrive(entry) && entry.size() >= 3 && IsSeparator(entry[2])) ||
           (entry.size() >= 2 && IsSeparator(entry[0]) && IsSeparator(entry[1])) || entry.starts_with("$(") ||
           entry.starts_with("%");
}

// "C:Lib": relative to whatever folder drive C: is in at the time.
bool IsDriveRelative(const std::string& entry) { return IsDrive(entry) && !StandsAlone(entry); }

// The text as the program shows it, for messages.
std::string Shown(const std::u16string& text) { return TFileName::FromExact(text).Text(); }

std::string Quoted(const std::u16string& text) { return '\'' + Shown(text) + '\''; }

class TParser {
public:
    TParser(const std::u16string& path, const TEnvironment& environment) : Path(Shown(path)), Environment(environment)
    {
    }

    // "<path>(<line>)", the line being read.
    std::string Where() const { return Path + "(" + std::to_string(Line) + ")"; }

    [[noreturn]] void Fail(const std::string& what) const { throw Exception(Where() + ": " + what); }

    // "%NAME%" replaced by the variable's value; a "%" without its pair stays.
    std::u16string Expanded(const std::u16string& entry) const
    {
        std::u16string result;
        std::size_t at = 0;
        // One pass from left to right: in "%VENDOR_ROOT%\Reports" the pair is at 0 and 12, the
        // name is the 11 characters between, and the search goes on at 13. A value just inserted
        // is not searched again, so a "%" inside it stays. With no partner, or with nothing
        // between the two, the loop ends and the rest is copied as it stands.
        for (std::size_t open; (open = entry.find(u'%', at)) != std::u16string::npos;) {
            const std::size_t close = entry.find(u'%', open + 1);
            if (close == std::u16string::npos || close == open + 1)
                break;
            const std::u16string name = entry.substr(open + 1, close - open - 1);
            const std::optional<std::u16string> value = Environment(name);
            if (!value)
                Fail("the environment variable '" + Shown(name) + "' is not set");
            result += entry.substr(at, open - at) + *value;
            at = close + 1;
        }
        return result + entry.substr(at);
    }

    std::string Path;
    // Held by reference, so the function passed in must outlive the parser.
    const TEnvironment& Environment;
    // Raised before each line is looked at, so the first line is 1, and blank and comment lines
    // count too.
    int Line = 0;
};

}  // namespace

TListFile ParseListFile(const std::string& bytes, const std::u16string& fullPath, const TEnvironment& environment)
{
    // Text, folder, variables and the entry meet in UTF-16; only the entry
    // as a whole goes into the code page.
    const std::u16string folder = fullPath.substr(0, fullPath.find_last_of(u"\\/") + 1);
    TParser parser(fullPath, environment);
    TListFile lists;
    // Points into lists at the section being filled; null until the first section line, which is
    // how an entry before it is noticed.
    std::vector<std::string>* section = nullptr;
    std::size_t start = bytes.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    while (start < bytes.size()) {
        ++parser.Line;
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos)
            end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        // When the last line has no "\n", end is the size and start goes one past it, which ends
        // the loop. A final "\n" likewise leaves no extra empty line.
        start = end + 1;
        if (line.ends_with('\r'))
            line.pop_back();
        const std::string trimmed = Trimmed(line);
        // Checked before blank lines and comments are skipped, so bad bytes in a comment raise as
        // well.
        const std::optional<std::u16string> entry = FromUtf8(trimmed);
        if (!entry)
            parser.Fail("the line is not UTF-8");
        if (trimmed.empty() || trimmed.starts_with('#'))
            continue;
        if (trimmed.starts_with('[')) {
            if (!trimmed.ends_with(']'))
                parser.Fail(Quoted(*entry) + " is no section; a section's line holds [Fixed], [Scan] or [Ignore] alone");
            const std::string name = UpperCase(trimmed.substr(1, trimmed.size() - 2));
            section = name == "FIXED" ? &lists.Fixed : name == "SCAN" ? &lists.Scan : name == "IGNORE" ? &lists.Ignore
                                                                                             : nullptr;
            if (section == nullptr)
                parser.Fail("unknown section '" + Shown(*entry) + "'; a list file has [Fixed], [Scan] and [Ignore]");
            continue;
        }
        if (section == nullptr)
            parser.Fail("an entry before the first section ([Fixed], [Scan] or [Ignore])");
        std::u16string expanded = parser.Expanded(*entry);
        const std::string expandedText = Shown(expanded);
        // Tested after expansion: a variable holding "D:" turns "%DRIVE%Lib" into "D:Lib", which
        // must be refused too.
        if (IsDriveRelative(expandedText))
            parser.Fail("'" + expandedText + "' is relative to the folder its drive is in at the time; write the "
                        "full path, or one relative to the list file");
        if (expanded.find(u';') != std::u16string::npos)
            parser.Fail("'" + expandedText + "' holds ';', which separates the entries of a search path");
        // Decided by the line as written, not as expanded: an entry that begins with a variable is
        // never joined to the folder, even when its value is empty, so "%EMPTY%x" becomes "x".
        if (!StandsAlone(trimmed))
            expanded = FullPath(expanded, folder);
        const std::optional<std::string> ansi = ToCodePage(expanded);
        if (!ansi)
            parser.Fail("the entry holds characters that the system's code page lacks");
        section->push_back(*ansi);
        // Keeps ScanOrigins in step with Scan: the same index gives an entry and the line it came
        // from.
        if (section == &lists.Scan)
            lists.ScanOrigins.push_back(parser.Where());
    }
    return lists;
}

TListFile ReadListFile(const TFileName& path)
{
    // Made full before reading, because its folder is the base for relative entries and its text
    // begins each message about a line.
    const std::u16string full = FullPath(path.Exact(), CurrentFolder());
    return ParseListFile(ReadFileBytes(TFileName::FromExact(full)), full, EnvironmentVariable);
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
            // Each test stands for a way the parser would change or drop the entry: an empty one
            // or one with "#" is skipped, "[" is taken for a section, and a relative one is joined
            // to the file's folder. A "%" anywhere is enough to be named, paired or not.
            const bool comes_back = !stored.Lossy() && !entry.empty() && Trimmed(entry) == entry &&
                                    !entry.starts_with('#') && !entry.starts_with('[') &&
                                    entry.find('%') == std::string::npos && StandsAlone(entry);
            if (!comes_back)
                entries.push_back(std::string(section.Name) + ": " + entry);
        }
    }
    return entries;
}
