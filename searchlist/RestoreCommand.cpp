#include "searchlist/RestoreCommand.h"

#include "platform/Dialogs.h"
#include "ide/RunningIdeQuestion.h"

#include <algorithm>

namespace {

std::string TypeName(std::uint32_t type)
{
    switch (type) {
    case rdBinary:
        return "REG_BINARY";
    case rdInteger:
        return "REG_DWORD";
    case rdMultiString:
        return "REG_MULTI_SZ";
    default:
        return "type " + std::to_string(type);
    }
}

}  // namespace

std::string BackupLine(const TSearchPathBackup& backup)
{
    const std::string head =
        std::string(IdeVersions[backup.Version].Caption) + "   " + (backup.Time.empty() ? "(time unknown)" : backup.Time);
    if (!backup.Path.IsText())
        return head + "   not a search path (" + TypeName(backup.Path.Type()) + ")";
    const std::size_t entries = BackupEntries(backup).size();
    return head + "   " + std::to_string(entries) + (entries == 1 ? " entry" : " entries");
}

std::vector<std::string> BackupEntries(const TSearchPathBackup& backup)
{
    if (backup.Path.IsText())
        return SplitSearchPath(backup.Path.Text());
    // What is text in it: the strings of a REG_MULTI_SZ, or none.
    std::vector<std::string> strings;
    if (backup.Path.Type() == rdMultiString) {
        const std::string& text = backup.Path.Text();
        for (std::size_t start = 0; start <= text.size();) {
            const std::size_t end = std::min(text.find('\0', start), text.size());
            strings.push_back(text.substr(start, end - start));
            start = end + 1;
        }
    }
    return strings;
}

std::optional<std::size_t> RestoreSearchPath()
{
    const std::vector<TSearchPathBackup> backups = ReadAllBackups();
    TListChoice choice{"Restore Search Path", {}, {}, "Restore",
                       "There are no backups yet. Set Path keeps one each time it replaces a search path."};
    for (const TSearchPathBackup& backup : backups)
        choice.Lines.push_back(BackupLine(backup));
    choice.Details = [&](int line) { return BackupEntries(backups[static_cast<std::size_t>(line)]); };
    const int chosen = ChooseFromList(choice);
    if (chosen < 0)
        return std::nullopt;
    const TSearchPathBackup& backup = backups[static_cast<std::size_t>(chosen)];
    TIdeSelection version{};
    version[backup.Version] = true;
    if (!TRunningIdeQuestion().MayWrite(version))
        return std::nullopt;
    WriteSearchPath(backup.Version, backup.Path);
    return backup.Version;
}
