#include "platform/Application.h"
#include "platform/ControlsBackend.h"
#include "platform/Exception.h"
#include "platform/win32/Guarded.h"
#include "platform/win32/ListWindow.h"
#include "platform/win32/UniqueHandle.h"
#include "platform/win32/Window.h"

#include <commctrl.h>
#include <windowsx.h>
#include <shellapi.h>

// Controls as windows of the system's standard classes. Layout units are
// pixels at 96 dpi, scaled to the screen's resolution when windows move.
struct TControl::TNative {
    TUniqueFont Font;                    // a form's, shared by its controls; outlives the window
    TUniqueWindow Window;
    std::unique_ptr<IListBoxView> View;  // a list box's
    TUniqueWindow Hints;                 // a form's tooltip window, made for its first hint; goes first
    UINT_PTR HintTool = 0;               // a form's: the control whose hint is up, or was until it timed out
};

namespace {

double Scale()
{
    static const double scale = [] {
        const TUniqueWindowDc screen(nullptr);
        const int dpi = GetDeviceCaps(screen.get(), LOGPIXELSY);
        return dpi > 0 ? dpi / 96.0 : 1.0;
    }();
    return scale;
}

int Scaled(int units) { return static_cast<int>(units * Scale() + 0.5); }

TControl* ControlOf(HWND window) { return reinterpret_cast<TControl*>(GetWindowLongPtrA(window, GWLP_USERDATA)); }

// A hint is shown where the pointer rests on a control that has one, and
// taken down when the pointer moves off it or after a while. The tooltip
// is told where, rather than left to follow the pointer itself: under Wine
// a tooltip that follows the pointer polls it, hundreds of wake-ups a second
// for as long as the pointer rests on a disabled control. Once taken down,
// it is not shown again until the pointer has left the control.
constexpr UINT_PTR HintTimer = 1;
constexpr UINT HintShowMs = 5000;

void TakeDownHint(HWND window, TControl::TNative& form, bool left)
{
    if (form.HintTool != 0 && form.Hints) {
        TOOLINFOA tool{};
        tool.cbSize = sizeof tool;
        tool.hwnd = window;
        tool.uId = form.HintTool;
        SendMessageA(form.Hints.get(), TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
        KillTimer(window, HintTimer);
    }
    if (left)
        form.HintTool = 0;
}

// The control with a hint at that point of the form; 0 where none is.
UINT_PTR HintToolAt(HWND window, const TControl::TNative& form, POINT point)
{
    if (!form.Hints)
        return 0;
    TTHITTESTINFOA hit{};
    hit.hwnd = window;
    hit.pt = point;
    hit.ti.cbSize = sizeof hit.ti;
    return SendMessageA(form.Hints.get(), TTM_HITTESTA, 0, reinterpret_cast<LPARAM>(&hit)) ? hit.ti.uId : 0;
}

void FollowPointerForHint(HWND window, TControl::TNative& form, POINT point)
{
    if (!form.Hints)
        return;
    const UINT_PTR tool = HintToolAt(window, form, point);
    if (tool == form.HintTool)
        return;
    TakeDownHint(window, form, true);
    if (tool == 0)
        return;
    form.HintTool = tool;
    TOOLINFOA shown{};
    shown.cbSize = sizeof shown;
    shown.hwnd = window;
    shown.uId = tool;
    ClientToScreen(window, &point);
    // Below the pointer's arrow, as the system places tooltips.
    SendMessageA(form.Hints.get(), TTM_TRACKPOSITION, 0, MAKELPARAM(point.x, point.y + GetSystemMetrics(SM_CYCURSOR) / 2));
    SendMessageA(form.Hints.get(), TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&shown));
    SetTimer(window, HintTimer, HintShowMs, nullptr);
}

// What the user cannot do, another program's posted click cannot either: a
// disabled control, or any control while one of the program's boxes holds
// the form disabled, does nothing.
bool TakesClicks(HWND form, HWND control) { return IsWindowEnabled(form) && IsWindowEnabled(control); }

LRESULT CALLBACK FormProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    TControl* form = ControlOf(window);
    switch (message) {
    case WM_COMMAND: {
        const auto sender = reinterpret_cast<HWND>(lParam);
        TControl* control = lParam != 0 ? ControlOf(sender) : nullptr;
        if (control == nullptr || HIWORD(wParam) != BN_CLICKED)
            return 0;
        const bool takes = TakesClicks(window, sender) && control->Enabled();
        if (control->Kind() == ckButton && takes)
            Guarded([&] { static_cast<TButton*>(control)->Click(); });
        // An automatic check box has changed its state before it tells: one
        // that takes no clicks gets its state back.
        if (control->Kind() == ckCheckBox)
            Guarded([&] {
                auto* box = static_cast<TCheckBox*>(control);
                if (takes)
                    box->Clicked();
                else
                    box->SetChecked(!box->Checked());
            });
        return 0;
    }
    case WM_MOUSEMOVE:
        if (form != nullptr && form->Native() != nullptr)
            FollowPointerForHint(window, *form->Native(), POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_SETCURSOR:
        // The pointer is on a control of its own: it has left any hint's.
        if (form != nullptr && form->Native() != nullptr && reinterpret_cast<HWND>(wParam) != window &&
            IsWindowEnabled(reinterpret_cast<HWND>(wParam)))
            if (const TControl* under = ControlOf(reinterpret_cast<HWND>(wParam));
                under != nullptr && under->Kind() != ckPanel && under->Kind() != ckGroupBox)
                TakeDownHint(window, *form->Native(), true);
        break;
    case WM_TIMER:
        if (wParam == HintTimer && form != nullptr && form->Native() != nullptr) {
            // Still on the control, it stays down; gone elsewhere, it may come back.
            POINT pointer{};
            GetCursorPos(&pointer);
            ScreenToClient(window, &pointer);
            TakeDownHint(window, *form->Native(), HintToolAt(window, *form->Native(), pointer) != form->Native()->HintTool);
            return 0;
        }
        break;
    case WM_NCMOUSEMOVE:
        if (form != nullptr && form->Native() != nullptr)
            TakeDownHint(window, *form->Native(), true);
        break;
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE && form != nullptr && form->Native() != nullptr)
            TakeDownHint(window, *form->Native(), true);
        break;
    case WM_SIZE:
        if (form != nullptr) {
            form->Placed.Width = static_cast<int>(LOWORD(lParam) / Scale());
            form->Placed.Height = static_cast<int>(HIWORD(lParam) / Scale());
            Guarded([&] { form->Realign(); });
        }
        return 0;
    case WM_QUERYENDSESSION:
        return TRUE;
    case WM_ENDSESSION:
        // The process may be ended as soon as this returns: save now. A
        // window that saves only when destroyed loses the user's edits.
        if (wParam != FALSE && form != nullptr)
            Guarded([&] { static_cast<TForm*>(form)->EndSession(); });
        return 0;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_BTNFACE));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    case WM_DESTROY:
        // The children go with the form: their objects must not destroy them again.
        EnumChildWindows(
            window,
            [](HWND child, LPARAM) WINAPI -> BOOL {
                if (TControl* control = ControlOf(child); control != nullptr && control->Native() != nullptr)
                    control->Native()->Window.release();
                return TRUE;
            },
            0);
        break;
    case WM_NCDESTROY:
        if (form != nullptr && form->Native() != nullptr)
            form->Native()->Window.release();
        if (Application().MainForm == form)
            PostQuitMessage(0);
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// The window procedure of its class, kept on a subclassed container.
constexpr const char* OriginalProc = "QuillmereOriginalProc";

// Group boxes and panels hand their children's notifications to the form.
LRESULT CALLBACK ContainerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DRAWITEM) {
        DrawListEntry(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    }
    if (message == WM_COMMAND || message == WM_CTLCOLORSTATIC || message == WM_CTLCOLORBTN ||
        message == WM_CTLCOLORLISTBOX)
        return SendMessageA(GetAncestor(window, GA_ROOT), message, wParam, lParam);
    return CallWindowProcA(reinterpret_cast<WNDPROC>(GetPropA(window, OriginalProc)), window, message, wParam, lParam);
}

// A button lights up while the pointer is over it, and asks to be told when
// the pointer leaves (TrackMouseEvent). Wine learns of the leaving by
// polling the pointer with a timer for as long as it rests there: about a
// hundred wake-ups a second for a window at rest. So a button sees the
// pointer's moves only while a mouse button is held, which it needs to show
// itself pressed or not, and the leaving is never followed: the hover light
// that visual styles draw on Windows is given up for a window that rests.
LRESULT CALLBACK ButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto original = reinterpret_cast<WNDPROC>(GetPropA(window, OriginalProc));
    if (message != WM_MOUSEMOVE)
        return CallWindowProcA(original, window, message, wParam, lParam);
    if ((wParam & (MK_LBUTTON | MK_MBUTTON | MK_RBUTTON)) == 0)
        return 0;
    const LRESULT result = CallWindowProcA(original, window, message, wParam, lParam);
    TRACKMOUSEEVENT cancel{sizeof cancel, TME_CANCEL | TME_LEAVE, window, 0};
    TrackMouseEvent(&cancel);
    return result;
}

LRESULT CALLBACK SplitterProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // One for every splitter: only the window holding the mouse capture
    // drags, and there is one capture at a time.
    static POINT dragFrom;
    auto* splitter = static_cast<TSplitter*>(ControlOf(window));
    switch (message) {
    case WM_SETCURSOR:
        SetCursor(LoadCursor(nullptr, splitter->Align == alLeft || splitter->Align == alRight ? IDC_SIZEWE : IDC_SIZENS));
        return TRUE;
    case WM_LBUTTONDOWN:
        SetCapture(window);
        GetCursorPos(&dragFrom);
        return 0;
    case WM_MOUSEMOVE:
        if (GetCapture() == window) {
            POINT now;
            GetCursorPos(&now);
            const bool across = splitter->Align == alLeft || splitter->Align == alRight;
            const int delta = static_cast<int>((across ? now.x - dragFrom.x : now.y - dragFrom.y) / Scale());
            if (delta != 0) {
                Guarded([&] { splitter->MoveBy(delta); });
                dragFrom = now;
            }
        }
        return 0;
    case WM_LBUTTONUP:
        ReleaseCapture();
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void RegisterClassOnce(const char* name, WNDPROC proc, HBRUSH background)
{
    WNDCLASSA existing;
    if (GetClassInfoA(GetModuleHandleA(nullptr), name, &existing))
        return;
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = proc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hIcon = LoadIcon(GetModuleHandleA(nullptr), MAKEINTRESOURCE(1));
    windowClass.hbrBackground = background;
    windowClass.lpszClassName = name;
    RegisterClassA(&windowClass);
}

// The status bar's class comes from the common controls library.
void RegisterBarClassesOnce()
{
    static const INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX), ICC_BAR_CLASSES};
    static const BOOL registered = InitCommonControlsEx(&classes);
    if (registered == FALSE)
        throw Exception("Unable to register the status bar's window class");
}

HWND ParentWindow(const TControl& control)
{
    return control.Parent() != nullptr ? control.Parent()->Native()->Window.get() : nullptr;
}

HFONT FormFont(const TControl& control)
{
    const TControl* root = &control;
    while (root->Parent() != nullptr)
        root = root->Parent();
    return root->Native() != nullptr ? root->Native()->Font.get() : nullptr;
}

// The list box window mirrors the list, and holds the selection the user makes.
// A scan adds one entry per main-thread call, thousands in a row, and the
// list box would redraw itself and its scroll bars for each: so it draws
// nothing from the first insert of a burst on, and is redrawn once by a
// timer, which comes only when the message loop has nothing else to do.
// Turning drawing back on and painting costs some 15 ms under Wine, all of
// it time the scan waits.
class TListBoxWindow : public IListBoxView {
public:
    TListBoxWindow(HWND window, bool extended, const TListControl& control)
        : Window(window), Extended(extended), Decor(window, control)
    {
    }
    TListBoxWindow(const TListBoxWindow&) = delete;
    TListBoxWindow& operator=(const TListBoxWindow&) = delete;
    ~TListBoxWindow() override { KillTimer(Window, RedrawTimer()); }
    void Inserted(int index, const std::string& text) override
    {
        if (!Deferred) {
            SendMessageA(Window, WM_SETREDRAW, FALSE, 0);
            SetTimer(Window, RedrawTimer(), RedrawDelayMs, Redraw);
            Decor.HoldExtent(true);
            Deferred = true;
        }
        const LRESULT result = SendMessageA(Window, LB_INSERTSTRING, static_cast<WPARAM>(index),
                                            reinterpret_cast<LPARAM>(text.c_str()));
        if (result == LB_ERR || result == LB_ERRSPACE)
            throw Exception("Unable to insert a line");
        Decor.Inserted(text);
    }
    void Deleted(int index) override
    {
        SendMessageA(Window, LB_DELETESTRING, static_cast<WPARAM>(index), 0);
        Decor.Deleted();
    }
    void Cleared() override
    {
        SendMessageA(Window, LB_RESETCONTENT, 0, 0);
        Decor.Cleared();
    }
    void RefreshLooks() { Decor.RefreshLooks(); }
    bool Selected(int index) const override
    {
        if (Extended)
            return SendMessageA(Window, LB_GETSEL, static_cast<WPARAM>(index), 0) > 0;
        return SendMessageA(Window, LB_GETCURSEL, 0, 0) == index;
    }
    void SetSelected(int index, bool selected) override
    {
        if (Extended)
            SendMessageA(Window, LB_SETSEL, selected, index);
        else if (selected)
            SendMessageA(Window, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
        else if (Selected(index))
            SendMessageA(Window, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    }

private:
    // At most four times a second while entries keep coming.
    static constexpr UINT RedrawDelayMs = 250;

    UINT_PTR RedrawTimer() const { return reinterpret_cast<UINT_PTR>(this); }

    static void CALLBACK Redraw(HWND window, UINT, UINT_PTR timer, DWORD)
    {
        KillTimer(window, timer);
        auto& list = *reinterpret_cast<TListBoxWindow*>(timer);
        list.Deferred = false;
        list.Decor.HoldExtent(false);
        SendMessageA(window, WM_SETREDRAW, TRUE, 0);
        RedrawWindow(window, nullptr, nullptr, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE);
    }

    HWND Window;
    bool Extended;
    TListDecor Decor;
    bool Deferred = false;  // drawing is off until the timer redraws the list
};

}  // namespace

void TControl::TNativeDeleter::operator()(TNative* native) const { std::default_delete<TNative>()(native); }

TControl::TNativePtr CreateNativeWindow(TControl& control)
{
    TControl::TNativePtr native(new TControl::TNative);
    const char* windowClass = "BUTTON";
    DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
    DWORD extendedStyle = 0;
    bool container = false;
    switch (control.Kind()) {
    case ckForm:
        break;
    case ckPanel:
        windowClass = "STATIC";
        extendedStyle = WS_EX_CONTROLPARENT;
        container = true;
        break;
    case ckGroupBox:
        style |= BS_GROUPBOX;
        extendedStyle = WS_EX_CONTROLPARENT;
        container = true;
        break;
    case ckButton:
        style |= BS_PUSHBUTTON | WS_TABSTOP;
        break;
    case ckCheckBox:
        style |= BS_AUTOCHECKBOX | WS_TABSTOP;
        break;
    case ckListBox:
        windowClass = "LISTBOX";
        style |= WS_VSCROLL | WS_HSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | ListWindowStyle;
        if (static_cast<TListControl&>(control).Items.SelectionMode() == smExtended)
            style |= LBS_EXTENDEDSEL;
        extendedStyle = WS_EX_CLIENTEDGE;
        break;
    case ckStatusBar:
        RegisterBarClassesOnce();
        windowClass = STATUSCLASSNAMEA;
        // The layout places it; the bar would otherwise size itself.
        style |= CCS_NORESIZE | CCS_NOPARENTALIGN | CCS_NODIVIDER;
        break;
    case ckSplitter:
        RegisterClassOnce("QuillmereSplitter", SplitterProc, GetSysColorBrush(COLOR_BTNFACE));
        windowClass = "QuillmereSplitter";
        break;
    }

    if (control.Kind() == ckForm) {
        const auto& form = static_cast<const TForm&>(control);
        RegisterClassOnce(form.ClassName().c_str(), FormProc, GetSysColorBrush(COLOR_BTNFACE));
        // A sizeable frame, and no buttons or window menu in the title bar.
        style = WS_CAPTION | WS_THICKFRAME | WS_CLIPCHILDREN;
        extendedStyle = WS_EX_CONTROLPARENT;
        RECT frame{0, 0, Scaled(control.Bounds.Width), Scaled(control.Bounds.Height)};
        AdjustWindowRectEx(&frame, style, FALSE, extendedStyle);
        native->Font.reset(CreateFontA(-Scaled(11), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET,
                                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                                       "MS Sans Serif"));
        native->Window.reset(CreateWindowExA(extendedStyle, form.ClassName().c_str(), control.Caption().c_str(),
                                             style, CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left,
                                             frame.bottom - frame.top, nullptr, nullptr, GetModuleHandleA(nullptr),
                                             nullptr));
    } else {
        native->Window.reset(CreateWindowExA(extendedStyle, windowClass, control.Caption().c_str(), style, 0, 0, 0,
                                             0, ParentWindow(control), nullptr, GetModuleHandleA(nullptr), nullptr));
    }
    if (!native->Window)
        throw Exception("Unable to create the window of '" + control.Caption() + "'");
    SetWindowLongPtrA(native->Window.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&control));
    const HFONT font = control.Kind() == ckForm ? native->Font.get() : FormFont(control);
    SendMessageA(native->Window.get(), WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    if (container || control.Kind() == ckButton || control.Kind() == ckCheckBox) {
        SetPropA(native->Window.get(), OriginalProc, reinterpret_cast<HANDLE>(GetWindowLongPtrA(native->Window.get(), GWLP_WNDPROC)));
        SetWindowLongPtrA(native->Window.get(), GWLP_WNDPROC,
                          reinterpret_cast<LONG_PTR>(container ? ContainerProc : ButtonProc));
    }
    if (control.Kind() == ckListBox) {
        auto& list = static_cast<TListControl&>(control);
        SetUpListWindow(native->Window.get());
        native->View = std::make_unique<TListBoxWindow>(native->Window.get(),
                                                        list.Items.SelectionMode() == smExtended, list);
    }
    return native;
}

HWND WindowOf(const TControl& control) { return control.Native() != nullptr ? control.Native()->Window.get() : nullptr; }

void PlaceNativeWindow(TControl& control)
{
    if (control.Native() == nullptr || !control.Native()->Window)
        return;
    const TBounds& placed = control.Placed;
    MoveWindow(control.Native()->Window.get(), Scaled(placed.Left), Scaled(placed.Top), Scaled(placed.Width),
               Scaled(placed.Height), TRUE);
    if (!control.Hint().empty())
        ShowNativeHint(control);
}

// The hint belongs to the form, over the control's place: a disabled
// control gets no mouse messages, and the panels and group boxes around it
// pass them on to the form.
void ShowNativeHint(TControl& control)
{
    const TControl* root = &control;
    while (root->Parent() != nullptr)
        root = root->Parent();
    TControl::TNative* form = root->Native();
    const HWND window = WindowOf(control);
    if (form == nullptr || window == nullptr || root == &control)
        return;
    const HWND parent = form->Window.get();
    if (!form->Hints) {
        if (control.Hint().empty())
            return;
        RegisterBarClassesOnce();
        form->Hints.reset(CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr,
                                          WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, 0, 0, 0, 0, form->Window.get(),
                                          nullptr, GetModuleHandleA(nullptr), nullptr));
        if (!form->Hints)
            throw Exception("Unable to create the window of the hints");
    }
    TOOLINFOA tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = parent;
    tool.uId = reinterpret_cast<UINT_PTR>(window);
    SendMessageA(form->Hints.get(), TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    if (control.Hint().empty())
        return;
    tool.uFlags = TTF_TRACK | TTF_ABSOLUTE;
    GetWindowRect(window, &tool.rect);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&tool.rect), 2);
    std::string text = control.Hint();
    tool.lpszText = text.data();
    SendMessageA(form->Hints.get(), TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
}

void EnableNativeWindow(TControl& control)
{
    if (control.Native() != nullptr && control.Native()->Window)
        EnableWindow(control.Native()->Window.get(), control.Enabled() ? TRUE : FALSE);
}

bool TCheckBox::Checked() const { return SendMessageA(Native()->Window.get(), BM_GETCHECK, 0, 0) == BST_CHECKED; }

void TCheckBox::SetChecked(bool checked)
{
    SendMessageA(Native()->Window.get(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

IListBoxView* NativeListView(TControl& control) { return control.Native()->View.get(); }

void TForm::SetTabOrder(const std::vector<TControl*>& order)
{
    FTabOrder = order;
    // Tab moves through the windows in z-order, so sending each to the bottom
    // in turn leaves them in the order given.
    for (TControl* control : order)
        SetWindowPos(control->Native()->Window.get(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TForm::Show()
{
    RECT client;
    GetClientRect(Native()->Window.get(), &client);
    Placed = {0, 0, static_cast<int>(client.right / Scale()), static_cast<int>(client.bottom / Scale())};
    Realign();
    ShowWindow(Native()->Window.get(), SW_SHOW);
    UpdateWindow(Native()->Window.get());
}

void TForm::Close()
{
    Native()->Window.reset();
}

void AcceptNativeDrops(TListControl& control) { DragAcceptFiles(control.Native()->Window.get(), TRUE); }

void RefreshNativeLooks(TListControl& control)
{
    static_cast<TListBoxWindow&>(*control.Native()->View).RefreshLooks();
}

void ShowNativeText(TStatusBar& control)
{
    SendMessageA(control.Native()->Window.get(), SB_SETTEXTA, 0, reinterpret_cast<LPARAM>(control.Text().c_str()));
}
