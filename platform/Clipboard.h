#pragma once

#include <string>

// The system's clipboard, as text in UTF-16: what is copied keeps every
// character, also those the ANSI code page lacks (programs that ask for ANSI
// text get the system's conversion).

// Replaces what the clipboard holds with the text.
void SetClipboardText(const std::u16string& text);
// The text the clipboard holds; "" when it holds none.
std::u16string ClipboardText();
