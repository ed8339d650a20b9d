#pragma once

#include <windows.h>

// A function of kernel32.dll that older Windows lacks, looked up when the
// program runs, so that the program still starts there: null where the
// system has none by that name.
template <class TFunction>
TFunction KernelFunction(const char* name)
{
    // Through void*: a FARPROC is no function of that type to the compiler.
    return reinterpret_cast<TFunction>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), name)));
}
