#include "platform/Controls.h"

#include "platform/ControlsBackend.h"

#include <algorithm>

TControl::TControl(TControlKind kind, TControl* parent, std::string caption, TAlign align, TBounds bounds)
    : Align(align), Bounds(bounds), Placed(bounds), FKind(kind), FParent(parent), FCaption(std::move(caption))
{
    if (FParent != nullptr)
        FParent->Children.push_back(this);
}

TControl::~TControl()
{
    FNative.reset();
    if (FParent != nullptr)
        std::erase(FParent->Children, this);
}

void TControl::CreateNative() { FNative = CreateNativeWindow(*this); }

// A group box's frame takes 2 units at the sides and the bottom; its caption,
// a line of the form's 11-unit font laid over the top edge, takes 15 there.
TBounds TControl::ClientArea() const
{
    if (FKind == ckGroupBox)
        return {2, 15, std::max(0, Placed.Width - 4), std::max(0, Placed.Height - 17)};
    return {0, 0, Placed.Width, Placed.Height};
}

void TControl::Realign()
{
    TBounds free = ClientArea();
    const TBounds client = free;
    for (TAlign pass : {alTop, alBottom, alLeft, alRight, alClient, alNone}) {
        for (TControl* child : Children) {
            if (child->Align != pass)
                continue;
            TBounds& placed = child->Placed;
            switch (pass) {
            case alTop:
                placed = {free.Left, free.Top, free.Width, std::min(child->Bounds.Height, free.Height)};
                free.Top += placed.Height;
                free.Height -= placed.Height;
                break;
            case alBottom:
                placed.Height = std::min(child->Bounds.Height, free.Height);
                placed = {free.Left, free.Top + free.Height - placed.Height, free.Width, placed.Height};
                free.Height -= placed.Height;
                break;
            case alLeft:
                placed = {free.Left, free.Top, std::min(child->Bounds.Width, free.Width), free.Height};
                free.Left += placed.Width;
                free.Width -= placed.Width;
                break;
            case alRight:
                placed.Width = std::min(child->Bounds.Width, free.Width);
                placed = {free.Left + free.Width - placed.Width, free.Top, placed.Width, free.Height};
                free.Width -= placed.Width;
                break;
            case alClient:
                placed = free;
                break;
            case alNone:
                placed = {client.Left + child->Bounds.Left, client.Top + child->Bounds.Top, child->Bounds.Width,
                          child->Bounds.Height};
                break;
            }
            PlaceNativeWindow(*child);
            child->Realign();
        }
    }
}

void TControl::SetEnabled(bool enabled)
{
    FEnabled = enabled;
    EnableNativeWindow(*this);
}

void TControl::SetHint(std::string hint)
{
    FHint = std::move(hint);
    ShowNativeHint(*this);
}

void TForm::EndSession()
{
    if (OnEndSession)
        OnEndSession();
}

void TButton::Click()
{
    if (OnClick)
        OnClick();
}

void TCheckBox::Click()
{
    SetChecked(!Checked());
    Clicked();
}

void TCheckBox::Clicked()
{
    if (OnClick)
        OnClick();
}

TCheckBox::TCheckBox(TControl* parent, std::string caption, TBounds bounds, bool checked)
    : TControl(ckCheckBox, parent, std::move(caption), alNone, bounds), FChecked(checked)
{
    CreateNative();
    SetChecked(checked);
}

TListControl::TListControl(TControl* parent, TListBox& items, TAlign align)
    : TControl(ckListBox, parent, "", align, {}), Items(items)
{
    CreateNative();
    Items.AttachView(NativeListView(*this));
}

TListControl::~TListControl() { Items.AttachView(nullptr); }

void TListControl::PressKey(TListKey key)
{
    if (OnKey)
        OnKey(key);
}

void TListControl::RefreshLooks() { RefreshNativeLooks(*this); }

void TListControl::AcceptDrops(std::function<void(const std::vector<std::string>&)> onDrop)
{
    OnDrop = std::move(onDrop);
    AcceptNativeDrops(*this);
}

void TListControl::Drop(const std::vector<std::string>& paths)
{
    if (OnDrop)
        OnDrop(paths);
}

TStatusBar::TStatusBar(TControl* parent) : TControl(ckStatusBar, parent, "", alBottom, {0, 0, 0, DesignHeight})
{
    CreateNative();
}

void TStatusBar::SetText(const std::string& text)
{
    FText = text;
    ShowNativeText(*this);
}

TForm::TForm(std::string className, std::string caption, int clientWidth, int clientHeight)
    : TControl(ckForm, nullptr, std::move(caption), alNone, {0, 0, clientWidth, clientHeight}),
      FClassName(std::move(className))
{
    CreateNative();
}

TSplitter::TSplitter(TControl* parent, TAlign align, TControl& target, int minSize)
    : TControl(ckSplitter, parent, "", align, {0, 0, 3, 3}), Target(target), MinSize(minSize)
{
    CreateNative();
}

void TSplitter::MoveBy(int delta)
{
    switch (Align) {
    case alLeft: Target.Bounds.Width = std::max(MinSize, Target.Bounds.Width + delta); break;
    case alRight: Target.Bounds.Width = std::max(MinSize, Target.Bounds.Width - delta); break;
    case alTop: Target.Bounds.Height = std::max(MinSize, Target.Bounds.Height + delta); break;
    case alBottom: Target.Bounds.Height = std::max(MinSize, Target.Bounds.Height - delta); break;
    default: return;
    }
    if (Parent() != nullptr)
        Parent()->Realign();
}
