#include "platform/RunningPrograms.h"

#include "platform/win32/UniqueHandle.h"

#include <windows.h>

#include <tlhelp32.h>

namespace {

std::wstring Wide(const std::string& text)
{
    const int size = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
    if (size <= 0)
        return L"";
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, wide.data(), size);
    wide.resize(static_cast<std::size_t>(size) - 1);
    return wide;
}

std::wstring FileNameOf(const std::wstring& path) { return path.substr(path.find_last_of(L"\\/") + 1); }

// The program a process runs: the path of its first module, the .exe. A
// 64-bit program sees a 32-bit process's modules only when it asks for them
// apart (TH32CS_SNAPMODULE32), which Windows before Vista refuses: then it
// asks without.
std::wstring ProgramOf(DWORD processId)
{
    for (const DWORD modules : {DWORD{TH32CS_SNAPMODULE | TH32CS_SNAPMODULE32}, DWORD{TH32CS_SNAPMODULE}}) {
        const TUniqueSnapshot snapshot(CreateToolhelp32Snapshot(modules, processId));
        MODULEENTRY32W module{};
        module.dwSize = sizeof module;
        if (snapshot && Module32FirstW(snapshot.get(), &module))
            return module.szExePath;
    }
    return L"";
}

}  // namespace

// The processes' names come first: only a process of the program's name is
// asked for its full path, which takes a snapshot of its modules. Windows XP
// has no call that gives a process's full path without one.
bool ProgramIsRunning(const std::string& path)
{
    const std::wstring program = Wide(path);
    if (program.empty())
        return false;
    const std::wstring name = FileNameOf(program);
    const TUniqueSnapshot processes(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    PROCESSENTRY32W process{};
    process.dwSize = sizeof process;
    if (!processes || !Process32FirstW(processes.get(), &process))
        return false;
    do {
        if (lstrcmpiW(FileNameOf(process.szExeFile).c_str(), name.c_str()) == 0 &&
            lstrcmpiW(ProgramOf(process.th32ProcessID).c_str(), program.c_str()) == 0)
            return true;
    } while (Process32NextW(processes.get(), &process));
    return false;
}
