#include "platform/ControlsBackend.h"

// Headless controls: the state alone, for tests without a window system.
struct TControl::TNative {};

void TControl::TNativeDeleter::operator()(TNative* native) const { std::default_delete<TNative>()(native); }

TControl::TNativePtr CreateNativeWindow(TControl&) { return TControl::TNativePtr(new TControl::TNative); }

void PlaceNativeWindow(TControl&) {}

void EnableNativeWindow(TControl&) {}

void ShowNativeHint(TControl&) {}

bool TCheckBox::Checked() const { return FChecked; }

void TCheckBox::SetChecked(bool checked) { FChecked = checked; }

// The list itself keeps the selection here.
IListBoxView* NativeListView(TControl&) { return nullptr; }

void TForm::SetTabOrder(const std::vector<TControl*>& order) { FTabOrder = order; }

void TForm::Show() { Realign(); }

void TForm::Close() {}

void AcceptNativeDrops(TListControl&) {}

void RefreshNativeLooks(TListControl&) {}

void ShowNativeText(TStatusBar&) {}
