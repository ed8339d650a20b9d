#pragma once

#include "platform/Controls.h"
#include "platform/win32/UniqueHandle.h"

#include <windows.h>

#include <string>

// What the program's list box windows add to the system's list box: they
// draw their entries themselves (grey ones in the grey-text colour, each
// with the note its control gives), hand
// Delete, Ctrl+A, Ctrl+C and dropped files to their control, and scroll
// sideways when an entry is wider than the list.

// The style bits of such a list box, beside the usual ones.
constexpr DWORD ListWindowStyle = LBS_OWNERDRAWFIXED | LBS_HASSTRINGS;

// Fits the entries' height to the list's font and takes the list's keys and
// drops for its control (the window's user data).
void SetUpListWindow(HWND window);

// Draws one entry, as WM_DRAWITEM asks the list's parent to.
void DrawListEntry(const DRAWITEMSTRUCT& item);

// Redraws the entries when their greyness changes, and keeps the list's
// sideways extent at its widest entry: measured as entries come (only those
// that might be wider), and measured afresh only when one goes.
class TListDecor {
public:
    // The list's font must be set.
    TListDecor(HWND window, const TListControl& control);
    void Inserted(const std::string& text);
    void Deleted();
    void Cleared();
    // Redraws the entries, grey or not and with their notes, as the control says now.
    void RefreshLooks();
    // While the list's drawing is held back, so is its scroll extent, which
    // a scan widens many times in a row: under Wine each change costs half
    // a millisecond. Set once the hold ends.
    void HoldExtent(bool hold);

private:
    void SetWidest(int width);

    HWND Window;
    const TListControl& Control;
    // Holds the list's font: a scan measures many entries, and asking the
    // window for a device context each time costs more than the measuring.
    TUniqueMemoryDc Measure;
    int Widest = 0;
    int WidestCharacter;  // no text is wider than this many per character
    bool ExtentHeld = false;
    bool ExtentDue = false;  // Widest changed while the extent was held
};
