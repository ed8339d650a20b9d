// The C++ library's threads (MinGW-w64's winpthreads) import GetTickCount64,
// which came with Windows Vista: Windows XP would refuse to start a program
// that imports it. This file fills the import's slot itself, so the program
// imports nothing by that name: the system's function where it has one, and
// on XP the 32-bit tick count carried on past its wrap every 49.7 days. It
// must be linked into the program as an object of its own, before the
// libraries, for the linker to take it instead of the system's import.

#include "platform/TickExtension.h"
#include "platform/win32/KernelFunction.h"

#include <windows.h>

#include <atomic>

namespace {

ULONGLONG WINAPI CarriedTickCount()
{
    // The highest count handed out, shared by every thread that asks; it
    // starts at the first reading, however long the system has run.
    static std::atomic<ULONGLONG> last{GetTickCount()};
    const DWORD now = GetTickCount();
    ULONGLONG seen = last.load();
    for (;;) {
        const ULONGLONG count = ExtendedTickCount(seen, now);
        if (count == seen || last.compare_exchange_weak(seen, count))
            return count;
    }
}

using TTickCount64 = ULONGLONG(WINAPI*)();

ULONGLONG WINAPI TickCount64()
{
    static const TTickCount64 system = [] {
        const auto found = KernelFunction<TTickCount64>("GetTickCount64");
        return found != nullptr ? found : &CarriedTickCount;
    }();
    return system();
}

}  // namespace

// The slot, by the name the import library gives it.
#ifdef _WIN64
#define QUILLMERE_TICK_COUNT_SLOT "__imp_GetTickCount64"
#else
#define QUILLMERE_TICK_COUNT_SLOT "__imp__GetTickCount64@0"
#endif
extern "C" {
TTickCount64 QuillmereTickCount64Slot __asm__(QUILLMERE_TICK_COUNT_SLOT) = &TickCount64;
}
