#include "platform/Clipboard.h"

// The program's own clipboard, for tests without a window system.
namespace {

std::u16string& Held()
{
    static std::u16string text;
    return text;
}

}  // namespace

void SetClipboardText(const std::u16string& text) { Held() = text; }

std::u16string ClipboardText() { return Held(); }
