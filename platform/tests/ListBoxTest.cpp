#include "platform/ListBox.h"
#include "platform/tests/support/TestData.h"

#include "platform/Exception.h"

#include <gtest/gtest.h>

#include <vector>

namespace {


TEST(ListBoxTest, KeepsEntriesSortedIgnoringCase)
{
    TListBox list;
    for (const char* text : {"b", "A", "c", "", "B", "_x", "a", "\xE9"})
        list.Add(text);
    // Equal entries keep the order they came in; "_" sorts before letters,
    // bytes above 127 after them.
    EXPECT_EQ(EntriesOf(list), (std::vector<std::string>{"", "_x", "A", "a", "b", "B", "c", "\xE9"}));
    EXPECT_EQ(list.Add("C:\\Lib"), 7);
}

TEST(ListBoxTest, FindsTheFirstEntryEqualIgnoringCase)
{
    TListBox list;
    list.Add("C:\\Src\\Lib");
    list.Add("c:\\src\\lib");
    list.Add("C:\\Src");
    EXPECT_EQ(list.IndexOf("C:\\SRC\\LIB"), 1);
    EXPECT_EQ(list.Get(1), "C:\\Src\\Lib");
    // No other kind of matching: no prefix, no trailing separator.
    EXPECT_EQ(list.IndexOf("C:\\Src\\"), -1);
    EXPECT_EQ(list.IndexOf("C:\\Sr"), -1);
    EXPECT_EQ(list.IndexOf(""), -1);
    list.Add("");
    EXPECT_EQ(list.IndexOf(""), 0);
}

TEST(ListBoxTest, ReportsBadPositions)
{
    TListBox list;
    list.Add("a");
    for (int index : {-1, 1, 5}) {
        SCOPED_TRACE(index);
        try {
            list.Get(index);
            ADD_FAILURE() << "no error";
        } catch (const Exception& e) {
            EXPECT_EQ(std::string(e.what()), "List index out of bounds (" + std::to_string(index) + ")");
        }
        EXPECT_THROW(list.Delete(index), Exception);
    }
    list.Delete(0);
    EXPECT_EQ(list.Count(), 0);
}

TEST(ListBoxTest, KeepsLongEntriesWhole)
{
    TListBox list;
    const std::string longEntry(10000, 'x');
    list.Add(longEntry);
    EXPECT_EQ(list.Get(0), longEntry);
}

TEST(ListBoxTest, SelectionFollowsItsEntries)
{
    TListBox single(smSingle);
    for (const char* text : {"b", "d"})
        single.Add(text);
    single.SetItemIndex(1);
    single.Add("a");  // inserted before the selected "d"
    EXPECT_EQ(single.ItemIndex(), 2);
    single.SetSelected(0, true);
    EXPECT_EQ(single.SelCount(), 1);
    EXPECT_EQ(single.ItemIndex(), 0);
    single.Delete(0);
    EXPECT_EQ(single.ItemIndex(), -1);

    TListBox extended(smExtended);
    for (const char* text : {"a", "b", "c", "d"})
        extended.Add(text);
    extended.SetSelected(1, true);
    extended.SetSelected(3, true);
    extended.SetSelected(1, false);
    extended.SetSelected(2, true);
    EXPECT_EQ(extended.SelCount(), 2);
    EXPECT_TRUE(extended.Selected(2));
    EXPECT_TRUE(extended.Selected(3));
    extended.Clear();
    EXPECT_EQ(extended.SelCount(), 0);
}

}  // namespace
