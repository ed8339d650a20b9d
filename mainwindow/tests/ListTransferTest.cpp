#include "mainwindow/ListTransfer.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(ListTransferTest, CopiesTheSelectedEntriesOrAllInListOrder)
{
    TListBox list(smExtended);
    for (const char* entry : {"C:\\b", "$(DELPHI)\\Lib", "C:\\a"})
        list.Add(entry);
    EXPECT_TRUE(CopiedText(list) == u"$(DELPHI)\\Lib;C:\\a;C:\\b;");
    list.SetSelected(2, true);
    list.SetSelected(0, true);
    EXPECT_TRUE(CopiedText(list) == u"$(DELPHI)\\Lib;C:\\b;");
    EXPECT_TRUE(CopiedText(TListBox(smExtended)).empty());
    // An entry read with characters the code page lacks is copied as it was read.
    list.Add(TRegistryText::FromExact(u"C:\\\u65E5\u672C"));
    for (int i = 0; i < list.Count(); ++i)
        list.SetSelected(i, false);
    EXPECT_TRUE(CopiedText(list) == u"$(DELPHI)\\Lib;C:\\\u65E5\u672C;C:\\a;C:\\b;");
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
