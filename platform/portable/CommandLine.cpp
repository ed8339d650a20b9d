#include "platform/CommandLine.h"

std::vector<std::u16string> ProgramArguments(int argc, char** argv)
{
    std::vector<std::u16string> arguments;
    for (int i = 1; i < argc; ++i) {
        std::u16string argument;
        for (const char* c = argv[i]; *c != '\0'; ++c)
            argument += static_cast<char16_t>(static_cast<unsigned char>(*c));
        arguments.push_back(std::move(argument));
    }
    return arguments;
}
