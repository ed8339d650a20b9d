#include "searchlist/CompilerFiles.h"
#include "ide/Installations.h"

#include "platform/Files.h"
#include "platform/tests/support/FailureMessage.h"
#include "platform/tests/support/RegistryTestBase.h"
#include "platform/tests/support/TempTree.h"
#include "platform/tests/support/TestData.h"

#include <gtest/gtest.h>

#include <map>

#include <filesystem>

namespace {

using TEntries = std::vector<std::string>;

const TEntries Plain = {"C:\\Libs\\Reports", "D:\\Units"};
const TEntries Blank = {"C:\\Program Files\\Borland\\Delphi7\\Lib", "C:\\Libs"};

TEST(CompilerFilesTest, ConfigurationsGetTheFourSwitchesAndKeepEveryOtherLine)
{
    const struct {
        const char* What;
        std::string Before;
        TEntries Entries;
        std::string After;
    } rows[] = {
        {"other switches and a comment, CRLF; the switches where the first one stood",
         "# build machine\r\n-$O+\r\n-U\"C:\\Old Lib\"\r\n-DDEBUG\r\n-O\"C:\\Old Lib\"\r\n-LUvcl\r\n-I.\r\n-R.\r\n",
         Plain,
         "# build machine\r\n-$O+\r\n-UC:\\Libs\\Reports;D:\\Units\r\n-OC:\\Libs\\Reports;D:\\Units\r\n"
         "-IC:\\Libs\\Reports;D:\\Units\r\n-RC:\\Libs\\Reports;D:\\Units\r\n-DDEBUG\r\n-LUvcl\r\n"},
        {"lower case and quoted lists, LF, a list with blanks is quoted", "-E..\\bin\n  -u\"a b\";c\n/r\"x\"\n-N.\n",
         Blank,
         "-E..\\bin\n-U\"C:\\Program Files\\Borland\\Delphi7\\Lib;C:\\Libs\"\n"
         "-O\"C:\\Program Files\\Borland\\Delphi7\\Lib;C:\\Libs\"\n-I\"C:\\Program Files\\Borland\\Delphi7\\Lib;C:\\Libs\"\n"
         "-R\"C:\\Program Files\\Borland\\Delphi7\\Lib;C:\\Libs\"\n-N.\n"},
        {"empty: a new file", "", Plain,
         "-UC:\\Libs\\Reports;D:\\Units\r\n-OC:\\Libs\\Reports;D:\\Units\r\n-IC:\\Libs\\Reports;D:\\Units\r\n"
         "-RC:\\Libs\\Reports;D:\\Units\r\n"},
        {"no switches yet, no line end at the end", "-$D-\n-E..\\bin", {"C:\\A"},
         "-$D-\n-E..\\bin\n-UC:\\A\n-OC:\\A\n-IC:\\A\n-RC:\\A\n"},
        {"switches replaced, the last line still without its line end", "-U.\n-E..\\bin", {"C:\\A"},
         "-UC:\\A\n-OC:\\A\n-IC:\\A\n-RC:\\A\n-E..\\bin"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.What);
        EXPECT_EQ(ConfigurationWithSearchPath(row.Before, row.Entries), row.After);
    }
}

TEST(CompilerFilesTest, OptionsGetSearchPathInDirectoriesAndKeepEveryOtherLine)
{
    const struct {
        const char* What;
        std::string Before;
        std::string After;
    } rows[] = {
        {"the key among others",
         "[Compiler]\r\nA=8\r\n[Directories]\r\nOutputDir=\r\nsearchpath=$(DELPHI)\\Old\r\nPackages=Vcl50\r\n"
         "Conditionals=\r\n[Parameters]\r\nRunParams=\r\n",
         "[Compiler]\r\nA=8\r\n[Directories]\r\nOutputDir=\r\nSearchPath=$(DELPHI)\\Lib;C:\\Libs\r\nPackages=Vcl50\r\n"
         "Conditionals=\r\n[Parameters]\r\nRunParams=\r\n"},
        {"no key: added at the section's end, before its blank lines; LF",
         "[directories]\nOutputDir=..\\bin\n\n[Parameters]\nRunParams=\n",
         "[directories]\nOutputDir=..\\bin\nSearchPath=$(DELPHI)\\Lib;C:\\Libs\n\n[Parameters]\nRunParams=\n"},
        {"no section: added at the end", "[FileVersion]\r\nVersion=7.0\r\n",
         "[FileVersion]\r\nVersion=7.0\r\n\r\n[Directories]\r\nSearchPath=$(DELPHI)\\Lib;C:\\Libs\r\n"},
        {"a section at the end without a line end", "[Directories]\r\nOutputDir=",
         "[Directories]\r\nOutputDir=\r\nSearchPath=$(DELPHI)\\Lib;C:\\Libs\r\n"},
        {"empty", "", "[Directories]\r\nSearchPath=$(DELPHI)\\Lib;C:\\Libs\r\n"},
        {"a section header with blanks after it", "[Directories] \r\nOutputDir=\r\n",
         "[Directories] \r\nOutputDir=\r\nSearchPath=$(DELPHI)\\Lib;C:\\Libs\r\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.What);
        EXPECT_EQ(OptionsWithSearchPath(row.Before, {"$(DELPHI)\\Lib", "C:\\Libs"}), row.After);
    }
}

TEST(CompilerFilesTest, MacrosBecomeTheFoldersTheCompilerNeeds)
{
    TListBox list;
    for (const char* entry : {"$(DELPHI)\\Lib", "$(delphi)\\Imports", "$(VENDOR)\\Lib", "C:\\Plain"})
        list.Add(entry);
    const auto variable = [](const std::string& name) -> std::optional<std::string> {
        return name == "VENDOR" ? std::optional<std::string>("D:\\Vendor") : std::nullopt;
    };
    const TIdeVersion& d7 = IdeVersions[3];
    EXPECT_EQ(CompilerEntries(list, d7, "C:\\Program Files\\Borland\\Delphi7\\", variable),
              (TEntries{"C:\\Program Files\\Borland\\Delphi7\\Imports", "C:\\Program Files\\Borland\\Delphi7\\Lib",
                        "D:\\Vendor\\Lib", "C:\\Plain"}));
    EXPECT_EQ(FailureMessage([&] { CompilerEntries(list, d7, std::nullopt, variable); }),
              "The search list holds '$(delphi)', but Delphi 7 has no installation folder on this machine (no "
              "RootDir in its installation record); the compiler cannot read it");
    list.Add("$(BDSCOMMONDIR)\\Lib");
    EXPECT_EQ(FailureMessage([&] { CompilerEntries(list, d7, "C:\\D7", variable); }),
              "The search list holds '$(BDSCOMMONDIR)', which Delphi 7 does not define; the compiler cannot read it");
    // The project's options keep the IDE's own macros, and are Delphi's.
    EXPECT_EQ(OptionsEntries(list).front(), "$(BDSCOMMONDIR)\\Lib");
    list.Add("$(bcb)\\Include");
    list.Add("$(DELPHI)\\INCLUDE");
    EXPECT_EQ(OptionsEntries(list), (TEntries{"$(BDSCOMMONDIR)\\Lib", "$(delphi)\\Imports", "$(DELPHI)\\Include", "$(DELPHI)\\Lib", "$(VENDOR)\\Lib", "C:\\Plain"}));
    list.Add(TRegistryText::FromExact(u"C:\\\u65E5\u672C"));
    EXPECT_EQ(FailureMessage([&] { OptionsEntries(list); }),
              "The entry 'C:\\?" "?' holds characters that the system's code page lacks; the file cannot hold it");
}

// The IDE's variables may name others, $(DELPHI) too; the compiler gets the end result or nothing.
TEST(CompilerFilesTest, AVariablesValueIsExpandedInTurnAndWhatCannotBeIsRefused)
{
    const std::map<std::string, std::string> variables = {
        {"VENDOR", "$(DELPHI)\\Vendor"}, {"REPORTS", "$(VENDOR)\\Reports"}, {"SELF", "C:\\$(SELF)"},
        {"PING", "$(PONG)"},             {"PONG", "x$(PING)"},             {"OPEN", "C:\\$(DELPHI"},
        {"NONE", "$(MISSING)\\x"},        {"SOURCE", "$(DELPHI)\\Source"}};
    const auto variable = [&](const std::string& name) -> std::optional<std::string> {
        const auto found = variables.find(name);
        return found != variables.end() ? std::optional(found->second) : std::nullopt;
    };
    const TIdeVersion& d7 = IdeVersions[3];
    const auto entries = [&](const std::string& entry, const std::optional<std::string>& root) {
        TListBox list;
        list.Add(entry);
        return CompilerEntries(list, d7, root, variable);
    };
    EXPECT_EQ(entries("$(REPORTS)\\Lib", "C:\\D7\\"), TEntries{"C:\\D7\\Vendor\\Reports\\Lib"});
    // C++Builder's root macro names this version's folder too, unless the version defines it.
    EXPECT_EQ(entries("$(BCB)\\Lib", "C:\\D7"), TEntries{"C:\\D7\\Lib"});
    TListBox cb6List;
    cb6List.Add("$(DELPHI)\\Lib");
    cb6List.Add("$(BCB)\\Bin");
    EXPECT_EQ(CompilerEntries(cb6List, IdeVersions[5], "C:\\CB6", variable), (TEntries{"C:\\CB6\\Bin", "C:\\CB6\\Lib"}));
    const auto definesBcb = [](const std::string& name) -> std::optional<std::string> {
        return name == "BCB" ? std::optional<std::string>("D:\\CBuilder6") : std::nullopt;
    };
    TListBox d7List;
    d7List.Add("$(BCB)\\Lib");
    EXPECT_EQ(CompilerEntries(d7List, d7, "C:\\D7", definesBcb), TEntries{"D:\\CBuilder6\\Lib"});
    // Several macros in one entry, each in its place.
    EXPECT_EQ(entries("$(SOURCE)\\$(DELPHI)\\$(REPORTS)", "C:\\D7"),
              TEntries{"C:\\D7\\Source\\C:\\D7\\C:\\D7\\Vendor\\Reports"});
    const struct {
        std::string Entry;
        std::optional<std::string> Root;
        std::string Message;
    } rows[] = {
        {"$(DELPHI)\\Lib", "", "The search list holds '$(DELPHI)', but Delphi 7 has no installation folder on this "
                               "machine (its installation record's RootDir is empty); the compiler cannot read it"},
        {"$(DELPHI)\\Lib", "\\", "The search list holds '$(DELPHI)', but Delphi 7 has no installation folder on this "
                                 "machine (its installation record's RootDir is empty); the compiler cannot read it"},
        {"$(VENDOR)\\Lib", "", "The search list holds '$(DELPHI)', but Delphi 7 has no installation folder on this "
                               "machine (its installation record's RootDir is empty); the compiler cannot read it"},
        {"$(SELF)", "C:\\D7", "The search list holds '$(SELF)', whose value in Delphi 7 names '$(SELF)' again; the "
                              "compiler cannot read it"},
        {"$(PING)", "C:\\D7", "The search list holds '$(PING)', whose value in Delphi 7 names '$(PING)' again; the "
                              "compiler cannot read it"},
        {"$(OPEN)", "C:\\D7", "The search list holds '$(DELPHI', which has no ')'; the compiler cannot read it"},
        {"C:\\$(VENDOR", "C:\\D7", "The search list holds '$(VENDOR', which has no ')'; the compiler cannot read it"},
        {"$(NONE)", "C:\\D7", "The search list holds '$(MISSING)', which Delphi 7 does not define; the compiler "
                              "cannot read it"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Entry);
        EXPECT_EQ(FailureMessage([&] { entries(row.Entry, row.Root); }), row.Message);
    }
}

// The compilers up to Delphi 7 misread a folder longer than 126 characters.
TEST(CompilerFilesTest, AFolderLongerThanTheCompilersReadIsWrittenShort)
{
    const std::string fits = "C:\\" + std::string(123, 'a');      // 126 characters
    const std::string longer = "C:\\" + std::string(124, 'b');     // 127, with a short name
    const std::string noShort = "C:\\" + std::string(124, 'c');    // 127, without one
    const std::string tooShort = "C:\\" + std::string(130, 'd');   // its short name is still too long
    const std::string macro = "$(DELPHI)\\" + std::string(120, 'e');
    std::vector<std::string> entries{fits, longer, noShort, tooShort, macro};
    std::vector<std::string> asked;
    const std::vector<std::string> tooLong = ShortenLongEntries(entries, [&](const std::string& path) {
        asked.push_back(path);
        return path == longer ? std::optional<std::string>("C:\\BBBBBB~1")
               : path == tooShort ? std::optional<std::string>(path.substr(0, 127))
                                  : std::nullopt;
    });
    EXPECT_EQ(entries, (TEntries{fits, "C:\\BBBBBB~1", noShort, tooShort, macro}));
    EXPECT_EQ(tooLong, (TEntries{noShort, tooShort}));
    EXPECT_EQ(asked, (TEntries{longer, noShort, tooShort}));
}

class CompilerFilesDiskTest : public RegistryTestBase {
protected:
    TTempTree Tree;
};

TEST_F(CompilerFilesDiskTest, TheOldFileIsKeptAsDelphiKeepsItsBackups)
{
    EXPECT_EQ(BackupName(std::string("C:\\Delphi7\\Bin\\dcc32.cfg")).Text(), "C:\\Delphi7\\Bin\\dcc32.~cfg");
    EXPECT_EQ(BackupName(std::string("Project1.dof")).Text(), "Project1.~dof");
    EXPECT_EQ(BackupName(std::string("C:\\a.b\\NoExtension")).Text(), "C:\\a.b\\NoExtension.~");
    EXPECT_EQ(BackupName(TFileName::FromExact(u"C:\\\u0141\u00F3d\u017A.cfg")).Exact(), u"C:\\\u0141\u00F3d\u017A.~cfg");

    const std::string file = Tree.Path("dcc32.cfg");
    ReplaceKeepingBackup(file, [](const std::string& old) { return old + "new\r\n"; });
    EXPECT_EQ(ReadFileBytes(file), "new\r\n");
    EXPECT_FALSE(FileExists(Tree.Path("dcc32.~cfg")));
    ReplaceKeepingBackup(file, [](const std::string& old) { return old + "newer\r\n"; });
    EXPECT_EQ(ReadFileBytes(file), "new\r\nnewer\r\n");
    EXPECT_EQ(ReadFileBytes(Tree.Path("dcc32.~cfg")), "new\r\n");

    // A failed change writes nothing.
    EXPECT_EQ(FailureMessage([&] {
                  ReplaceKeepingBackup(file, [](const std::string&) -> std::string { throw Exception("no"); });
              }),
              "no");
    EXPECT_EQ(ReadFileBytes(file), "new\r\nnewer\r\n");
    EXPECT_EQ(ReadFileBytes(Tree.Path("dcc32.~cfg")), "new\r\n");
}

TEST_F(CompilerFilesDiskTest, AFileThatIsReadOnlyOrAFolderIsRefused)
{
    const std::string file = Tree.Path("locked.cfg");
    WriteFileBytes(file, "old\r\n");
    std::filesystem::permissions(Tree.Native("locked.cfg"), std::filesystem::perms::owner_write |
                                                                 std::filesystem::perms::group_write |
                                                                 std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
    EXPECT_EQ(FailureMessage([&] { ReplaceKeepingBackup(file, [](const std::string&) { return "new"; }); }),
              "Cannot write '" + file + "': the file is read-only");
    EXPECT_EQ(ReadFileBytes(file), "old\r\n");
    EXPECT_FALSE(FileExists(Tree.Path("locked.~cfg")));

    Tree.Folder("folder.cfg");
    EXPECT_EQ(FailureMessage([&] {
                  ReplaceKeepingBackup(Tree.Path("folder.cfg"), [](const std::string&) { return "new"; });
              }),
              "Cannot write '" + Tree.Path("folder.cfg") + "': it is a folder, not a file");
}

TEST_F(CompilerFilesDiskTest, TheIdesOwnVariablesAreReadWhereTheVersionKeepsThem)
{
    Plant("Software\\Borland\\Delphi\\7.0\\Environment Variables", "VENDOR", rdString, Sz("D:\\Vendor"));
    EXPECT_EQ(IdeEnvironmentVariable(IdeVersions[3], "VENDOR"), "D:\\Vendor");
    EXPECT_EQ(IdeEnvironmentVariable(IdeVersions[3], "OTHER"), std::nullopt);
    EXPECT_EQ(IdeEnvironmentVariable(IdeVersions[1], "VENDOR"), std::nullopt);
}

// Delphi 2007 puts $(BDSCOMMONDIR)\Dcp into its own path and keeps that
// variable in no registry key: its bin\rsvars.bat gives it, unless the
// user's own variables do. A DELPHI set there is no variable of its own:
// $(DELPHI) stays its installation folder.
TEST_F(CompilerFilesDiskTest, ALaterReleasesOwnVariablesComeFromItsScriptAfterTheUsersOwn)
{
    const std::size_t d2007 = 8;
    const struct TInstalled {
        explicit TInstalled(const std::string& root)
        {
            TestRegistry::PlantMachineText("Software\\Borland\\BDS\\5.0", "RootDir", root);
        }
        ~TInstalled() { TestRegistry::PlantMachineText("Software\\Borland\\BDS\\5.0", "RootDir", ""); }
    } installed(Tree.Path("RS5") + "\\");
    const std::string common = Tree.Path("Common\\RAD Studio\\5.0");
    Tree.File("RS5\\bin\\rsvars.bat", "@SET BDS=" + Tree.Path("RS5") + "\r\n@SET BDSCOMMONDIR=" + common +
                                           "\r\n@SET DELPHI=C:\\Elsewhere\r\n");
    TListBox list;
    list.Add("$(BDSCOMMONDIR)\\Dcp");
    list.Add("$(DELPHI)\\Lib");
    const std::string configuration = Tree.Path("dcc32.cfg");
    ExportConfiguration(configuration, list, d2007);
    const std::string lib = Tree.Path("RS5\\Lib");
    const std::string quoted = "\"" + lib + ";" + common + "\\Dcp\"";
    EXPECT_EQ(ReadFileBytes(configuration),
              "-U" + quoted + "\r\n-O" + quoted + "\r\n-I" + quoted + "\r\n-R" + quoted + "\r\n");

    Plant("Software\\Borland\\BDS\\5.0\\Environment Variables", "BDSCOMMONDIR", rdString, Sz("D:\\Mine"));
    EXPECT_EQ(IdeEnvironmentVariable(IdeVersions[d2007], "BDSCOMMONDIR"), "D:\\Mine");
}

}  // namespace
