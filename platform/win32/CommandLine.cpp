#include "platform/CommandLine.h"

#include <windows.h>

#include <shellapi.h>

#include <memory>

std::vector<std::u16string> ProgramArguments(int, char**)
{
    int count = 0;
    const std::unique_ptr<LPWSTR, decltype(&LocalFree)> words(CommandLineToArgvW(GetCommandLineW(), &count),
                                                               &LocalFree);
    std::vector<std::u16string> arguments;
    for (int i = 1; words && i < count; ++i)
        arguments.emplace_back(reinterpret_cast<const char16_t*>(words.get()[i]));
    return arguments;
}
