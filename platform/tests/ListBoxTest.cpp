#include "platform/ListBox.h"
#include "platform/tests/support/TestData.h"

#include "platform/Exception.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#ifdef _WIN32
#include "platform/Controls.h"
#include "platform/win32/Window.h"

#include <windows.h>
#endif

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

#ifdef _WIN32
// A scan adds entries one by one, and the list box draws nothing while they
// come; once the message loop is idle it shows every entry, with its scroll
// bar set for all of them, and draws again for the next ones.
TEST(ListBoxTest, ListBoxWindowShowsABurstOnceTheLoopIsIdle)
{
    TForm form("ListBoxTestForm", "Burst", 200, 100);
    TListBox items;
    TListControl list(&form, items, alClient);
    form.Realign();
    form.Show();
    const HWND window = WindowOf(list);
    const auto settle = [&](int count) {
        SCOPED_TRACE(count);
        // Each entry sorts before the ones already there.
        for (int i = items.Count(); i < count; ++i)
            items.Add("entry " + std::to_string(100000 - i));
        SCROLLINFO scroll{};
        scroll.cbSize = sizeof scroll;
        scroll.fMask = SIF_RANGE;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline &&
               !(GetScrollInfo(window, SB_VERT, &scroll) && scroll.nMax == count - 1)) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
            MSG message;
            while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
                DispatchMessageA(&message);
        }
        EXPECT_EQ(scroll.nMax, count - 1);
        ASSERT_EQ(SendMessageA(window, LB_GETCOUNT, 0, 0), count);
        for (int i = 0; i < count; ++i) {
            char text[32] = {};
            SendMessageA(window, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            ASSERT_EQ(text, items.Get(i)) << "at " << i;
        }
    };
    settle(300);
    settle(600);
}
#endif

}  // namespace
