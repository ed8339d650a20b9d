#include "mainwindow/ListTransfer.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(ListTransferTest, CopiesTheSelectedEntriesOrAllInListOrder)
{
    TListBox list(smExtended);
    for (const char* entry : {"C:\\b", "$(DELPHI)\\Lib", "C:\\a"})
        list.Add(entry);
    EXPECT_EQ(CopiedText(list), "$(DELPHI)\\Lib;C:\\a;C:\\b;");
    list.SetSelected(2, true);
    list.SetSelected(0, true);
    EXPECT_EQ(CopiedText(list), "$(DELPHI)\\Lib;C:\\b;");
    EXPECT_EQ(CopiedText(TListBox(smExtended)), "");
}

TEST(ListTransferTest, DropAddsTheExistingFoldersInTheOrderDropped)
{
    const std::set<std::string> folders = {"C:\\one", "C:\\two"};
    const auto exists = [&](const std::string& path) { return folders.contains(path); };
    EXPECT_EQ(DroppedFolders({"C:\\two", "C:\\file.pas", "C:\\one", "C:\\gone"}, exists),
              (std::vector<std::string>{"C:\\two", "C:\\one"}));
    EXPECT_TRUE(DroppedFolders({"C:\\file.pas"}, exists).empty());
}

}  // namespace
