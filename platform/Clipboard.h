#pragma once

#include <string>

// The system's clipboard, as plain text in the ANSI code page.

// Replaces what the clipboard holds with the text.
void SetClipboardText(const std::string& text);
// The text the clipboard holds; "" when it holds none.
std::string ClipboardText();
