#include "cmdline/Commands.h"
#include "platform/CommandLine.h"
#include "platform/Exception.h"
#include "platform/MainThread.h"
#include "platform/Process.h"
#include "platform/StandardStream.h"

#include <ostream>

int main(int argc, char** argv)
{
    SetUpProcess();
    TStandardStream outStream(TStandardStream::TWhich::Output);
    TStandardStream errStream(TStandardStream::TWhich::Error);
    std::ostream out(&outStream);
    std::ostream err(&errStream);
    TConsole console{out, err, errStream.IsConsole(), [&] { return outStream.Failure(); }};
    TArguments arguments;
    try {
        arguments = ParseArguments(ProgramArguments(argc, argv));
    } catch (const Exception& wrong) {
        err << "QuillmereCmd: " << wrong.Message() << "\n\n" << UsageText() << std::flush;
        return ecWrongCommandLine;
    }
    InitMainThread();
    return RunCommand(arguments, console);
}
