#include "platform/StandardStream.h"

#include "platform/win32/SystemError.h"

#include <windows.h>

namespace {

HANDLE HandleOf(TStandardStream::TWhich which)
{
    return GetStdHandle(which == TStandardStream::TWhich::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
}

}  // namespace

bool TStandardStream::IsConsole() const
{
    DWORD mode = 0;
    return GetConsoleMode(HandleOf(Which), &mode) != FALSE;
}

bool TStandardStream::Write(const std::string& text)
{
    const HANDLE handle = HandleOf(Which);
    DWORD error = ERROR_SUCCESS;
    if (IsConsole()) {
        // The console shows the OEM code page: it gets the text, not the ANSI bytes.
        const int size = static_cast<int>(text.size());
        std::wstring wide(static_cast<std::size_t>(MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0)), L'\0');
        MultiByteToWideChar(CP_ACP, 0, text.data(), size, wide.data(), static_cast<int>(wide.size()));
        for (std::size_t at = 0; at < wide.size() && error == ERROR_SUCCESS;) {
            DWORD written = 0;
            if (!WriteConsoleW(handle, wide.data() + at, static_cast<DWORD>(wide.size() - at), &written, nullptr) ||
                written == 0)
                error = GetLastError() != ERROR_SUCCESS ? GetLastError() : ERROR_WRITE_FAULT;
            at += written;
        }
    } else {
        std::string bytes;
        for (const char c : text)
            bytes += c == '\n' ? "\r\n" : std::string(1, c);
        for (std::size_t at = 0; at < bytes.size() && error == ERROR_SUCCESS;) {
            DWORD written = 0;
            if (!WriteFile(handle, bytes.data() + at, static_cast<DWORD>(bytes.size() - at), &written, nullptr) ||
                written == 0)
                error = GetLastError() != ERROR_SUCCESS ? GetLastError() : ERROR_WRITE_FAULT;
            at += written;
        }
    }
    if (error == ERROR_SUCCESS)
        return true;
    const std::string message = SystemError("", error).Message();
    Failed = message.starts_with(": ") ? message.substr(2) : message;
    return false;
}
