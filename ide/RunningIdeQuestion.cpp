#include "ide/RunningIdeQuestion.h"

#include "platform/Dialogs.h"
#include "platform/Exception.h"
#include "ide/Installations.h"
#include "ide/RunningIde.h"

bool TRunningIdeQuestion::MayWrite(const TIdeSelection& versions)
{
    for (std::size_t v = 0; v < IdeVersions.size(); ++v) {
        if (!versions[v])
            continue;
        const std::optional<TRunningIde> running = RunningIdeAt(v);
        if (running && !AskYesNo(RunningText(v, *running, false) + " Write anyway?"))
            return false;
        Allowed[v] = Allowed[v] || running;
    }
    return true;
}

void TRunningIdeQuestion::CheckBeforeWrite(std::size_t version)
{
    if (Allowed[version])
        return;
    if (const std::optional<TRunningIde> running = RunningIdeAt(version)) {
        const std::string text = RunningText(version, *running, false);
        if (!AskYesNo(text + " Write anyway?"))
            throw Exception(text);
        Allowed[version] = true;
    }
}
