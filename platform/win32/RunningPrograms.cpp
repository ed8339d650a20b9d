#include "platform/RunningPrograms.h"

#include "platform/win32/KernelFunction.h"
#include "platform/win32/SystemError.h"
#include "platform/win32/UniqueHandle.h"
#include "platform/win32/WideCase.h"

#include <windows.h>

#include <tlhelp32.h>

#include <algorithm>
#include <optional>
#include <vector>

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

// The user's own session: another user's IDE keeps its settings in that
// user's registry, and its path cannot be read by this one.
bool InThisSession(DWORD processId)
{
    DWORD own = 0;
    DWORD theirs = 0;
    return !ProcessIdToSessionId(GetCurrentProcessId(), &own) || !ProcessIdToSessionId(processId, &theirs) ||
           own == theirs;
}

std::wstring FileNameOf(const std::wstring& path) { return path.substr(path.find_last_of(L"\\/") + 1); }

// A path call's answer: it returns the length written, or the size it needs
// (with the NUL) when the buffer is too small, or 0 on failure ("").
template <class TCall>
std::wstring PathAnswer(TCall call)
{
    std::wstring text(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = call(text.data(), static_cast<DWORD>(text.size()));
        if (length == 0)
            return L"";
        if (length < text.size()) {
            text.resize(length);
            return text;
        }
        text.resize(length);
    }
}

std::wstring Expanded(const std::wstring& text)
{
    // Its answer counts the NUL, also when it fits.
    const DWORD size = ExpandEnvironmentStringsW(text.c_str(), nullptr, 0);
    std::wstring expanded(size, L'\0');
    if (size == 0 || ExpandEnvironmentStringsW(text.c_str(), expanded.data(), size) != size)
        return text;
    expanded.resize(size - 1);
    return expanded;
}

bool IsFile(const std::wstring& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// The program a command starts, read as Windows reads a command: a quoted
// path; else the first run of words that names a file; else, where none
// does, the text up to ".exe" and the arguments after it.
std::wstring ProgramOfCommand(const std::wstring& command)
{
    const std::size_t first = command.find_first_not_of(L" \t");
    if (first == std::wstring::npos)
        return L"";
    if (command[first] == L'"') {
        const std::size_t close = command.find(L'"', first + 1);
        return command.substr(first + 1, close == std::wstring::npos ? std::wstring::npos : close - first - 1);
    }
    std::wstring text = command.substr(first);
    for (std::size_t space = text.find(L' '); space != std::wstring::npos; space = text.find(L' ', space + 1))
        if (IsFile(text.substr(0, space)))
            return text.substr(0, space);
    const std::wstring upper = UpperCased(text);
    for (std::size_t exe = upper.find(L".EXE"); exe != std::wstring::npos; exe = upper.find(L".EXE", exe + 1))
        if (exe + 4 < upper.size() && (upper[exe + 4] == L' ' || upper[exe + 4] == L'\t'))
            return text.substr(0, exe + 4);
    return text.substr(0, text.find_last_not_of(L" \t") + 1);
}

// The path as Windows names the file: "\" for "/", no doubled "\" (but the
// two that begin a share's name), full, and each name in its long form
// where the file exists.
std::wstring Normalized(std::wstring path)
{
    for (wchar_t& c : path)
        if (c == L'/')
            c = L'\\';
    for (std::size_t doubled = path.find(L"\\\\", 1); doubled != std::wstring::npos; doubled = path.find(L"\\\\", doubled))
        path.erase(doubled, 1);
    const std::wstring full = PathAnswer([&](wchar_t* buffer, DWORD size) {
        return GetFullPathNameW(path.c_str(), size, buffer, nullptr);
    });
    if (full.empty())
        return path;
    const std::wstring longForm =
        PathAnswer([&](wchar_t* buffer, DWORD size) { return GetLongPathNameW(full.c_str(), buffer, size); });
    return longForm.empty() ? full : longForm;
}

std::wstring ShortForm(const std::wstring& path)
{
    return PathAnswer([&](wchar_t* buffer, DWORD size) { return GetShortPathNameW(path.c_str(), buffer, size); });
}

// Which file a path opens: two paths name one file where these agree,
// whatever names lead there.
struct TFileIdentity {
    DWORD Volume;
    DWORD IndexHigh;
    DWORD IndexLow;
    bool operator==(const TFileIdentity&) const = default;
};

std::optional<TFileIdentity> IdentityOf(const std::wstring& path)
{
    // No access asked: a running program's file opens so, and nothing is read.
    const TUniqueFile file(CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                       OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION information{};
    if (!file || !GetFileInformationByHandle(file.get(), &information))
        return std::nullopt;
    return TFileIdentity{information.dwVolumeSerialNumber, information.nFileIndexHigh, information.nFileIndexLow};
}

// One program the command may mean, with the names a process of it has.
struct TCandidate {
    std::wstring Path;
    std::optional<TFileIdentity> Identity;
    std::vector<std::wstring> FileNames;  // long and short
};

std::vector<TCandidate> CandidatesOf(const std::string& command)
{
    const std::wstring given = Wide(command);
    std::vector<std::wstring> expansions{Expanded(given)};
    // The record is a 32-bit installer's, which reads these folders as a
    // 32-bit program does: a 64-bit one must name them so too.
    if (sizeof(void*) == 8) {
        std::wstring text = given;
        std::wstring upper = UpperCased(text);
        for (const wchar_t* variable : {L"%PROGRAMFILES%", L"%COMMONPROGRAMFILES%"})
            for (std::size_t at = upper.find(variable); at != std::wstring::npos; at = upper.find(variable, at + 1)) {
                const std::size_t end = at + lstrlenW(variable) - 1;
                text.insert(end, L"(x86)");
                upper.insert(end, L"(X86)");
            }
        if (text != given)
            expansions.push_back(Expanded(text));
    }
    std::vector<TCandidate> candidates;
    for (const std::wstring& expansion : expansions) {
        const std::wstring program = ProgramOfCommand(expansion);
        if (program.empty())
            continue;
        TCandidate candidate{Normalized(program), std::nullopt, {}};
        candidate.Identity = IdentityOf(candidate.Path);
        candidate.FileNames.push_back(FileNameOf(candidate.Path));
        if (const std::wstring shortForm = ShortForm(candidate.Path); !shortForm.empty())
            candidate.FileNames.push_back(FileNameOf(shortForm));
        candidates.push_back(std::move(candidate));
    }
    return candidates;
}

// The full path of the program a process runs; "" where it cannot be read.
// Windows Vista and later tell it for a process of either bitness that this
// user may query; before them only a snapshot of the process's modules
// does, which a 64-bit program takes of a 32-bit process only when it asks
// for 32-bit modules apart (TH32CS_SNAPMODULE32), refused before Vista.
std::wstring ImagePathOf(DWORD processId)
{
    using TQueryImageName = BOOL(WINAPI*)(HANDLE, DWORD, LPWSTR, PDWORD);
    static const auto queryImageName = KernelFunction<TQueryImageName>("QueryFullProcessImageNameW");
    if (queryImageName != nullptr) {
        const TUniqueHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
        std::wstring path(32768, L'\0');
        auto size = static_cast<DWORD>(path.size());
        if (process && queryImageName(process.get(), 0, path.data(), &size)) {
            path.resize(size);
            return path;
        }
    }
    for (const DWORD modules : {DWORD{TH32CS_SNAPMODULE | TH32CS_SNAPMODULE32}, DWORD{TH32CS_SNAPMODULE}}) {
        const TUniqueSnapshot snapshot(CreateToolhelp32Snapshot(modules, processId));
        MODULEENTRY32W module{};
        module.dwSize = sizeof module;
        if (snapshot && Module32FirstW(snapshot.get(), &module))
            return module.szExePath;
    }
    return L"";
}

bool Runs(const TCandidate& candidate, const std::wstring& imagePath)
{
    if (SameIgnoringCase(Normalized(imagePath), candidate.Path))
        return true;
    const std::optional<TFileIdentity> identity = IdentityOf(imagePath);
    return identity && identity == candidate.Identity;
}

}  // namespace

// Only a process of one of the program's file names is asked for its path:
// the processes' names come with the list, their paths do not.
TProgramState ProgramState(const std::string& command)
{
    const std::vector<TCandidate> candidates = CandidatesOf(command);
    if (candidates.empty())
        return TProgramState::NotRunning;
    const TUniqueSnapshot processes(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    PROCESSENTRY32W process{};
    process.dwSize = sizeof process;
    // The list holds this process at least: an empty one is a failure too.
    if (!processes || !Process32FirstW(processes.get(), &process))
        throw SystemError(ProgramsNotListed, GetLastError());
    TProgramState state = TProgramState::NotRunning;
    do {
        const std::wstring name = FileNameOf(process.szExeFile);
        const auto namesakeOf = [&](const TCandidate& candidate) {
            return std::any_of(candidate.FileNames.begin(), candidate.FileNames.end(),
                               [&](const std::wstring& fileName) { return SameIgnoringCase(name, fileName); });
        };
        if (std::none_of(candidates.begin(), candidates.end(), namesakeOf) || !InThisSession(process.th32ProcessID))
            continue;
        const std::wstring imagePath = ImagePathOf(process.th32ProcessID);
        if (imagePath.empty())
            state = TProgramState::PathUnread;
        else if (std::any_of(candidates.begin(), candidates.end(), [&](const TCandidate& candidate) {
                     return namesakeOf(candidate) && Runs(candidate, imagePath);
                 }))
            return TProgramState::Running;
    } while (Process32NextW(processes.get(), &process));
    return state;
}
