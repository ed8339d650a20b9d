#include "searchlist/RestoreCommand.h"

#include "platform/Dialogs.h"

std::string BackupLine(const TSearchPathBackup& backup)
{
    const std::size_t entries = BackupEntries(backup).size();
    return std::string(IdeVersions[backup.Version].Caption) + "   " +
           (backup.Time.empty() ? "(time unknown)" : backup.Time) + "   " + std::to_string(entries) +
           (entries == 1 ? " entry" : " entries");
}

std::vector<std::string> BackupEntries(const TSearchPathBackup& backup) { return SplitSearchPath(backup.Path.Text()); }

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
    WriteSearchPath(backup.Version, backup.Path);
    return backup.Version;
}
