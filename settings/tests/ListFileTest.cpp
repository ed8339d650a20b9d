/*
 * Checks reading, refusing and exporting list files. Most tests go through Parse, which gives
 * ParseListFile a made-up full path and a fixed set of variables, so they need neither a disk nor
 * the real environment. Only the last test uses ReadListFile, on files in a temporary tree. The
 * expected entries are in code page bytes, such as \xE9 for an accented e, so the tables count on
 * a code page that has this letter there and lacks Cyrillic.
 */
#include "settings/ListFile.h"

#include "platform/Files.h"
#include "platform/tests/support/FailureMessage.h"
#include "platform/tests/support/TempTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

using TEntries = std::vector<std::string>;

// The same path as Parse's default, as messages show it; the two must be changed together.
const std::string File = "C:\\Proj\\lists\\team.txt";

TListFile Parse(const std::string& bytes, const std::u16string& path = u"C:\\Proj\\lists\\team.txt")
{
    // Each variable serves a case: EMPTY is set but holds nothing, LODZ holds letters the code
    // page lacks, PATHS holds a ";" and DRIVE is a drive without a separator.
    const std::map<std::u16string, std::u16string> environment = {
        {u"VENDOR_ROOT", u"D:\\Vendor"}, {u"EMPTY", u""}, {u"USERPROFILE", u"C:\\Users\\Jos\u00E9"},
        {u"LODZ", u"C:\\\u0141\u00F3d\u017A"}, {u"PATHS", u"C:\\A;C:\\B"}, {u"DRIVE", u"D:"}};
    return ParseListFile(bytes, path, [&](const std::u16string& name) -> std::optional<std::u16string> {
        const auto found = environment.find(name);
        // A variable that is set to nothing gives an empty string, not nullopt; only nullopt makes
        // the parser raise.
        return found != environment.end() ? std::optional(found->second) : std::nullopt;
    });
}

TEST(ListFileTest, ReadsTheSectionsAsTheIdeWillUseThem)
{
    // In the row of relative forms the file's folder is two levels deep, so the four ".." of the
    // "Up" entry stop at the root and give "C:\Up". Entries that stand alone are not tidied:
    // "C:/Slashed" keeps its slash, and in a later row "%USERPROFILE%\..\Lib" keeps its "..". A
    // "." alone gives the folder itself, without a separator at the end.
    const struct {
        const char* What;
        std::string Bytes;
        TEntries Fixed, Scan, Ignore;
        // Rows that leave it out get the usual path; the last rows set their own to move the base
        // folder.
        std::u16string Path = u"C:\\Proj\\lists\\team.txt";
    } rows[] = {
        {"the example, CRLF",
         "# Libraries for the Invoicing project\r\n[Fixed]\r\n$(DELPHI)\\Lib\r\n%VENDOR_ROOT%\\Reports\\Lib\r\n"
         "[Scan]\r\n..\\Components\r\n[Ignore]\r\n..\\Components\\Demos\r\n",
         {"$(DELPHI)\\Lib", "D:\\Vendor\\Reports\\Lib"}, {"C:\\Proj\\Components"}, {"C:\\Proj\\Components\\Demos"}},
        {"a byte-order mark, LF, blanks, comments, sections in any case and order, none at the end",
         "\xEF\xBB\xBF\n  [ignore]\n\t C:\\Skip \n   # a comment\n\n[SCAN]\n\\\\server\\share\\src\n[fixed]\n.",
         {"C:\\Proj\\lists"}, {"\\\\server\\share\\src"}, {"C:\\Skip"}},
        {"relative forms", "[Fixed]\nLib\n.\\Lib\\.\\Sub\n..\\..\\..\\..\\Up\nC:/Slashed\n%EMPTY%x\n../Up/./Sub//x/\n\\Root\n",
         {"C:\\Proj\\lists\\Lib", "C:\\Proj\\lists\\Lib\\Sub", "C:\\Up", "C:/Slashed", "x",
          "C:\\Proj\\Up\\Sub\\x", "C:\\Root"},
         {}, {}},
        {"a lone % and a Latin-1 name stay", "[Fixed]\nC:\\100% Pure\nC:\\Caf\xC3\xA9\n",
         {"C:\\100% Pure", "C:\\Caf\xE9"}, {}, {}},
        {"empty", "", {}, {}, {}},
        {"an accent in the list file's folder and in a variable's value",
         "[Scan]\nsrc\n[Fixed]\n%USERPROFILE%\\Lib\n%USERPROFILE%\\..\\Lib\n",
         {"C:\\Users\\Jos\xE9\\Lib", "C:\\Users\\Jos\xE9\\..\\Lib"}, {"C:\\Users\\Jos\xE9\\proj\\src"}, {},
         u"C:\\Users\\Jos\u00E9\\proj\\libs.txt"},
        {"a list file named with '/' and '..', as a batch file's %~dp0..\\ names it", "[Scan]\n..\\Components\n",
         {}, {"C:\\Components"}, {}, u"C:/Proj/team.txt"},
        {"a list file on a share", "[Scan]\n..\\..\\Components\n", {}, {"\\\\server\\share\\Components"}, {},
         u"\\\\server\\share\\proj\\team.txt"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.What);
        const TListFile lists = Parse(row.Bytes, row.Path);
        EXPECT_EQ(lists.Fixed, row.Fixed);
        EXPECT_EQ(lists.Scan, row.Scan);
        EXPECT_EQ(lists.Ignore, row.Ignore);
    }
}

TEST(ListFileTest, AnyOtherLineIsAnErrorNamingTheFileAndLine)
{
    const struct {
        std::string Bytes;
        std::string Message;
    } rows[] = {
        {"C:\\Lib\n[Fixed]\n", File + "(1): an entry before the first section ([Fixed], [Scan] or [Ignore])"},
        {"# c\n\n[Fixed]\nC:\\A\n[Extra]\nC:\\B\n",
         File + "(5): unknown section '[Extra]'; a list file has [Fixed], [Scan] and [Ignore]"},
        {"[Scan]\r\n%NOT_SET%\\Lib\r\n", File + "(2): the environment variable 'NOT_SET' is not set"},
        {"[Fixed]\nC:\\\xD0\x91\n", File + "(2): the entry holds characters that the system's code page lacks"},
        {"[Fixed]\nC:\\\xFF\n", File + "(2): the line is not UTF-8"},
        {"[Fixed]\nC:\\\xC0\xAF\n", File + "(2): the line is not UTF-8"},
        {"[Fixed]\n%LODZ%\\Lib\n", File + "(2): the entry holds characters that the system's code page lacks"},
        // Lines that begin as a section does are no entry of the section before.
        {"[Fixed]\nC:\\A\n[Scan] # folders to scan\nsrc\n",
         File + "(3): '[Scan] # folders to scan' is no section; a section's line holds [Fixed], [Scan] or [Ignore] alone"},
        {"[Fixed]\n[Scan\n", File + "(2): '[Scan' is no section; a section's line holds [Fixed], [Scan] or [Ignore] alone"},
        {"[Scan ; x]\n", File + "(1): unknown section '[Scan ; x]'; a list file has [Fixed], [Scan] and [Ignore]"},
        {"[Fixed]\nC:Lib\n", File + "(2): 'C:Lib' is relative to the folder its drive is in at the time; write the "
                                 "full path, or one relative to the list file"},
        {"[Fixed]\n%DRIVE%Lib\n", File + "(2): 'D:Lib' is relative to the folder its drive is in at the time; write "
                                       "the full path, or one relative to the list file"},
        {"[Ignore]\nC:\\A;C:\\B\n", File + "(2): 'C:\\A;C:\\B' holds ';', which separates the entries of a search path"},
        {"[Scan]\n%PATHS%\n", File + "(2): 'C:\\A;C:\\B' holds ';', which separates the entries of a search path"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Message);
        EXPECT_EQ(FailureMessage([&] { Parse(row.Bytes); }), row.Message);
    }
}

// What the stored lists export, a list file reads back the same; entries it
// would read otherwise are named.
TEST(ListFileTest, ExportedListsReadBackTheSame)
{
    TListBox fixed, scan, ignore;
    fixed.Add("$(DELPHI)\\Lib");
    // Stored as UTF-16, written as the UTF-8 bytes C3 A9 and read back as the one code page byte
    // E9.
    fixed.Add(TRegistryText::FromExact(u"C:\\Caf\u00E9"));
    scan.Add("\\\\server\\share");
    ignore.Add("C:\\Skip");
    const std::string text = ListFileText(fixed, scan, ignore);
    EXPECT_EQ(text, "[Fixed]\r\n$(DELPHI)\\Lib\r\nC:\\Caf\xC3\xA9\r\n[Scan]\r\n\\\\server\\share\r\n[Ignore]\r\nC:\\Skip\r\n");
    const TListFile lists = Parse(text);
    EXPECT_EQ(lists.Fixed, (TEntries{"$(DELPHI)\\Lib", "C:\\Caf\xE9"}));
    EXPECT_EQ(lists.Scan, TEntries{"\\\\server\\share"});
    EXPECT_EQ(lists.Ignore, TEntries{"C:\\Skip"});
    EXPECT_TRUE(EntriesThatDoNotRoundTrip(fixed, scan, ignore).empty());

    scan.Add("Relative");
    scan.Add("%ROOT%\\x");
    ignore.Add(" C:\\Blank");
    // The entries are named section by section in the order of the list box, which puts "%ROOT%\x"
    // before "Relative" although it was added later. " C:\Blank" begins with a blank, hence two
    // blanks after "Ignore:". The shares and full paths added earlier are not named.
    EXPECT_EQ(EntriesThatDoNotRoundTrip(fixed, scan, ignore),
              (TEntries{"Scan: %ROOT%\\x", "Scan: Relative", "Ignore:  C:\\Blank"}));
}

TEST(ListFileTest, AFileIsReadFromItsPathAndARelativePathFromTheCurrentFolder)
{
    TTempTree tree;
    WriteFileBytes(tree.Path("team.txt"), "[Fixed]\nC:\\Lib\n[Scan]\nsrc\n\nbuild\\..\\other\n");
    EXPECT_EQ(ReadListFile(tree.Path("team.txt")).Scan, (TEntries{tree.Path("src"), tree.Path("other")}));
    // Made full first: the entries are relative to the folder the file is in.
    tree.Folder("build");
    std::string slashed = tree.Path("build\\..\\team.txt");
    // Slashes and a ".." in the path given must not show in the result: the origins below name the
    // plain full path.
    std::replace(slashed.begin(), slashed.end(), '\\', '/');
    const TListFile lists = ReadListFile(slashed);
    EXPECT_EQ(lists.Scan, (TEntries{tree.Path("src"), tree.Path("other")}));
    EXPECT_EQ(lists.ScanOrigins, (TEntries{tree.Path("team.txt") + "(4)", tree.Path("team.txt") + "(6)"}));
    // rfind with position 0 can only match at the start, so this compares the beginning of the
    // message and leaves open the system's reason after it.
    EXPECT_EQ(FailureMessage([&] { ReadListFile(tree.Path("missing.txt")); }).rfind(
                  "Cannot read '" + tree.Path("missing.txt") + "': ", 0),
              0u);
}

}  // namespace
