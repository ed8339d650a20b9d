#include "cmdline/tests/CommandsTestBase.h"

#include "platform/Files.h"
#include "ide/SearchPathStore.h"
#include "platform/ShortPath.h"
#include "platform/tests/support/RegistryTestBase.h"
#include "platform/tests/support/TempTree.h"
#include "platform/tests/support/TestData.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

namespace {

// A build script's round: list, check, set-path, check again, restore.
TEST_F(CommandsTest, AListFileDrivesEveryCommandAsTheWindowWould)
{
    // A share: it sorts before the tree's folders on every system.
    static char variable[] = "QUILLMERE_TEST_VENDOR=\\\\vendor";
    putenv(variable);
    Tree.File("src\\lib\\u.pas");
    Tree.File("src\\demos\\d.pas");
    const std::string lists = Tree.Path("team.txt");
    WriteFileBytes(lists, "[Fixed]\r\n$(DELPHI)\\Lib\r\n%QUILLMERE_TEST_VENDOR%\\Reports\r\n[Scan]\r\nsrc\r\n"
                          "[Ignore]\r\nsrc\\demos\r\n");
    Plant(IdeKey("5.0"), "Search Path", rdString, Sz("C:\\Old;"));
    PlantKey(IdeKey("7.0"));

    const TRun list = Run({"list", "--lists", lists, "--no-current"});
    EXPECT_EQ(list.Code, ecDone);
    EXPECT_EQ(list.Out, "$(DELPHI)\\Lib\n\\\\vendor\\Reports\n" + Tree.Path("src\\lib") + "\n");
    EXPECT_EQ(list.Err, "Installed for this user: Delphi 5, Delphi 7.\n");

    const TRun differs = Run({"check", "--lists", lists, "--no-current"});
    EXPECT_EQ(differs.Code, ecDiffers);
    EXPECT_EQ(differs.Out, "Delphi 5: differs\n+ $(DELPHI)\\Lib\n+ \\\\vendor\\Reports\n+ " + Tree.Path("src\\lib") +
                               "\n- C:\\Old\n");
    // The window's ticks were read (none kept: Delphi 5, installed), and nothing made to read them.
    EXPECT_FALSE(TestRegistry::KeyExists(SettingsKey));

    const TRun set = Run({"set-path", "--lists", lists, "--no-current", "--versions", "5,7"});
    EXPECT_EQ(set.Code, ecDone);
    EXPECT_EQ(set.Out, "Search path written to Delphi 5 and Delphi 7\n");
    const std::string written = "$(DELPHI)\\Lib;\\\\vendor\\Reports;" + Tree.Path("src\\lib") + ";";
    EXPECT_EQ(StoredText(IdeKey("5.0"), "Search Path"), written);
    EXPECT_EQ(StoredText(IdeKey("7.0"), "Search Path"), written);
    EXPECT_EQ(StoredText(SettingsKey + "\\Backups\\Delphi 5", "Path0"), "C:\\Old;");
    // The settings were neither read nor written.
    EXPECT_EQ(StoredText(SettingsKey, "Fixed Items"), "<none>");

    EXPECT_EQ(Run({"check", "--lists", lists, "--no-current", "--versions", "5,7"}).Out,
              "Delphi 5: up to date\nDelphi 7: up to date\n");
    Tree.File("src\\more\\m.pas");
    const TRun added = Run({"check", "--lists", lists, "--no-current"});
    EXPECT_EQ(added.Code, ecDiffers);
    EXPECT_EQ(added.Out, "Delphi 5: differs\n+ " + Tree.Path("src\\more") + "\n");

    const TRun backups = Run({"backups"});
    EXPECT_EQ(backups.Out.rfind("Delphi 5   ", 0), 0u) << backups.Out;
    EXPECT_NE(backups.Out.find("   1 entry\n"), std::string::npos) << backups.Out;
    const TRun restore = Run({"restore", "--version", "5"});
    EXPECT_EQ(restore.Code, ecDone);
    EXPECT_EQ(restore.Out, "Search path written to Delphi 5\n");
    EXPECT_EQ(StoredText(IdeKey("5.0"), "Search Path"), "C:\\Old;");
    EXPECT_EQ(Run({"restore", "--version", "7"}).Err, "Delphi 7 has no backup 0 (it has 0, 0 the newest)\n");
}

TEST_F(CommandsTest, FailuresAreToldAsTheWindowTellsThemAndEndWithThree)
{
    const std::string lists = Tree.Path("bad.txt");
    WriteFileBytes(lists, "[Fixed]\nC:\\Lib\n[Other]\n");
    const TRun bad = Run({"list", "--lists", lists});
    EXPECT_EQ(bad.Code, ecFailed);
    EXPECT_EQ(bad.Err, "Installed for this user: none.\n" + lists +
                           "(3): unknown section '[Other]'; a list file has [Fixed], [Scan] and [Ignore].\n");
    EXPECT_EQ(bad.Out, "");

    // Delphi 4 is not installed: nothing is written, as a script asked for both.
    Plant(IdeKey("5.0"), "Search Path", rdString, Sz("C:\\Old;"));
    const std::string notInstalled =
        "Delphi 4 is not installed for this user (no key '\\Software\\Borland\\Delphi\\4.0')\n"
        "Nothing was scanned or written.\n";
    for (const char* command : {"set-path", "list", "check"}) {
        SCOPED_TRACE(command);
        const TRun refused = Run({command, "--versions", "4,5"});
        EXPECT_EQ(refused.Code, ecFailed);
        EXPECT_EQ(refused.Out, "");
        EXPECT_NE(refused.Err.find(notInstalled), std::string::npos) << refused.Err;
    }
    EXPECT_EQ(StoredText(IdeKey("5.0"), "Search Path"), "C:\\Old;");

    WriteFileBytes(lists, "[Scan]\n");
    const TRun empty = Run({"set-path", "--lists", lists, "--no-current"});
    EXPECT_EQ(empty.Code, ecFailed);
    EXPECT_EQ(empty.Err, "The search list is empty; no search path was written.\n");
    // Nothing to compare: the window has no version ticked, and none is given.
    Plant(SettingsKey, "Versions", rdString, Sz(""));
    EXPECT_EQ(Run({"check"}).Err, "Installed for this user: Delphi 5.\n"
                                  "No IDE version is ticked in the window or given with --versions; nothing "
                                  "was compared.\n");
}

// The stored lists go into a list file that gives the same search list.
TEST_F(CommandsTest, ExportedListsGiveTheSameSearchList)
{
    Tree.File("src\\u.pas");
    Plant(SettingsKey, "Fixed Items", rdInteger, Dword(1));
    Plant(SettingsKey, "Fixed0", rdString, Sz("C:\\Fixed"));
    Plant(SettingsKey, "Folder Items", rdInteger, Dword(1));
    Plant(SettingsKey, "Folder0", rdString, Sz(Tree.Path("src")));
    Plant(SettingsKey, "Ignore Items", rdInteger, Dword(1));
    Plant(SettingsKey, "Ignore0", rdString, Sz("C:\\Skip"));
    const std::string file = Tree.Path("exported.txt");
    const TRun exported = Run({"export-lists", file});
    EXPECT_EQ(exported.Code, ecDone);
    EXPECT_EQ(ReadFileBytes(file),
              "[Fixed]\r\nC:\\Fixed\r\n[Scan]\r\n" + Tree.Path("src") + "\r\n[Ignore]\r\nC:\\Skip\r\n");
    const TRun fromSettings = Run({"list", "--no-current"});
    EXPECT_EQ(fromSettings.Out, "C:\\Fixed\n" + Tree.Path("src") + "\n");
    EXPECT_EQ(Run({"list", "--no-current", "--lists", file}).Out, fromSettings.Out);
}

// Where the command-line compiler and the IDE's project options read it.
// C++Builder beside Delphi: named cb5 and cb6, and given its own root macro
// in what it is written, compared with and exported.
TEST_F(CommandsTest, CBuilderIsNamedForScriptsAndGetsItsOwnRootMacro)
{
    const TRootDirRecords records{{"C++Builder\\6.0", "C:\\CB6"}, {"Delphi\\6.0", "C:\\D6"}};
    Tree.File("src\\u.pas");
    const std::string lists = Tree.Path("team.txt");
    WriteFileBytes(lists, "[Fixed]\r\n$(DELPHI)\\Lib\r\n[Scan]\r\nsrc\r\n");
    const std::string cb6 = "Software\\Borland\\C++Builder\\6.0\\Library";
    Plant(cb6, "Search Path", rdString, Sz("$(BCB)\\Lib;C:\\Old;"));
    PlantKey(IdeKey("7.0"));

    const TRun differs = Run({"check", "--lists", lists, "--no-current", "--versions", "7,cb6"});
    EXPECT_EQ(differs.Code, ecDiffers);
    EXPECT_EQ(differs.Out, "Delphi 7: differs\n+ $(DELPHI)\\Lib\n+ " + Tree.Path("src") + "\nC++Builder 6: differs\n+ " +
                               Tree.Path("src") + "\n- C:\\Old\n");
    EXPECT_EQ(differs.Err, "Installed for this user: Delphi 7, C++Builder 6.\n");

    const TRun set = Run({"set-path", "--lists", lists, "--no-current", "--versions", "7,cb6"});
    EXPECT_EQ(set.Code, ecDone) << set.Err;
    EXPECT_EQ(set.Out, "Search path written to Delphi 7 and C++Builder 6\n");
    EXPECT_EQ(StoredText(IdeKey("7.0"), "Search Path"), "$(DELPHI)\\Lib;" + Tree.Path("src") + ";");
    EXPECT_EQ(StoredText(cb6, "Search Path"), "$(BCB)\\Lib;" + Tree.Path("src") + ";");
    EXPECT_EQ(StoredText(SettingsKey + "\\Backups\\C++Builder 6", "Path0"), "$(BCB)\\Lib;C:\\Old;");
    EXPECT_EQ(Run({"check", "--lists", lists, "--no-current", "--versions", "cb6,7"}).Out,
              "Delphi 7: up to date\nC++Builder 6: up to date\n");

    const TRun restore = Run({"restore", "--version", "cb6"});
    EXPECT_EQ(restore.Code, ecDone) << restore.Err;
    EXPECT_EQ(restore.Out, "Search path written to C++Builder 6\n");
    EXPECT_EQ(StoredText(cb6, "Search Path"), "$(BCB)\\Lib;C:\\Old;");

    const std::string configuration = Tree.Path("dcc32.cfg");
    const TRun cfg = Run({"export-cfg", configuration, "--version", "cb6", "--lists", lists, "--no-current"});
    EXPECT_EQ(cfg.Code, ecDone) << cfg.Err;
    EXPECT_EQ(cfg.Out, "Search path written to " + configuration + " (compiler configuration for C++Builder 6)\n");
    EXPECT_NE(ReadFileBytes(configuration).find("C:\\CB6\\Lib;" + Tree.Path("src")), std::string::npos);
    // Not installed: refused before anything is scanned.
    const TRun cb5 = Run({"set-path", "--lists", lists, "--versions", "cb5"});
    EXPECT_EQ(cb5.Code, ecFailed);
    EXPECT_EQ(cb5.Err.rfind("C++Builder 5 is not installed for this user (no key '\\Software\\Borland\\C++Builder\\5.0')", 0), 0u)
        << cb5.Err;

    // In a profile Delphi 6 and C++Builder 6 share one key: neither compared nor written together.
    Plant("Software\\Borland\\TeamA\\6.0\\Library", "Search Path", rdString, Sz("C:\\Team;"));
    const std::string shared = "Delphi 6 and C++Builder 6 keep their settings in one key in profile TeamA "
                               "('\\Software\\Borland\\TeamA\\6.0'): tick one of them; ";
    for (const char* command : {"check", "set-path"}) {
        SCOPED_TRACE(command);
        const TRun both = Run({command, "--profile", "TeamA", "--versions", "6,cb6", "--lists", lists});
        EXPECT_EQ(both.Code, ecFailed);
        EXPECT_NE(both.Err.find(shared + (command == std::string("check") ? "nothing was compared.\n"
                                                                          : "no search path was written.\n")),
                  std::string::npos)
            << both.Err;
    }
    EXPECT_EQ(StoredText("Software\\Borland\\TeamA\\6.0\\Library", "Search Path"), "C:\\Team;");
    EXPECT_EQ(Run({"set-path", "--profile", "TeamA", "--versions", "cb6", "--lists", lists, "--no-current"}).Code, ecDone);
    EXPECT_EQ(StoredText("Software\\Borland\\TeamA\\6.0\\Library", "Search Path"), "$(BCB)\\Lib;" + Tree.Path("src") + ";");
}

// In a profile Delphi 5, C++Builder 5 and Delphi 2007 keep their settings
// in one key: writing one of them over another's root macro would make
// that IDE's entries its own, so it is refused unless asked for.
TEST_F(CommandsTest, AProfilesKeyHoldingAnotherIdesEntriesIsWrittenOnlyWhenAskedTo)
{
    const TRootDirRecords records{{"Delphi\\5.0", "C:\\D5"}, {"C++Builder\\5.0", "C:\\CB5"}, {"BDS\\5.0", "C:\\RS5"}};
    Tree.File("src\\u.pas");
    const std::string lists = Tree.Path("team.txt");
    WriteFileBytes(lists, "[Scan]\r\nsrc\r\n");
    const std::string key = "Software\\Borland\\TeamA\\5.0\\Library";
    const std::string kept = "$(DELPHI)\\Lib;$(DELPHI)\\Bin;C:\\Team;";
    const std::string refused = " keeps its settings in profile TeamA in the key of Delphi 5 ('\\Software\\Borland\\TeamA\\5.0'), "
                                "whose search path there holds Delphi 5's entries $(DELPHI)\\Lib, $(DELPHI)\\Bin: writing ";
    const struct {
        const char* Version;
        const char* Caption;
        bool Refused;
    } rows[] = {{"2007", "Delphi 2007", true}, {"cb5", "C++Builder 5", true}, {"5", "Delphi 5", false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Version);
        Plant(key, "Search Path", rdString, Sz(kept));
        const TRun set = Run({"set-path", "--profile", "TeamA", "--versions", row.Version, "--lists", lists});
        if (!row.Refused) {
            EXPECT_EQ(set.Code, ecDone) << set.Err;
            continue;
        }
        EXPECT_EQ(set.Code, ecFailed);
        EXPECT_EQ(set.Err, std::string(row.Caption) + refused + row.Caption +
                               " would make them its own.\nNo search path was written; give --shared-profile-key to "
                               "write all the same.\n");
        EXPECT_EQ(StoredText(key, "Search Path"), kept);
        const TRun forced =
            Run({"set-path", "--profile", "TeamA", "--versions", row.Version, "--lists", lists, "--shared-profile-key"});
        EXPECT_EQ(forced.Code, ecDone) << forced.Err;
        // Delphi 5's entries then become the version's own.
        const std::string root = row.Version == std::string("cb5") ? "$(BCB)" : "$(BDS)";
        EXPECT_EQ(StoredText(key, "Search Path"),
                  root + "\\Bin;" + root + "\\Lib;C:\\Team;" + Tree.Path("src") + ";");
    }
    // Outside a profile each IDE has a key of its own.
    Plant("Software\\Borland\\BDS\\5.0\\Library", "Search Path", rdString, Sz(kept));
    EXPECT_EQ(Run({"set-path", "--versions", "2007", "--lists", lists}).Code, ecDone);
}

// A build script runs set-path, then check: what set-path wrote is what
// check expects, with the IDE's current entries taken over, for Delphi and
// C++Builder alike; a second set-path writes the same and keeps no backup.
TEST_F(CommandsTest, CheckRightAfterSetPathIsUpToDate)
{
    const TRootDirRecords records{{"C++Builder\\6.0", "C:\\CB6"}, {"Delphi\\7.0", "C:\\D7"}};
    Tree.File("src\\u.pas");
    const std::string lists = Tree.Path("team.txt");
    WriteFileBytes(lists, "[Fixed]\r\n$(DELPHI)\\Lib\r\n[Scan]\r\nsrc\r\n");
    const std::string cb6 = "Software\\Borland\\C++Builder\\6.0\\Library";
    Plant(IdeKey("7.0"), "Search Path", rdString, Sz("$(DELPHI)\\Lib;$(DELPHI)\\Bin;C:\\D7Only;"));
    Plant(cb6, "Search Path", rdString, Sz("$(BCB)\\Lib;$(BCB)\\include\\vcl;C:\\CB6Only;"));
    const std::vector<std::string> versions = {"--lists", lists, "--versions", "7,cb6"};
    const auto with = [&](std::vector<std::string> words) {
        words.insert(words.end(), versions.begin(), versions.end());
        return words;
    };
    const TRun set = Run(with({"set-path"}));
    EXPECT_EQ(set.Code, ecDone) << set.Err;
    const std::string delphi7 = StoredText(IdeKey("7.0"), "Search Path");
    const std::string builder6 = StoredText(cb6, "Search Path");
    const TRun check = Run(with({"check"}));
    EXPECT_EQ(check.Code, ecDone) << check.Out << check.Err;
    EXPECT_EQ(check.Out, "Delphi 7: up to date\nC++Builder 6: up to date\n");
    EXPECT_EQ(Run(with({"set-path"})).Code, ecDone);
    EXPECT_EQ(StoredText(IdeKey("7.0"), "Search Path"), delphi7);
    EXPECT_EQ(StoredText(cb6, "Search Path"), builder6);
    std::uint32_t type = 0;
    std::string data;
    EXPECT_FALSE(TestRegistry::Read(SettingsKey + "\\Backups\\Delphi 7", "Path1", type, data)) << data;
    // The same entries in another order are shown as such.
    const std::vector<std::string> entries = SplitSearchPath(delphi7);
    std::string reversed;
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry)
        reversed += *entry + ";";
    Plant(IdeKey("7.0"), "Search Path", rdString, Sz(reversed));
    const TRun reordered = Run(with({"check"}));
    EXPECT_EQ(reordered.Code, ecDiffers);
    EXPECT_EQ(reordered.Out, "Delphi 7: differs\n~ the same entries, in another order\nC++Builder 6: up to date\n");
}

// Kept ticks that cannot be read are named, and a first start's versions
// taken: the script's log says why other versions than the window's were used.
TEST_F(CommandsTest, KeptTicksThatCannotBeReadAreNamed)
{
    PlantKey(IdeKey("5.0"));
    const struct {
        std::uint32_t Type;
        std::string Data;
        std::string Warning;
    } rows[] = {
        {rdString, Sz("5;7"), "Warning: The IDE versions kept as ticked ('Versions' = '5;7') cannot be read"},
        {rdInteger, Dword(7), "Warning: Invalid data type for 'Versions'; the ticks of a first start are shown instead"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Warning);
        Plant(SettingsKey, "Versions", row.Type, row.Data);
        const TRun list = Run({"list", "--no-current"});
        EXPECT_EQ(list.Code, ecDone);
        EXPECT_NE(list.Err.find(row.Warning), std::string::npos) << list.Err;
    }
}

// A version whose settings key exists but holds no library settings yet
// (the IDE was never started) is one state: check and set-path tell it
// alike and fail alike.
TEST_F(CommandsTest, AnInstalledVersionWithoutLibrarySettingsIsToldAlikeByEveryCommand)
{
    const TRootDirRecords records{{"Delphi\\7.0", "C:\\D7"}};
    PlantKey("Software\\Borland\\Delphi\\7.0");
    const std::string told = "Delphi 7 has no library settings for this user yet (no key "
                             "'\\Software\\Borland\\Delphi\\7.0\\Library'): start it once; ";
    const TRun check = Run({"check", "--versions", "7"});
    EXPECT_EQ(check.Code, ecFailed);
    EXPECT_NE(check.Err.find(told + "nothing was compared."), std::string::npos) << check.Err;
    const TRun set = Run({"set-path", "--versions", "7"});
    EXPECT_EQ(set.Code, ecFailed);
    EXPECT_NE(set.Err.find(told + "its search path was not set"), std::string::npos) << set.Err;
    EXPECT_EQ(Run({"list", "--versions", "7"}).Code, ecDone);
    EXPECT_FALSE(TestRegistry::KeyExists("Software\\Borland\\Delphi\\7.0\\Library"));
}

TEST_F(CommandsTest, TheSearchListGoesIntoACompilerConfigurationAndAProjectsOptions)
{
    struct TMachineRecord {
        TMachineRecord() { TestRegistry::PlantMachineText("Software\\Borland\\Delphi\\7.0", "RootDir", "C:\\Program Files\\Borland\\Delphi7\\"); }
        ~TMachineRecord() { TestRegistry::PlantMachineText("Software\\Borland\\Delphi\\7.0", "RootDir", ""); }
    } record;
    Tree.File("src\\u.pas");
    const std::string lists = Tree.Path("team.txt");
    WriteFileBytes(lists, "[Fixed]\r\n$(DELPHI)\\Lib\r\n[Scan]\r\nsrc\r\n");
    const std::string configuration = Tree.Path("dcc32.cfg");
    WriteFileBytes(configuration, "-$O+\r\n-u\"C:\\Old\"\r\n-DRELEASE\r\n");
    const TRun cfg = Run({"export-cfg", configuration, "--version", "7", "--lists", lists});
    EXPECT_EQ(cfg.Code, ecDone) << cfg.Err;
    EXPECT_EQ(cfg.Out, "Search path written to " + configuration + " (compiler configuration for Delphi 7)\n");
    const std::string paths = "\"C:\\Program Files\\Borland\\Delphi7\\Lib;" + Tree.Path("src") + "\"";
    EXPECT_EQ(ReadFileBytes(configuration),
              "-$O+\r\n-U" + paths + "\r\n-O" + paths + "\r\n-I" + paths + "\r\n-R" + paths + "\r\n-DRELEASE\r\n");
    EXPECT_EQ(ReadFileBytes(Tree.Path("dcc32.~cfg")), "-$O+\r\n-u\"C:\\Old\"\r\n-DRELEASE\r\n");

    const std::string options = Tree.Path("Project1.dof");
    const TRun dof = Run({"export-dof", options, "--lists", lists});
    EXPECT_EQ(dof.Code, ecDone) << dof.Err;
    EXPECT_EQ(dof.Out, "Search path written to " + options + " (project options)\n");
    EXPECT_EQ(ReadFileBytes(options), "[Directories]\r\nSearchPath=$(DELPHI)\\Lib;" + Tree.Path("src") + "\r\n");
    EXPECT_FALSE(FileExists(Tree.Path("Project1.~dof")));

    // Delphi 6 has no installation record here: $(DELPHI) cannot be replaced, and nothing is written.
    const TRun d6 = Run({"export-cfg", configuration, "--version", "6", "--lists", lists});
    EXPECT_EQ(d6.Code, ecFailed);
    EXPECT_EQ(d6.Err, "The search list holds '$(DELPHI)', but Delphi 6 has no installation folder on this machine "
                      "(no RootDir in its installation record); the compiler cannot read it.\n");
    EXPECT_EQ(ReadFileBytes(Tree.Path("dcc32.~cfg")), "-$O+\r\n-u\"C:\\Old\"\r\n-DRELEASE\r\n");
}

// A build script must not get a search list without a folder's libraries:
// every folder to scan that cannot be walked is named, and nothing is
// scanned, printed or written.
TEST_F(CommandsTest, AFolderToScanThatCannotBeWalkedFailsEveryCommandThatScans)
{
    Tree.File("src\\u.pas");
    Tree.File("notes.txt");
    const std::string lists = Tree.Path("team.txt");
    WriteFileBytes(lists, "[Fixed]\r\nC:\\Lib\r\n[Scan]\r\nsrc\r\n..\\Componentz\r\n\r\nnotes.txt\r\n");
    PlantKey(IdeKey("5.0"));
    const std::string configuration = Tree.Path("dcc32.cfg");
    const std::string root = Tree.Path();
    const std::string typo = root.substr(0, root.find_last_of('\\')) + "\\Componentz";
    const std::string told = lists + "(5): the folder to scan '" + typo + "' does not exist.\n" + lists +
                             "(7): the folder to scan '" + Tree.Path("notes.txt") +
                             "' is not a folder.\nNothing was scanned or written.\n";
    for (const std::vector<std::string>& words :
         {std::vector<std::string>{"list", "--lists", lists}, {"check", "--lists", lists},
          {"set-path", "--lists", lists}, {"export-dof", configuration, "--lists", lists},
          {"export-cfg", configuration, "--version", "5", "--lists", lists}}) {
        SCOPED_TRACE(words[0]);
        const TRun run = Run(words);
        EXPECT_EQ(run.Code, ecFailed);
        EXPECT_EQ(run.Out, "");
        const bool namesInstalled = words[0] == "list" || words[0] == "check";
        EXPECT_EQ(run.Err, (namesInstalled ? "Installed for this user: Delphi 5.\n" : "") + told);
    }
    EXPECT_EQ(StoredText(IdeKey("5.0"), "Search Path"), "<none>");
    EXPECT_FALSE(FileExists(configuration));

    // A folder from the settings is named without a place.
    Plant(SettingsKey, "Folder Items", rdInteger, Dword(1));
    Plant(SettingsKey, "Folder0", rdString, Sz(Tree.Path("gone")));
    const TRun fromSettings = Run({"list", "--no-current"});
    EXPECT_EQ(fromSettings.Code, ecFailed);
    EXPECT_EQ(fromSettings.Err, "Installed for this user: Delphi 5.\nThe folder to scan '" + Tree.Path("gone") +
                                    "' does not exist.\nNothing was scanned or written.\n");
}

// A build script believes the exit code: output it never got is a failure.
TEST_F(CommandsTest, OutputThatCannotBeWrittenFailsTheCommand)
{
    for (const std::vector<std::string>& words :
         {std::vector<std::string>{"--help"}, {"--version"}, {"list", "--no-current"}}) {
        SCOPED_TRACE(words[0]);
        const TRun run = RunIntoAFullDisk(words);
        EXPECT_EQ(run.Code, ecFailed);
        EXPECT_EQ(run.Err, (words[0] == "list" ? "Installed for this user: none.\n" : std::string()) +
                               "The output could not be written: There is not enough space on the disk.\n");
    }
}

// The compilers up to Delphi 7 misread a folder longer than 126 characters:
// check names it, and an export that cannot shorten it warns.
TEST_F(CommandsTest, AFolderLongerThanTheCompilersReadIsNamed)
{
    const std::string deep = std::string(130 - Tree.Path().size(), 'd');
    Tree.File(deep + "\\u.pas");
    const std::string lists = Tree.Path("team.txt");
    WriteFileBytes(lists, "[Scan]\r\n" + deep + "\r\n");
    PlantKey(IdeKey("5.0"));
    const std::string warning = "Warning: the folder '" + Tree.Path(deep) +
                                "' is longer than the 126 characters that the compilers up to Delphi 7 read";
    const TRun check = Run({"check", "--lists", lists, "--no-current"});
    EXPECT_EQ(check.Code, ecDiffers);
    EXPECT_EQ(check.Err, "Installed for this user: Delphi 5.\n" + warning + ".\n");
    // Written short where the file system gives a short name (Windows, Wine), else named.
    const std::optional<std::string> shortened = ShortPathName(Tree.Path(deep));
    const bool fits = shortened && shortened->size() <= 126;
    const TRun dof = Run({"export-dof", Tree.Path("Project1.dof"), "--lists", lists, "--no-current"});
    EXPECT_EQ(dof.Code, ecDone);
    EXPECT_EQ(dof.Err, fits ? "" : warning + "; it has no short name to write instead.\n");
    EXPECT_EQ(ReadFileBytes(Tree.Path("Project1.dof")),
              "[Directories]\r\nSearchPath=" + (fits ? *shortened : Tree.Path(deep)) + "\r\n");
}

}  // namespace
