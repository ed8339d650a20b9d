#include "platform/Clipboard.h"

// The program's own clipboard, for tests without a window system.
namespace {

std::string& Held()
{
    static std::string text;
    return text;
}

}  // namespace

void SetClipboardText(const std::string& text) { Held() = text; }

std::string ClipboardText() { return Held(); }
