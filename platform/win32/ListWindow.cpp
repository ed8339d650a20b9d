#include "platform/win32/ListWindow.h"

#include "platform/win32/Guarded.h"
#include "platform/win32/UniqueHandle.h"

#include <shellapi.h>

#include <algorithm>
#include <vector>

namespace {

// The item data of an entry drawn grey; the others keep 0.
constexpr LRESULT GreyMark = 1;
// Room left and right of an entry's text.
constexpr int TextMargin = 2;

constexpr const char* ListOriginalProc = "QuillmereListProc";

using TUniqueDrop = TUniqueAny<UniqueHandleKinds::NullInvalid<HDROP, DragFinish>>;

// The window's user data is its control, as for every control's window.
TListControl* ListOf(HWND window)
{
    return static_cast<TListControl*>(reinterpret_cast<TControl*>(GetWindowLongPtrA(window, GWLP_USERDATA)));
}

// The list's font selected into a device context for as long as it lives.
class TListFontDc {
public:
    explicit TListFontDc(HWND window)
        : Dc(window), Previous(SelectObject(Dc.get(), reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0))))
    {
    }
    TListFontDc(const TListFontDc&) = delete;
    TListFontDc& operator=(const TListFontDc&) = delete;
    ~TListFontDc() { SelectObject(Dc.get(), Previous); }
    HDC get() const { return Dc.get(); }

private:
    TUniqueWindowDc Dc;
    HGDIOBJ Previous;
};

int TextWidth(HDC dc, const std::string& text)
{
    SIZE size{};
    GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &size);
    return size.cx;
}

std::string EntryText(HWND window, int index)
{
    const LRESULT length = SendMessageA(window, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length <= 0)
        return {};
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    const LRESULT copied = SendMessageA(window, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
    return text;
}

std::vector<std::string> DroppedPaths(HDROP drop)
{
    std::vector<std::string> paths;
    const UINT count = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        std::string path(DragQueryFileA(drop, i, nullptr, 0) + 1, '\0');
        path.resize(DragQueryFileA(drop, i, path.data(), static_cast<UINT>(path.size())));
        paths.push_back(std::move(path));
    }
    return paths;
}

LRESULT CALLBACK ListProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    TListControl* control = ListOf(window);
    switch (message) {
    case WM_KEYDOWN:
        if (wParam == VK_DELETE) {
            Guarded([&] { control->PressKey(TListKey::Delete); });
            return 0;
        }
        break;
    // Ctrl+A and Ctrl+C arrive as these characters; as characters the list
    // would search its entries for them.
    case WM_CHAR:
        if (wParam == 'A' - '@' || wParam == 'C' - '@') {
            Guarded([&] { control->PressKey(wParam == 'A' - '@' ? TListKey::SelectAll : TListKey::Copy); });
            return 0;
        }
        break;
    case WM_DROPFILES: {
        const TUniqueDrop drop(reinterpret_cast<HDROP>(wParam));
        Guarded([&] { control->Drop(DroppedPaths(drop.get())); });
        return 0;
    }
    }
    return CallWindowProcA(reinterpret_cast<WNDPROC>(GetPropA(window, ListOriginalProc)), window, message, wParam,
                           lParam);
}

}  // namespace

void SetUpListWindow(HWND window)
{
    TEXTMETRICA metrics{};
    {
        const TListFontDc dc(window);
        GetTextMetricsA(dc.get(), &metrics);
    }
    SendMessageA(window, LB_SETITEMHEIGHT, 0, metrics.tmHeight);
    SetPropA(window, ListOriginalProc, reinterpret_cast<HANDLE>(GetWindowLongPtrA(window, GWLP_WNDPROC)));
    SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ListProc));
}

void DrawListEntry(const DRAWITEMSTRUCT& item)
{
    RECT area = item.rcItem;
    if (item.itemID == static_cast<UINT>(-1) || item.itemAction == ODA_FOCUS) {
        if (item.itemState & ODS_FOCUS || item.itemAction == ODA_FOCUS)
            DrawFocusRect(item.hDC, &area);
        return;
    }
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    FillRect(item.hDC, &area, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    const int colour = selected ? COLOR_HIGHLIGHTTEXT : item.itemData == GreyMark ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT;
    SetTextColor(item.hDC, GetSysColor(colour));
    SetBkMode(item.hDC, TRANSPARENT);
    const HGDIOBJ previous =
        SelectObject(item.hDC, reinterpret_cast<HFONT>(SendMessageA(item.hwndItem, WM_GETFONT, 0, 0)));
    const std::string text = EntryText(item.hwndItem, static_cast<int>(item.itemID));
    TextOutA(item.hDC, area.left + TextMargin, area.top, text.data(), static_cast<int>(text.size()));
    SelectObject(item.hDC, previous);
    if (item.itemState & ODS_FOCUS)
        DrawFocusRect(item.hDC, &area);
}

TListDecor::TListDecor(HWND window, const TListControl& control)
    : Window(window), Control(control), Measure(CreateCompatibleDC(nullptr))
{
    SelectObject(Measure.get(), reinterpret_cast<HFONT>(SendMessageA(Window, WM_GETFONT, 0, 0)));
    TEXTMETRICA metrics{};
    GetTextMetricsA(Measure.get(), &metrics);
    // A double-byte character counts two.
    WidestCharacter = metrics.tmMaxCharWidth;
}

void TListDecor::Inserted(int index, const std::string& text)
{
    if (Control.IsGreyed && Control.IsGreyed(text))
        SendMessageA(Window, LB_SETITEMDATA, static_cast<WPARAM>(index), GreyMark);
    // Most entries of a scan are too short to be the widest.
    if (static_cast<long long>(text.size()) * WidestCharacter <= Widest)
        return;
    const int width = TextWidth(Measure.get(), text);
    if (width > Widest)
        SetWidest(width);
}

void TListDecor::Deleted()
{
    int widest = 0;
    const int count = static_cast<int>(SendMessageA(Window, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i)
        widest = std::max(widest, TextWidth(Measure.get(), EntryText(Window, i)));
    SetWidest(widest);
}

void TListDecor::Cleared() { SetWidest(0); }

void TListDecor::SetWidest(int width)
{
    Widest = width;
    // Without a scroll bar while every entry fits.
    SendMessageA(Window, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(width > 0 ? width + 2 * TextMargin : 0), 0);
}
