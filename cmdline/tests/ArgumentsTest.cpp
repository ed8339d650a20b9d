#include "cmdline/Arguments.h"

#include "platform/tests/support/FailureMessage.h"

#include <gtest/gtest.h>

namespace {

using TWords = std::vector<std::string>;

TEST(ArgumentsTest, ReadsCommandsAndOptions)
{
    const TArguments list = ParseArguments({"list"});
    EXPECT_EQ(list.Command, TCommand::List);
    EXPECT_EQ(list.Versions, (TIdeSelection{false, true, false, false}));  // Delphi 5, as the window starts
    EXPECT_TRUE(list.TakeCurrent);
    EXPECT_FALSE(list.Lists);

    const TArguments check = ParseArguments({"--no-current", "check", "--versions", "7,4", "--lists", "team.txt"});
    EXPECT_EQ(check.Command, TCommand::Check);
    EXPECT_EQ(check.Versions, (TIdeSelection{true, false, false, true}));
    EXPECT_FALSE(check.TakeCurrent);
    EXPECT_EQ(check.Lists, "team.txt");

    const TArguments restore = ParseArguments({"restore", "--version", "7", "--index", "3"});
    EXPECT_EQ(restore.Command, TCommand::Restore);
    EXPECT_EQ(restore.Version, 3u);
    EXPECT_EQ(restore.Index, 3);
    EXPECT_EQ(ParseArguments({"restore", "--version", "4"}).Index, 0);

    EXPECT_EQ(ParseArguments({"export-lists", "C:\\team.txt"}).File, "C:\\team.txt");
    const TArguments configuration = ParseArguments({"export-cfg", "dcc32.cfg", "--version", "7", "--no-current"});
    EXPECT_EQ(configuration.Command, TCommand::ExportConfiguration);
    EXPECT_EQ(configuration.File, "dcc32.cfg");
    EXPECT_EQ(configuration.Version, 3u);
    EXPECT_FALSE(configuration.VersionsGiven);
    // Help and the program's version win over anything else.
    EXPECT_EQ(ParseArguments({"list", "--help"}).Command, TCommand::Help);
    EXPECT_EQ(ParseArguments({"--version"}).Command, TCommand::Version);
    EXPECT_EQ(ParseArguments({"list", "--version"}).Command, TCommand::Version);
}

TEST(ArgumentsTest, AWrongCommandLineSaysWhatIsWrong)
{
    const struct {
        TWords Words;
        std::string Message;
    } rows[] = {
        {{}, "no command given"},
        {{"lsit"}, "unknown command 'lsit'"},
        {{"list", "--verbose"}, "unknown option '--verbose'"},
        {{"list", "extra"}, "unexpected argument 'extra'"},
        {{"list", "--versions"}, "--versions needs a value"},
        {{"list", "--versions", "5,8"}, "'8' is no Delphi version of --versions (4, 5, 6 or 7)"},
        {{"list", "--versions", "5,"}, "'' is no Delphi version of --versions (4, 5, 6 or 7)"},
        {{"list", "--versions", "5", "--versions", "6"}, "--versions is given twice"},
        {{"list", "--lists", "a", "--lists", "b"}, "--lists is given twice"},
        {{"export-lists"}, "export-lists needs the file to write"},
        {{"export-lists", "f", "--lists", "a"}, "export-lists writes the stored lists; --lists does not go with it"},
        {{"restore"}, "restore needs --version N, the Delphi version to put back"},
        {{"restore", "--version", "5", "--index", "x"}, "--index takes one number, 0 for the newest backup"},
        {{"list", "--index", "1"}, "--index belongs to restore"},
        {{"list", "--version", "5"}, "--version N belongs to restore and export-cfg"},
        {{"export-cfg", "dcc32.cfg"}, "export-cfg needs --version N, the Delphi version whose folder $(DELPHI) names"},
        {{"export-dof", "--no-current"}, "export-dof needs the file to write"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Message);
        EXPECT_EQ(FailureMessage([&] { ParseArguments(row.Words); }), row.Message);
    }
}

}  // namespace
