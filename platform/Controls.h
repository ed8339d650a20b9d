#pragma once

#include "platform/ListBox.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// Where a control sits in its parent: against one side (keeping its height
// or width there), filling what the others leave, or at its own bounds.
enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

enum TControlKind { ckForm, ckPanel, ckGroupBox, ckButton, ckCheckBox, ckListBox, ckSplitter, ckStatusBar };

// A rectangle in layout units: pixels at 96 dots per inch.
struct TBounds {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};

// A control of a form. On Windows it is a window of the system's standard
// classes (BUTTON, LISTBOX, STATIC) with its caption as the window text; the
// headless backend keeps the state alone. A parent lays its children out by
// their Align, in the order they were made; the parent owns none of them.
class TControl {
public:
    TControl(TControlKind kind, TControl* parent, std::string caption, TAlign align, TBounds bounds);
    virtual ~TControl();
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    TControlKind Kind() const { return FKind; }
    TControl* Parent() const { return FParent; }
    const std::string& Caption() const { return FCaption; }
    // The children, in the order they were made.
    const std::vector<TControl*>& Controls() const { return Children; }

    // Whether the user can work the control; a disabled one looks greyed.
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool enabled);
    // Shown while the pointer rests on the control, also when it is
    // disabled; none when empty.
    const std::string& Hint() const { return FHint; }
    void SetHint(std::string hint);

    TAlign Align;
    TBounds Bounds;  // the designed place and size; aligned sides follow the parent
    TBounds Placed;  // where the last layout put it

    // Places the children in this control's client area, and theirs in turn.
    void Realign();

    struct TNative;  // the backend's window
    struct TNativeDeleter {
        void operator()(TNative* native) const;
    };
    using TNativePtr = std::unique_ptr<TNative, TNativeDeleter>;
    TNative* Native() const { return FNative.get(); }

protected:
    void CreateNative();

private:
    TBounds ClientArea() const;

    TControlKind FKind;
    TControl* FParent;
    std::string FCaption;
    std::vector<TControl*> Children;
    bool FEnabled = true;
    std::string FHint;
    TNativePtr FNative;
};

class TPanel : public TControl {
public:
    TPanel(TControl* parent, TAlign align, TBounds bounds) : TControl(ckPanel, parent, "", align, bounds)
    {
        CreateNative();
    }
};

class TGroupBox : public TControl {
public:
    TGroupBox(TControl* parent, std::string caption, TAlign align, TBounds bounds)
        : TControl(ckGroupBox, parent, std::move(caption), align, bounds)
    {
        CreateNative();
    }
};

class TButton : public TControl {
public:
    TButton(TControl* parent, std::string caption, TBounds bounds) : TControl(ckButton, parent, std::move(caption), alNone, bounds)
    {
        CreateNative();
    }
    std::function<void()> OnClick;
    // What a press of the button does.
    void Click();
};

class TCheckBox : public TControl {
public:
    TCheckBox(TControl* parent, std::string caption, TBounds bounds, bool checked);
    // The state the user sees and changes.
    bool Checked() const;
    void SetChecked(bool checked);
    // Told after the user changed the state.
    std::function<void()> OnClick;
    // What the user's click does: the state changes, then OnClick is told.
    void Click();
    // The system changed the state on the user's click: OnClick is told.
    void Clicked();

private:
    bool FChecked;  // headless only
};

// The keys a list control hands to its owner; the others work as the
// system's list box has them work.
enum class TListKey { Delete, SelectAll, Copy };

// A list box on screen: the list's entries, in the list's order. An entry
// wider than the list makes it scroll sideways.
class TListControl : public TControl {
public:
    TListControl(TControl* parent, TListBox& items, TAlign align);
    ~TListControl() override;
    TListBox& Items;

    // Delete, Ctrl+A and Ctrl+C pressed in the list.
    std::function<void(TListKey key)> OnKey;
    void PressKey(TListKey key);

    // Whether an entry is drawn in the system's grey-text colour; asked when
    // the entry enters the list, and of every entry by RefreshLooks. Null:
    // none is.
    std::function<bool(const std::string& entry)> IsGreyed;
    // A note drawn after the entry at that position, apart from it and in
    // the grey-text colour, "" for none; it is no part of the entry, which
    // alone is copied and read by other programs. Asked as IsGreyed is.
    std::function<std::string(int index)> NoteOf;
    // Asks IsGreyed and NoteOf again of every entry, once their answers have changed.
    void RefreshLooks();

    // From then on the list takes files and folders dropped onto it from the
    // file manager, and hands over their full paths.
    void AcceptDrops(std::function<void(const std::vector<std::string>& paths)> onDrop);
    void Drop(const std::vector<std::string>& paths);

private:
    std::function<void(const std::vector<std::string>&)> OnDrop;
};

// The system's status bar, along the bottom of its parent: one line of text.
class TStatusBar : public TControl {
public:
    static constexpr int DesignHeight = 19;
    explicit TStatusBar(TControl* parent);
    const std::string& Text() const { return FText; }
    void SetText(const std::string& text);

private:
    std::string FText;
};

// A bar that the user drags to resize the control next to it.
class TSplitter : public TControl {
public:
    TSplitter(TControl* parent, TAlign align, TControl& target, int minSize);
    // Moves the bar: positive towards the right or the bottom.
    void MoveBy(int delta);

private:
    TControl& Target;
    int MinSize;
};

// A top-level window. On Windows its class is registered under the given name.
class TForm : public TControl {
public:
    TForm(std::string className, std::string caption, int clientWidth, int clientHeight);
    const std::string& ClassName() const { return FClassName; }
    // Sets the keyboard order of the controls, first to last.
    void SetTabOrder(const std::vector<TControl*>& order);
    const std::vector<TControl*>& TabOrder() const { return FTabOrder; }
    void Show();
    // Hides and destroys the window; on Windows that ends the message loop.
    void Close();

    // Runs when the user's session ends (log-off, shut-down, restart): the
    // process is ended soon after, without the window being closed.
    std::function<void()> OnEndSession;
    void EndSession();

private:
    std::string FClassName;
    std::vector<TControl*> FTabOrder;
};
