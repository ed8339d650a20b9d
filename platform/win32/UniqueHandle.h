#pragma once

// One owner type per kind of system handle. Each owner is move-only, so a
// handle is closed exactly once, and knows the value its kind uses for "no
// handle": a find handle is invalid at INVALID_HANDLE_VALUE, every other
// kind at null.

#include <objbase.h>
#include <windows.h>

#include <utility>

template <class TKind>
class TUniqueAny {
public:
    using pointer = typename TKind::pointer;

    TUniqueAny() = default;
    explicit TUniqueAny(pointer value) : Value(value) {}
    ~TUniqueAny() { reset(); }
    TUniqueAny(TUniqueAny&& other) noexcept : Value(other.release()) {}
    TUniqueAny& operator=(TUniqueAny&& other) noexcept
    {
        if (this != &other)
            reset(other.release());
        return *this;
    }
    TUniqueAny(const TUniqueAny&) = delete;
    TUniqueAny& operator=(const TUniqueAny&) = delete;

    pointer get() const { return Value; }
    explicit operator bool() const { return Value != TKind::Invalid(); }

    // Closes the held handle, if any, and takes the new one.
    void reset(pointer value = TKind::Invalid())
    {
        const pointer old = std::exchange(Value, value);
        if (old != TKind::Invalid())
            TKind::Close(old);
    }
    // Gives the handle up without closing it.
    pointer release() { return std::exchange(Value, TKind::Invalid()); }
    // For calls that return a handle through an out parameter: closes the one
    // held first.
    pointer* put()
    {
        reset();
        return &Value;
    }

private:
    pointer Value = TKind::Invalid();
};

namespace UniqueHandleKinds {

template <class T, auto CloseFunction>
struct NullInvalid {
    using pointer = T;
    static pointer Invalid() { return nullptr; }
    static void Close(pointer value) { CloseFunction(value); }
};

struct FindHandle {
    using pointer = HANDLE;
    static pointer Invalid() { return INVALID_HANDLE_VALUE; }
    static void Close(pointer value) { FindClose(value); }
};

// CreateFile's and CreateToolhelp32Snapshot's handles are invalid at
// INVALID_HANDLE_VALUE, not at null.
struct FileHandle {
    using pointer = HANDLE;
    static pointer Invalid() { return INVALID_HANDLE_VALUE; }
    static void Close(pointer value) { CloseHandle(value); }
};

}  // namespace UniqueHandleKinds

using TUniqueKey = TUniqueAny<UniqueHandleKinds::NullInvalid<HKEY, RegCloseKey>>;
using TUniqueFindHandle = TUniqueAny<UniqueHandleKinds::FindHandle>;
using TUniqueFile = TUniqueAny<UniqueHandleKinds::FileHandle>;
using TUniqueSnapshot = TUniqueAny<UniqueHandleKinds::FileHandle>;
// Threads, events, mutexes, processes: every kernel object closed by CloseHandle.
using TUniqueHandle = TUniqueAny<UniqueHandleKinds::NullInvalid<HANDLE, CloseHandle>>;
using TUniqueWindow = TUniqueAny<UniqueHandleKinds::NullInvalid<HWND, DestroyWindow>>;
// A view of MapViewOfFile.
using TUniqueView = TUniqueAny<UniqueHandleKinds::NullInvalid<LPVOID, UnmapViewOfFile>>;
template <class TGdiObject>
using TUniqueGdiObject = TUniqueAny<UniqueHandleKinds::NullInvalid<TGdiObject, DeleteObject>>;
using TUniqueFont = TUniqueGdiObject<HFONT>;
using TUniqueBitmap = TUniqueGdiObject<HBITMAP>;
// A DC of CreateCompatibleDC.
using TUniqueMemoryDc = TUniqueAny<UniqueHandleKinds::NullInvalid<HDC, DeleteDC>>;
template <class T>
using TUniqueCoTaskMem = TUniqueAny<UniqueHandleKinds::NullInvalid<T*, CoTaskMemFree>>;

// A DC of GetDC, which ReleaseDC gives back with the window it came from.
class TUniqueWindowDc {
public:
    explicit TUniqueWindowDc(HWND window) : Window(window), Dc(GetDC(window)) {}
    ~TUniqueWindowDc()
    {
        if (Dc != nullptr)
            ReleaseDC(Window, Dc);
    }
    TUniqueWindowDc(TUniqueWindowDc&& other) noexcept
        : Window(other.Window), Dc(std::exchange(other.Dc, nullptr))
    {
    }
    TUniqueWindowDc& operator=(TUniqueWindowDc&&) = delete;
    TUniqueWindowDc(const TUniqueWindowDc&) = delete;
    TUniqueWindowDc& operator=(const TUniqueWindowDc&) = delete;

    HDC get() const { return Dc; }
    explicit operator bool() const { return Dc != nullptr; }

private:
    HWND Window;
    HDC Dc;
};

// COM on the calling thread for the object's lifetime. Only a call that
// succeeded (S_FALSE included: COM was already on) is matched by
// CoUninitialize.
class TComScope {
public:
    explicit TComScope(DWORD model) : Result(CoInitializeEx(nullptr, model)) {}
    ~TComScope()
    {
        if (SUCCEEDED(Result))
            CoUninitialize();
    }
    TComScope(const TComScope&) = delete;
    TComScope& operator=(const TComScope&) = delete;

    HRESULT Status() const { return Result; }

private:
    HRESULT Result;
};
