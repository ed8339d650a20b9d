#include "mainwindow/Form1.h"
#include "platform/Application.h"
#include "platform/CommandLine.h"
#include "platform/Exception.h"
#include "platform/FileName.h"
#include "platform/Process.h"
#include "searchlist/IdeInstallations.h"

namespace {

// The IDE's own switch, -rNAME, chooses the profile whose search paths the
// window edits.
void TakeArguments(const std::vector<std::u16string>& arguments)
{
    for (const std::u16string& exact : arguments) {
        const std::string argument = TFileName::FromExact(exact).Text();
        // The name as the command line gives it: one beyond the code page names its own key.
        if (argument.starts_with("-r") || argument.starts_with("-R"))
            SetIdeProfile(TFileName::FromExact(exact.substr(2)));
        else
            throw Exception("Unknown argument '" + argument +
                            "': Quillmere takes -rNAME, the IDE's switch for the profile NAME");
    }
}

}  // namespace

int main(int argc, char** argv)
{
    SetUpProcess();
    try {
        Application().Initialize();
        TakeArguments(ProgramArguments(argc, argv));
        // One copy per user session: two would each save their lists over the other's.
        if (Application().ActivateRunningCopy("Brenvik.Quillmere", TForm1::WindowClass))
            return 0;
        TForm1 form;
        Application().Run(form);
    } catch (...) {
        Application().HandleException(std::current_exception());
        return 1;
    }
    return 0;
}
