#include "mainwindow/Form1.h"
#include "platform/Application.h"
#include "platform/CommandLine.h"
#include "platform/Exception.h"
#include "platform/FileName.h"
#include "platform/Process.h"
#include "ide/Installations.h"

#include <optional>

namespace {

// The IDE's own switch, -rNAME, chooses the profile whose search paths the
// window edits.
void TakeArguments(const std::vector<std::u16string>& arguments)
{
    for (const std::u16string& exact : arguments) {
        const std::string argument = TFileName::FromExact(exact).Text();
        // The name as the command line gives it: one beyond the code page names its own key.
        if (argument.starts_with("-r") || argument.starts_with("-R")) {
            const TFileName profile = TFileName::FromExact(exact.substr(2));
            if (const std::string problem = ProfileNameProblem(profile); !problem.empty())
                throw Exception(problem);
            SetIdeProfile(profile);
        } else
            throw Exception("Unknown argument '" + argument +
                            "': Quillmere takes -rNAME, the IDE's switch for the profile NAME");
    }
}

// "Quillmere runs already on profile TeamA, and this start asked for profile
// TeamB. ..."; the IDE's own settings where there is no profile, and an
// unknown profile where the running copy does not say.
std::string OtherProfileText(const std::optional<TFileName>& running, const TFileName& asked)
{
    const auto named = [](const TFileName& profile) {
        return profile.Empty() ? std::string("the IDE's own settings") : "profile " + profile.Text();
    };
    const std::string theirs =
        running ? named(*running) : "an unknown profile (a copy of an earlier release does not tell which)";
    return "Quillmere runs already on " + theirs + ", and this start asked for " + named(asked) +
           ". One window runs at a time: close it, then start Quillmere again; nothing was changed";
}

}  // namespace

int main(int argc, char** argv)
{
    SetUpProcess();
    try {
        Application().Initialize();
        TakeArguments(ProgramArguments(argc, argv));
        // One copy per user session: two would each save their lists over the other's.
        std::u16string running;
        switch (Application().ActivateRunningCopy("Brenvik.Quillmere", TForm1::WindowClass, IdeProfile().Exact(), running)) {
        case TApplication::TOtherCopy::Activated: return 0;
        // Brought forward, it would let the user write into the profile not meant.
        case TApplication::TOtherCopy::OnOtherSubject:
            throw Exception(OtherProfileText(TFileName::FromExact(running), IdeProfile()));
        case TApplication::TOtherCopy::OnUnknownSubject: throw Exception(OtherProfileText(std::nullopt, IdeProfile()));
        case TApplication::TOtherCopy::None: break;
        }
        TForm1 form;
        Application().Run(form);
    } catch (...) {
        Application().HandleException(std::current_exception());
        return 1;
    }
    return 0;
}
