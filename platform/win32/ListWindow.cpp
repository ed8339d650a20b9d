#include "platform/win32/ListWindow.h"

#include "platform/LeadBytes.h"
#include "platform/win32/Guarded.h"
#include "platform/win32/UniqueHandle.h"

#include <shellapi.h>

#include <algorithm>
#include <string_view>
#include <vector>

namespace {

// The item data of an entry last drawn: bit 0 set when grey, bit 1 when
// with a note. An entry is judged when it is drawn, so marking thousands of
// entries costs nothing until they show, and the marks tell other programs
// (the tests) what shows.
constexpr LRESULT GreyMark = 1;
constexpr LRESULT NoteMark = 2;
// Room between an entry and its note.
constexpr int NoteGap = 16;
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

// How much of an entry is drawn and measured: far more than any folder's
// path, and little enough that no draw or measure walks an entry of any
// length (a hundred thousand characters span over half a million pixels).
// The entry itself stays whole in its list.
constexpr std::size_t ShownLength = 2000;
constexpr std::string_view CutMark = "...";

// What is drawn of an entry: the entry, or its start (never half a
// double-byte character) and the cut mark. A cut text is made in "cut".
std::string_view ShownText(const std::string& entry, std::string& cut)
{
    if (entry.size() <= ShownLength)
        return entry;
    const TByteSet& leadBytes = LeadByteTable();
    std::size_t end = 0;
    for (;;) {
        const std::size_t next = end + (leadBytes[static_cast<unsigned char>(entry[end])] ? 2 : 1);
        if (next > ShownLength)
            break;
        end = next;
    }
    cut.assign(entry, 0, end);
    cut += CutMark;
    return cut;
}

int TextWidth(HDC dc, const std::string& entry)
{
    std::string cut;
    const std::string_view text = ShownText(entry, cut);
    SIZE size{};
    GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &size);
    return size.cx;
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

// A Unicode procedure, like the list box's own (the common controls' one):
// between an ANSI procedure and a Unicode one Wine translates LB_GETTEXT
// through a buffer of 512 characters on the stack, which a longer entry
// overruns, so any program reading the list (a screen reader, the tests)
// would bring this one down.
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
    return CallWindowProcW(reinterpret_cast<WNDPROC>(GetPropA(window, ListOriginalProc)), window, message, wParam,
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
    SetPropA(window, ListOriginalProc, reinterpret_cast<HANDLE>(GetWindowLongPtrW(window, GWLP_WNDPROC)));
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ListProc));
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
    SetBkMode(item.hDC, TRANSPARENT);
    const HGDIOBJ previous =
        SelectObject(item.hDC, reinterpret_cast<HFONT>(SendMessageA(item.hwndItem, WM_GETFONT, 0, 0)));
    // The text comes from the list's own entries: asked for with the ANSI
    // call, the list box (a Unicode window) would hand it through Wine's
    // 512-character buffer on the stack. While an entry is being inserted or
    // deleted the two differ in length, and the row is drawn blank until the
    // repaint that follows.
    const TListControl* control = ListOf(item.hwndItem);
    const auto index = static_cast<int>(item.itemID);
    if (control != nullptr && index < control->Items.Count() &&
        SendMessageA(item.hwndItem, LB_GETCOUNT, 0, 0) == control->Items.Count()) {
        const std::string& entry = control->Items.Get(index);
        const bool grey = control->IsGreyed && control->IsGreyed(entry);
        const std::string note = control->NoteOf ? control->NoteOf(index) : "";
        const LRESULT mark = (grey ? GreyMark : 0) | (note.empty() ? 0 : NoteMark);
        if (static_cast<LRESULT>(item.itemData) != mark)
            SendMessageA(item.hwndItem, LB_SETITEMDATA, item.itemID, mark);
        const int colour = selected ? COLOR_HIGHLIGHTTEXT : grey ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT;
        SetTextColor(item.hDC, GetSysColor(colour));
        std::string cut;
        const std::string_view text = ShownText(entry, cut);
        TextOutA(item.hDC, area.left + TextMargin, area.top, text.data(), static_cast<int>(text.size()));
        if (!note.empty()) {
            // Right after a short entry; a long one's tail gives way to it
            // at the list's visible right edge, so that it shows whatever
            // the width and the sideways scroll.
            SIZE entrySize{};
            GetTextExtentPoint32A(item.hDC, text.data(), static_cast<int>(text.size()), &entrySize);
            SIZE noteSize{};
            GetTextExtentPoint32A(item.hDC, note.data(), static_cast<int>(note.size()), &noteSize);
            RECT client{};
            GetClientRect(item.hwndItem, &client);
            const int left = std::min(area.left + TextMargin + entrySize.cx + NoteGap,
                                      std::max(client.left, client.right - TextMargin - noteSize.cx));
            RECT behind{left - NoteGap / 2, area.top, std::max(area.right, client.right), area.bottom};
            FillRect(item.hDC, &behind, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
            SetTextColor(item.hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_GRAYTEXT));
            TextOutA(item.hDC, left, area.top, note.data(), static_cast<int>(note.size()));
        }
    }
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

void TListDecor::Inserted(const std::string& text)
{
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
    for (int i = 0; i < Control.Items.Count(); ++i)
        widest = std::max(widest, TextWidth(Measure.get(), Control.Items.Get(i)));
    SetWidest(widest);
}

void TListDecor::Cleared() { SetWidest(0); }

// The rows are judged as they are drawn: only those that show cost anything.
void TListDecor::RefreshLooks() { InvalidateRect(Window, nullptr, TRUE); }

void TListDecor::HoldExtent(bool hold)
{
    ExtentHeld = hold;
    if (!hold && ExtentDue)
        SetWidest(Widest);
}

void TListDecor::SetWidest(int width)
{
    Widest = width;
    ExtentDue = ExtentHeld;
    if (ExtentHeld)
        return;
    // Without a scroll bar while every entry fits.
    SendMessageA(Window, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(width > 0 ? width + 2 * TextMargin : 0), 0);
}
