/*
 * Puts the search list into a compiler configuration or a project's options file. Both exports
 * refuse an empty list, turn it into entries in the code page, shorten the long ones and hand
 * ReplaceKeepingBackup a function that edits the old text. That editing works on strings alone:
 * SplitLines takes the text apart, the switches or the SearchPath key go in, and Joined builds it
 * again. The entries are complete before the file is touched, so an entry that raises leaves the
 * file as it was.
 */
#include "searchlist/CompilerFiles.h"

#include "platform/AsciiCase.h"
#include "platform/Exception.h"
#include "platform/Files.h"
#include "platform/Registry.h"
#include "platform/ShortPath.h"
#include "ide/Installations.h"

#include <algorithm>
#include <cctype>

namespace {

// Serves both for writing, in this order, and for recognising old lines to replace. The letters
// must be capitals, since IsSearchSwitch looks them up in upper case.
constexpr const char* Switches = "UOIR";

// The text's lines, each without its line end, and the line end the text
// uses (CRLF when it has none yet).
struct TLines {
    std::vector<std::string> Lines;
    std::string End = "\r\n";
    bool EndsWithLineEnd = true;
};

TLines SplitLines(const std::string& text)
{
    TLines split;
    // The first line end decides for the whole text, and Joined writes that one everywhere.
    if (const std::size_t lf = text.find('\n'); lf != std::string::npos)
        split.End = lf > 0 && text[lf - 1] == '\r' ? "\r\n" : "\n";
    // Remembered because the lines alone do not tell "a\nb" from "a\nb\n": both split into "a" and
    // "b".
    split.EndsWithLineEnd = text.empty() || text.back() == '\n';
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (line.ends_with('\r'))
            line.pop_back();
        split.Lines.push_back(std::move(line));
        // After a last line without a line end this is one past the text's size, which ends the
        // loop as well.
        start = end + 1;
    }
    return split;
}

std::string Joined(const TLines& split)
{
    std::string text;
    for (std::size_t i = 0; i < split.Lines.size(); ++i)
        text += split.Lines[i] + (i + 1 < split.Lines.size() || split.EndsWithLineEnd ? split.End : "");
    return text;
}

std::string Trimmed(const std::string& line)
{
    const std::size_t first = line.find_first_not_of(" \t");
    // A blank line must be caught first: substr raises when it is asked to start at npos.
    return first == std::string::npos ? "" : line.substr(first, line.find_last_not_of(" \t") - first + 1);
}

// A line holding one of the search-path switches.
bool IsSearchSwitch(const std::string& line)
{
    // Only the character right after the "-" or "/" counts, so "-u" with any path matches, while
    // "-$R+" does not, its second character being "$".
    const std::string switchText = Trimmed(line);
    return switchText.size() >= 2 && (switchText[0] == '-' || switchText[0] == '/') &&
           std::string(Switches).find(static_cast<char>(UpCase(static_cast<unsigned char>(switchText[1])))) !=
               std::string::npos;
}

std::string PathList(const std::vector<std::string>& entries)
{
    std::string list;
    for (const std::string& entry : entries)
        list += (list.empty() ? "" : ";") + entry;
    return list;
}

// An entry in the code page the files are written in.
std::string InCodePage(const TRegistryText& entry)
{
    // Refused rather than written with substitute characters, which would name another folder.
    if (entry.Lossy())
        throw Exception("The entry '" + entry.Text() +
                        "' holds characters that the system's code page lacks; the file cannot hold it");
    return entry.Text();
}

}  // namespace

namespace {

// Replaces each "$(NAME)" of the compiler's entries: a root macro by the
// installation folder, any other by the IDE's variable, whose value is
// expanded in turn.
class TMacroExpander {
public:
    // Root and Variable are kept as references, so the arguments must outlive the expander;
    // CompilerEntries passes its own parameters, which do.
    TMacroExpander(const TIdeVersion& version, const std::optional<std::string>& root, const TIdeVariable& variable)
        : Caption(version.Caption), Root(root), Variable(variable), Spelling(version, variable)
    {
        RootFolder = RootFolderOf(root);
    }

    std::string Expanded(const std::string& entry) { return Expanded(entry, {}); }

private:
    [[noreturn]] static void Refuse(const std::string& what, const std::string& why)
    {
        throw Exception("The search list holds '" + what + "', " + why + "; the compiler cannot read it");
    }

    // The names whose values are being expanded now: one met again names itself.
    std::string Expanded(const std::string& text, std::vector<std::string> within)
    {
        // With A defined as "$(B)\y" and B as "C:", the entry "$(A)\x" becomes "C:\y\x"; within
        // holds A while "$(B)\y" is expanded, then A and B for "C:".
        std::string expanded;
        std::size_t at = 0;
        for (std::size_t open; (open = text.find("$(", at)) != std::string::npos;) {
            const std::size_t close = text.find(')', open);
            if (close == std::string::npos)
                Refuse(text.substr(open), "which has no ')'");
            // In "$(BCB)\Lib" open is 0 and close is 5, so the name is the 5 - 0 - 2 = 3
            // characters from offset 2.
            const std::string name = text.substr(open + 2, close - open - 2);
            const std::string macro = "$(" + name + ")";
            // Root macros are settled first, so a variable of the same name is not asked for. The
            // folder goes in as it stands, without being searched for macros.
            if (Spelling.NamesRoot(name)) {
                if (!RootFolder)
                    Refuse(macro, "but " + Caption + " has no installation folder on this machine (" +
                                      (Root ? "its installation record's RootDir is empty"
                                            : "no RootDir in its installation record") +
                                      ")");
                expanded += text.substr(at, open - at) + *RootFolder;
            } else {
                if (std::find(within.begin(), within.end(), UpperCase(name)) != within.end())
                    Refuse(macro, "whose value in " + Caption + " names '" + macro + "' again");
                const std::optional<std::string> value = Variable(name);
                if (!value)
                    Refuse(macro, "which " + Caption + " does not define");
                // A copy for each value, so that a name stays barred only inside its own value:
                // "$(A);$(A)" is fine, A naming itself is not.
                std::vector<std::string> inner = within;
                inner.push_back(UpperCase(name));
                expanded += text.substr(at, open - at) + Expanded(*value, inner);
            }
            at = close + 1;
        }
        return expanded + text.substr(at);
    }

    std::string Caption;
    const std::optional<std::string>& Root;  // as the installation record holds it
    std::optional<std::string> RootFolder;   // without its trailing separators; none when empty
    const TIdeVariable& Variable;
    TRootSpelling Spelling;
};

}  // namespace

// The root macros are spelled for this version over the whole list first; then each entry must
// pass the code page check before its macros are expanded. The first entry that fails raises, and
// no partial list is returned.
std::vector<std::string> CompilerEntries(const TListBox& searchList, const TIdeVersion& version,
                                         const std::optional<std::string>& rootDir, const TIdeVariable& variable)
{
    TMacroExpander expander(version, rootDir, variable);
    std::vector<std::string> entries;
    for (const TRegistryText& entry : SpelledEntries(searchList, TRootSpelling(version, variable)))
        entries.push_back(expander.Expanded(InCodePage(entry)));
    return entries;
}

// Changes the entries in place. Lengths are in bytes, and one of exactly MaxCompilerFolderLength
// still passes.
std::vector<std::string> ShortenLongEntries(std::vector<std::string>& entries, const TShortName& shortName)
{
    std::vector<std::string> tooLong;
    for (std::string& entry : entries) {
        if (entry.size() <= MaxCompilerFolderLength || entry.find("$(") != std::string::npos)
            continue;
        // A short form can itself be too long; the entry then keeps its long form and is reported.
        const std::optional<std::string> shortened = shortName(entry);
        if (shortened && shortened->size() <= MaxCompilerFolderLength)
            entry = *shortened;
        else
            tooLong.push_back(entry);
    }
    return tooLong;
}

std::vector<std::string> OptionsEntries(const TListBox& searchList)
{
    // A project's options are Delphi's; which version's variables it meets is not known.
    const TRootSpelling delphi(IdeVersions[0], [](const std::string&) { return std::nullopt; });
    std::vector<std::string> entries;
    for (const TRegistryText& entry : SpelledEntries(searchList, delphi))
        entries.push_back(InCodePage(entry));
    return entries;
}

std::string ConfigurationWithSearchPath(const std::string& configuration, const std::vector<std::string>& entries)
{
    TLines split = SplitLines(configuration);
    const std::string list = PathList(entries);
    // One blank anywhere puts a single pair of quotes around the whole list, not around each
    // entry: -U"C:\My Lib;D:\Units".
    const bool quoted = list.find_first_of(" \t") != std::string::npos;
    std::vector<std::string> switches;
    for (const char* s = Switches; *s != '\0'; ++s)
        switches.push_back(std::string("-") + *s + (quoted ? "\"" + list + "\"" : list));
    std::vector<std::string> lines;
    bool placed = false;
    for (const std::string& line : split.Lines) {
        // The first old switch line gives way to all four new ones and later ones are dropped:
        // "-$A8", "-Uc:\a", "-H+", "-Ic:\b" become "-$A8", the four switches, "-H+". Running it
        // again on the result therefore adds nothing.
        if (!IsSearchSwitch(line)) {
            lines.push_back(line);
        } else if (!placed) {
            lines.insert(lines.end(), switches.begin(), switches.end());
            placed = true;
        }
    }
    if (!placed) {
        lines.insert(lines.end(), switches.begin(), switches.end());
        split.EndsWithLineEnd = true;
    }
    split.Lines = std::move(lines);
    return Joined(split);
}

std::string OptionsWithSearchPath(const std::string& options, const std::vector<std::string>& entries)
{
    TLines split = SplitLines(options);
    const std::string key = "SearchPath=" + PathList(entries);
    // The section's lines: from its header to the next header.
    std::size_t header = split.Lines.size();
    // A header still equal to the number of lines after this loop means that there is no such
    // section.
    for (std::size_t i = 0; i < split.Lines.size(); ++i)
        if (UpperCase(Trimmed(split.Lines[i])) == "[DIRECTORIES]") {
            header = i;
            break;
        }
    if (header == split.Lines.size()) {
        // A blank line sets the new section apart, unless the text is empty or already ends with
        // one.
        if (!split.Lines.empty() && !Trimmed(split.Lines.back()).empty())
            split.Lines.push_back("");
        split.Lines.push_back("[Directories]");
        split.Lines.push_back(key);
        split.EndsWithLineEnd = true;
        return Joined(split);
    }
    std::size_t end = header + 1;
    while (end < split.Lines.size() && !Trimmed(split.Lines[end]).starts_with('['))
        ++end;
    for (std::size_t i = header + 1; i < end; ++i) {
        const std::string& line = split.Lines[i];
        const std::size_t equals = line.find('=');
        // The key is compared without the blanks around it and in any letter case; the whole line
        // is then replaced, old value included.
        if (equals != std::string::npos && UpperCase(Trimmed(line.substr(0, equals))) == "SEARCHPATH") {
            split.Lines[i] = key;
            return Joined(split);
        }
    }
    // After the section's last line that is not blank.
    std::size_t at = end;
    // Keeps the blank lines before the next header behind the key. With the header at 0, a key at
    // 1, a blank at 2 and "[X]" at 3, end is 3 and the new key goes in at 2. Stopping at header +
    // 1 keeps it below the header of an empty section.
    while (at > header + 1 && Trimmed(split.Lines[at - 1]).empty())
        --at;
    split.Lines.insert(split.Lines.begin() + static_cast<std::ptrdiff_t>(at), key);
    // The insertion has made the list one longer, so this holds when the key became the last line.
    if (at == split.Lines.size() - 1)
        split.EndsWithLineEnd = true;
    return Joined(split);
}

TFileName BackupName(const TFileName& path)
{
    const std::u16string& exact = path.Exact();
    // Without a separator npos + 1 wraps to 0, the start of the whole name.
    const std::size_t name = exact.find_last_of(u"\\/") + 1;
    const std::size_t dot = exact.rfind(u'.');
    // A dot in a folder's name is no extension: "C:\a.b\file" gives "C:\a.b\file.~".
    if (dot == std::u16string::npos || dot < name)
        return TFileName::FromExact(exact + u".~");
    return TFileName::FromExact(exact.substr(0, dot + 1) + u"~" + exact.substr(dot + 1));
}

// The order matters: the change runs before anything is written, so one that raises leaves both
// files alone. The check for writing comes before the backup, so that a refused file gets no new
// backup, and the backup is written before the new content replaces the old.
void ReplaceKeepingBackup(const TFileName& path, const std::function<std::string(const std::string&)>& change)
{
    const bool exists = FileExists(path);
    const std::string old = exists ? ReadFileBytes(path) : "";
    const std::string changed = change(old);
    CheckWritable(path);
    if (exists)
        WriteFileBytes(BackupName(path), old);
    WriteFileBytes(path, changed);
}

namespace {

void RefuseEmpty(const TListBox& searchList)
{
    if (searchList.Count() == 0)
        throw Exception("The search list is empty; nothing was written");
}

}  // namespace

// The version must be a valid index into IdeVersions; it is not checked here. Folders that stay
// too long are written all the same and returned.
std::vector<std::string> ExportConfiguration(const TFileName& path, const TListBox& searchList, std::size_t version)
{
    RefuseEmpty(searchList);
    const TIdeVersion& ide = IdeVersions[version];
    std::vector<std::string> entries = CompilerEntries(
        searchList, ide, InstalledRootDir(ide), [&](const std::string& name) { return IdeEnvironmentVariable(ide, name); });
    const std::vector<std::string> tooLong = ShortenLongEntries(entries, ShortPathName);
    ReplaceKeepingBackup(path, [&](const std::string& old) { return ConfigurationWithSearchPath(old, entries); });
    return tooLong;
}

// Entries keep their macros here, and ShortenLongEntries passes over those, so only plain paths
// are shortened or reported.
std::vector<std::string> ExportOptions(const TFileName& path, const TListBox& searchList)
{
    RefuseEmpty(searchList);
    std::vector<std::string> entries = OptionsEntries(searchList);
    const std::vector<std::string> tooLong = ShortenLongEntries(entries, ShortPathName);
    ReplaceKeepingBackup(path, [&](const std::string& old) { return OptionsWithSearchPath(old, entries); });
    return tooLong;
}
