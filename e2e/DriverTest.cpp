#include "e2e/Driver.h"

#include <gtest/gtest.h>

namespace {

// The driver's judgements that the tests and the screenshot rely on say "no"
// where they cannot tell: no list and an unread screen are never painted
// rows, while rows on the screen are.
TEST(DriverTest, OnlyRowsReallyOnTheScreenCountAsPainted)
{
    EXPECT_FALSE(Driver::ListShownOnScreen(nullptr));
    Driver::TScreenArea unread;
    unread.Header = {sizeof(BITMAPINFOHEADER), 40, 20, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    EXPECT_FALSE(unread.ShowsOtherThan(RGB(255, 255, 255)));

    const TUniqueWindow frame(CreateWindowExA(WS_EX_TOPMOST, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200,
                                              nullptr, nullptr, GetModuleHandleA(nullptr), nullptr));
    ASSERT_TRUE(frame);
    const HWND list = CreateWindowExA(0, "LISTBOX", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 280, 180,
                                      frame.get(), nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(Driver::ListShownOnScreen(list));  // empty: nothing to paint
    for (const char* row : {"$(DELPHI)\\Lib", "C:\\Components\\Source"})
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row));
    UpdateWindow(frame.get());
    RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    EXPECT_TRUE(Driver::WaitFor([&] { return Driver::ListShownOnScreen(list); }));
}

}  // namespace
