#include "platform/Clipboard.h"

#include "platform/Application.h"
#include "platform/Controls.h"
#include "platform/Exception.h"
#include "platform/win32/UniqueHandle.h"
#include "platform/win32/Window.h"

#include <windows.h>

#include <cstring>

namespace {

using TUniqueGlobal = TUniqueAny<UniqueHandleKinds::NullInvalid<HGLOBAL, GlobalFree>>;

// The clipboard is open for as long as this lives. Opened without a window,
// EmptyClipboard leaves it without an owner and SetClipboardData may then
// fail; so the main window owns it, or, where there is none (a program
// without a form), a window made for the purpose.
class TOpenClipboard {
public:
    TOpenClipboard() : Open(OpenClipboard(Owner()) != FALSE) {}
    TOpenClipboard(const TOpenClipboard&) = delete;
    TOpenClipboard& operator=(const TOpenClipboard&) = delete;
    ~TOpenClipboard()
    {
        if (Open)
            CloseClipboard();
    }
    bool IsOpen() const { return Open; }

private:
    HWND Owner()
    {
        if (const TForm* form = Application().MainForm; form != nullptr && WindowOf(*form) != nullptr)
            return WindowOf(*form);
        StandIn.reset(CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleA(nullptr),
                                       nullptr));
        return StandIn.get();
    }

    TUniqueWindow StandIn;  // destroyed after the clipboard is closed
    bool Open;
};

}  // namespace

void SetClipboardText(const std::u16string& text)
{
    const std::size_t size = (text.size() + 1) * sizeof(char16_t);
    TUniqueGlobal memory(GlobalAlloc(GMEM_MOVEABLE, size));
    void* data = memory ? GlobalLock(memory.get()) : nullptr;
    if (data == nullptr)
        throw Exception("Not enough memory for the clipboard");
    std::memcpy(data, text.c_str(), size);
    GlobalUnlock(memory.get());
    const TOpenClipboard clipboard;
    if (!clipboard.IsOpen() || !EmptyClipboard() || SetClipboardData(CF_UNICODETEXT, memory.get()) == nullptr)
        throw Exception("Cannot open the clipboard");
    // The clipboard owns the memory now.
    memory.release();
}

std::u16string ClipboardText()
{
    const TOpenClipboard clipboard;
    const HANDLE memory = clipboard.IsOpen() ? GetClipboardData(CF_UNICODETEXT) : nullptr;
    const auto* data = memory != nullptr ? static_cast<const char16_t*>(GlobalLock(memory)) : nullptr;
    if (data == nullptr)
        return {};
    std::u16string text(data);
    GlobalUnlock(memory);
    return text;
}
