#pragma once

// What each backend of the controls supplies to the shared layout code.
#include "platform/Controls.h"

TControl::TNativePtr CreateNativeWindow(TControl& control);
// The list box window that mirrors a list control's entries; null when the
// list itself keeps them and the selection.
IListBoxView* NativeListView(TControl& control);
// Moves the control's window to where the layout placed it.
void PlaceNativeWindow(TControl& control);
// Makes the control's window take input or not, as Enabled() says.
void EnableNativeWindow(TControl& control);
// Shows the control's hint where it is now placed, or none.
void ShowNativeHint(TControl& control);
// Draws each entry of the list's window grey or not, with its note, as
// IsGreyed and NoteOf say now.
void RefreshNativeLooks(TListControl& control);
// Lets the list's window take files dropped from the file manager.
void AcceptNativeDrops(TListControl& control);
// Shows the status bar's text.
void ShowNativeText(TStatusBar& control);
