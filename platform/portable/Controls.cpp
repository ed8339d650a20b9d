#include "platform/ControlsBackend.h"

// Headless controls: the state alone, for tests without a window system.
struct TControl::TNative {};

void TControl::TNativeDeleter::operator()(TNative* native) const { std::default_delete<TNative>()(native); }

TControl::TNativePtr CreateNativeWindow(TControl&) { return TControl::TNativePtr(new TControl::TNative); }

void PlaceNativeWindow(TControl&) {}

void EnableNativeWindow(TControl&) {}

TCheckBox::TCheckBox(TControl* parent, std::string caption, TBounds bounds, bool checked)
    : TControl(ckCheckBox, parent, std::move(caption), alNone, bounds), FChecked(checked)
{
    CreateNative();
}

bool TCheckBox::Checked() const { return FChecked; }

void TCheckBox::SetChecked(bool checked) { FChecked = checked; }

// The list itself keeps the selection here.
TListControl::TListControl(TControl* parent, TListBox& items, TAlign align)
    : TControl(ckListBox, parent, "", align, {}), Items(items)
{
    CreateNative();
}

TListControl::~TListControl() = default;

TForm::TForm(std::string className, std::string caption, int clientWidth, int clientHeight)
    : TControl(ckForm, nullptr, std::move(caption), alNone, {0, 0, clientWidth, clientHeight}),
      FClassName(std::move(className))
{
    CreateNative();
}

void TForm::SetTabOrder(const std::vector<TControl*>& order) { FTabOrder = order; }

void TForm::Show() { Realign(); }

void TForm::Close() {}
