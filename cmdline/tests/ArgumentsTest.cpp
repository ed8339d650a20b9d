#include "cmdline/Arguments.h"

#include "platform/tests/support/FailureMessage.h"

#include <gtest/gtest.h>

namespace {

using TWords = std::vector<std::u16string>;

TEST(ArgumentsTest, ReadsCommandsAndOptions)
{
    const TArguments list = ParseArguments({u"list"});
    EXPECT_EQ(list.Command, TCommand::List);
    // None given: the command takes the window's.
    EXPECT_EQ(list.Versions, TIdeSelection{});
    EXPECT_FALSE(list.VersionsGiven);
    EXPECT_TRUE(list.TakeCurrent);
    EXPECT_FALSE(list.Lists);

    const TArguments check = ParseArguments({u"--no-current", u"check", u"--versions", u"7,4", u"--lists", u"team.txt"});
    EXPECT_EQ(check.Command, TCommand::Check);
    EXPECT_EQ(check.Versions, (TIdeSelection{true, false, false, true}));
    EXPECT_EQ(ParseArguments({u"set-path", u"--versions", u"7,cb6,CB5"}).Versions,
              (TIdeSelection{false, false, false, true, true, true}));
    // The later releases by their year, XE by its name.
    EXPECT_EQ(VersionNames(ParseArguments({u"set-path", u"--versions", u"XE,2005,2009,7,2007,2006,2010"}).Versions),
              "7,2005,2006,2007,2009,2010,xe");
    EXPECT_EQ(ParseArguments({u"restore", u"--version", u"xe"}).Version, 11u);
    EXPECT_EQ(ParseArguments({u"export-cfg", u"dcc32.cfg", u"--version", u"2009"}).Version, 9u);
    EXPECT_FALSE(check.TakeCurrent);
    ASSERT_TRUE(check.Lists);
    EXPECT_EQ(check.Lists->Exact(), u"team.txt");

    const TArguments restore = ParseArguments({u"restore", u"--version", u"7", u"--index", u"3"});
    EXPECT_EQ(restore.Command, TCommand::Restore);
    EXPECT_EQ(restore.Version, 3u);
    EXPECT_EQ(restore.Index, 3);
    EXPECT_EQ(ParseArguments({u"restore", u"--version", u"4"}).Index, 0);
    EXPECT_EQ(ParseArguments({u"--version", u"6", u"restore"}).Version, 2u);
    EXPECT_EQ(ParseArguments({u"restore", u"--version", u"cb6"}).Version, 5u);
    EXPECT_FALSE(restore.IgnoreRunning);
    EXPECT_TRUE(ParseArguments({u"set-path", u"--ignore-running"}).IgnoreRunning);
    EXPECT_EQ(ParseArguments({u"set-path", u"--profile", u"TeamA"}).Profile, "TeamA");
    // As the command line gives it, beyond the code page too; 255 characters are a key's.
    EXPECT_EQ(ParseArguments({u"list", u"--profile", u"\u041A\u043E\u043C\u0430\u043D\u0434\u0430"}).Profile.Exact(),
              u"\u041A\u043E\u043C\u0430\u043D\u0434\u0430");
    EXPECT_EQ(ParseArguments({u"list", u"--profile", std::u16string(255, u'x')}).Profile.Exact().size(), 255u);
    EXPECT_EQ(restore.Profile, "");

    EXPECT_EQ(ParseArguments({u"export-lists", u"C:\\team.txt"}).File.Exact(), u"C:\\team.txt");
    const TArguments configuration = ParseArguments({u"export-cfg", u"dcc32.cfg", u"--version", u"7", u"--no-current"});
    EXPECT_EQ(configuration.Command, TCommand::ExportConfiguration);
    EXPECT_EQ(configuration.File.Exact(), u"dcc32.cfg");
    EXPECT_EQ(configuration.Version, 3u);
    EXPECT_FALSE(configuration.VersionsGiven);
    // One version's entries alone, where it may be given.
    EXPECT_FALSE(list.VersionGiven);
    const TArguments listOne = ParseArguments({u"list", u"--version", u"cb5"});
    EXPECT_TRUE(listOne.VersionGiven);
    EXPECT_EQ(listOne.Version, 4u);
    EXPECT_TRUE(ParseArguments({u"export-dof", u"p.dof", u"--version", u"5"}).VersionGiven);
    EXPECT_FALSE(ParseArguments({u"export-dof", u"p.dof"}).VersionGiven);
    // Help wins over anything else; the program's version is --version alone.
    EXPECT_EQ(ParseArguments({u"list", u"--help"}).Command, TCommand::Help);
    EXPECT_EQ(ParseArguments({u"--version"}).Command, TCommand::Version);
}

// A file named outside the code page keeps its exact name (shown with "?").
TEST(ArgumentsTest, FileNamesKeepEveryCharacter)
{
    const TArguments lists = ParseArguments({u"list", u"--lists", u"C:\\\u0141\u00F3d\u017A.txt"});
    ASSERT_TRUE(lists.Lists);
    EXPECT_EQ(lists.Lists->Exact(), u"C:\\\u0141\u00F3d\u017A.txt");
    EXPECT_EQ(lists.Lists->Text(), "C:\\?\xF3" "d?.txt");
    EXPECT_EQ(ParseArguments({u"export-dof", u"\u65E5.dof"}).File.Exact(), u"\u65E5.dof");
    EXPECT_EQ(FailureMessage([] { ParseArguments({u"list", u"\u65E5"}); }), "unexpected argument '?'");
}

TEST(ArgumentsTest, AWrongCommandLineSaysWhatIsWrong)
{
    const std::string Known = " (4, 5, 6, 7, cb5, cb6, 2005, 2006, 2007, 2009, 2010 or xe)";
    const struct {
        TWords Words;
        std::string Message;
    } rows[] = {
        {{}, "no command given"},
        {{u"lsit"}, "unknown command 'lsit'"},
        {{u"list", u"--verbose"}, "unknown option '--verbose'"},
        {{u"list", u"extra"}, "unexpected argument 'extra'"},
        {{u"list", u"--versions"}, "--versions needs a value"},
        {{u"list", u"--versions", u"5,8"}, "'8' is no IDE version of --versions" + Known},
        {{u"list", u"--versions", u"5,"}, "'' is no IDE version of --versions" + Known},
        {{u"list", u"--versions", u"7,bcb6"}, "'bcb6' is no IDE version of --versions" + Known},
        {{u"list", u"--versions", u"5", u"--versions", u"6"}, "--versions is given twice"},
        {{u"list", u"--lists", u"a", u"--lists", u"b"}, "--lists is given twice"},
        {{u"export-lists"}, "export-lists needs the file to write"},
        {{u"export-lists", u"f", u"--lists", u"a"}, "export-lists writes the stored lists; --lists does not go with it"},
        {{u"restore"}, "restore needs --version N, the version to put back"},
        {{u"restore", u"--version", u"5", u"--index", u"x"}, "--index takes one number, 0 for the newest backup"},
        {{u"restore", u"--version", u"5", u"--index", u""}, "--index takes one number, 0 for the newest backup"},
        {{u"restore", u"--index", u"1", u"--index", u"2"}, "--index takes one number, 0 for the newest backup"},
        {{u"list", u"--index", u"1"}, "--index belongs to restore"},
        {{u"check", u"--ignore-running"}, "--ignore-running belongs to set-path and restore"},
        // Profile names that no key can hold, or that are a product's own key.
        {{u"check", u"--profile", u""}, "A profile needs a name: give the name that follows the IDE's -r switch"},
        {{u"check", u"--profile", u"  "},
         "'  ' is no profile name, as it is blank: give the name that follows the IDE's -r switch"},
        {{u"check", u"--profile", u"Team\tA"},
         "The profile name 'Team\tA' holds a control character, which no key's name may: give the name that "
         "follows the IDE's -r switch"},
        {{u"check", u"--profile", u"Team\\A"},
         "'Team\\A' is no profile name, as it holds \"\\\": give the name that follows the IDE's -r switch"},
        {{u"check", u"--profile", std::u16string(256, u'x')},
         "The profile name is 256 characters long; a key's name holds at most 255: give the name that follows the "
         "IDE's -r switch"},
        {{u"set-path", u"--profile", u"Delphi"},
         "'Delphi' is no profile name: \\Software\\Borland\\Delphi holds the IDE's own settings, which it uses "
         "without -r (start Quillmere without -r for those)"},
        {{u"set-path", u"--profile", u"c++builder"},
         "'c++builder' is no profile name: \\Software\\Borland\\C++Builder holds the IDE's own settings, which it "
         "uses without -r (start Quillmere without -r for those)"},
        {{u"check", u"--profile", u"A", u"--profile", u"B"}, "--profile is given twice"},
        {{u"check", u"--version", u"5"}, "--version N belongs to list, restore, export-cfg and export-dof"},
        {{u"export-dof", u"p.dof", u"--version", u"2007"},
         "export-dof writes a project's .dof, which Delphi 4 to 7 read; Delphi 2007 keeps a project's options in its "
         ".dproj file, which Quillmere does not write yet"},
        {{u"export-dof", u"p.dof", u"--version", u"2005"},
         "export-dof writes a project's .dof, which Delphi 4 to 7 read; Delphi 2005 keeps a project's options in its "
         ".bdsproj file, which Quillmere does not write yet"},
        {{u"export-cfg", u"dcc32.cfg"}, "export-cfg needs --version N, the version whose folder its root macro names"},
        {{u"export-dof", u"--no-current"}, "export-dof needs the file to write"},
        // After a command --version takes a Delphi version; a wrong one is never the program's version.
        {{u"restore", u"--version", u"8"}, "'8' is no IDE version of --version" + Known},
        {{u"restore", u"--version", u"D7"}, "'D7' is no IDE version of --version" + Known},
        {{u"export-cfg", u"dcc32.cfg", u"--version", u"7.0"}, "'7.0' is no IDE version of --version" + Known},
        {{u"set-path", u"--versions", u"5", u"--version"}, "--version needs a value"},
        {{u"list", u"--version"}, "--version needs a value"},
        {{u"restore", u"--version", u"5", u"--version", u"6"}, "--version is given twice"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Message);
        EXPECT_EQ(FailureMessage([&] { ParseArguments(row.Words); }), row.Message);
    }
}

}  // namespace
