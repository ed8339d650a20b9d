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
    const std::set<std::string> folders = {"C:\\one", "C:\\two", "C:\\Odd;Name"};
    const auto exists = [&](const std::string& path) { return folders.contains(path); };
    const TDroppedFolders dropped =
        DroppedFolders({"C:\\two", "C:\\file.pas", "C:\\Odd;Name", "C:\\one", "C:\\gone"}, exists);
    EXPECT_EQ(dropped.Accepted, (std::vector<std::string>{"C:\\two", "C:\\one"}));
    // As an entry of a search path it would be two.
    EXPECT_EQ(dropped.Unsplittable, std::vector<std::string>{"C:\\Odd;Name"});
    EXPECT_TRUE(DroppedFolders({"C:\\file.pas"}, exists).Accepted.empty());
}

}  // namespace
