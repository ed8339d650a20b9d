#include "searchlist/RunningIdeQuestion.h"

#include "platform/Dialogs.h"
#include "searchlist/IdeInstallations.h"

bool MayWriteWhileRunning(const TIdeSelection& versions)
{
    for (std::size_t v = 0; v < IdeVersions.size(); ++v)
        if (versions[v] && IsRunning(IdeVersions[v]) && !AskYesNo(RunningText(IdeVersions[v]) + " Write anyway?"))
            return false;
    return true;
}
