#include "cmdline/Commands.h"
#include "platform/Console.h"
#include "platform/MainThread.h"
#include "platform/Exception.h"
#include "platform/Process.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    SetUpProcess();
    TArguments arguments;
    try {
        arguments = ParseArguments(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const Exception& wrong) {
        std::cerr << "QuillmereCmd: " << wrong.Message() << "\n\n" << UsageText();
        return ecWrongCommandLine;
    }
    if (arguments.Command == TCommand::Help) {
        std::cout << UsageText();
        return ecDone;
    }
    if (arguments.Command == TCommand::Version) {
        std::cout << "QuillmereCmd " << QUILLMERE_VERSION << '\n';
        return ecDone;
    }
    InitMainThread();
    TConsole console{std::cout, std::cerr, StandardErrorIsConsole()};
    const TExitCode code = RunCommand(arguments, console);
    std::cout.flush();
    return code;
}
