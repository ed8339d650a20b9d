#include "ide/RunningIdeQuestion.h"

#include "platform/Dialogs.h"
#include "platform/Exception.h"
#include "ide/RunningIde.h"

#include <vector>

std::optional<std::string> TRunningIdeQuestion::Refusal(std::size_t version)
{
    std::vector<TRunningIde> running;
    try {
        running = RunningIdesAt(version);
    } catch (const Exception& unlisted) {
        if (UnlistedToldOf[version])
            return std::nullopt;
        if (!AskYesNo(unlisted.Message() + " Write anyway?"))
            return unlisted.Message();
        UnlistedToldOf[version] = true;
        return std::nullopt;
    }
    for (const TRunningIde& ide : running) {
        if (RunningToldOf[ide.Version])
            continue;
        const std::string text = RunningText(version, ide, false);
        if (!AskYesNo(text + " Write anyway?"))
            return text;
        RunningToldOf[ide.Version] = true;
    }
    return std::nullopt;
}

bool TRunningIdeQuestion::MayWrite(const TIdeSelection& versions)
{
    for (std::size_t v = 0; v < IdeVersions.size(); ++v)
        if (versions[v] && Refusal(v))
            return false;
    return true;
}

void TRunningIdeQuestion::CheckBeforeWrite(std::size_t version)
{
    if (const std::optional<std::string> refused = Refusal(version))
        throw Exception(*refused);
}
