#include "searchlist/SearchPathBackups.h"

#include "platform/Exception.h"

#include <algorithm>

namespace {

bool IsText(std::uint32_t type) { return type == rdString || type == rdExpandString; }

// How many places to look at: the stored count when it can be trusted.
int PlacesToRead(const TRegistryKey& key)
{
    std::uint32_t type = 0;
    std::uint32_t size = 0;
    if (key.GetDataInfo("Count", type, size) && type == rdInteger && size == sizeof(std::int32_t)) {
        const std::int32_t count = key.ReadInteger("Count");
        if (count >= 0 && count <= MaxBackups)
            return count;
    }
    return MaxBackups;
}

std::vector<TSearchPathBackup> ReadFrom(const TRegistryKey& key, std::size_t version)
{
    std::vector<TSearchPathBackup> backups;
    const int places = PlacesToRead(key);
    for (int i = 0; i < places; ++i) {
        const std::string path = "Path" + std::to_string(i);
        const std::string time = "Time" + std::to_string(i);
        std::uint32_t type = 0;
        std::uint32_t size = 0;
        if (!key.GetDataInfo(path, type, size) || !IsText(type))
            continue;
        const bool timed = key.GetDataInfo(time, type, size) && type == rdString;
        backups.push_back({version, timed ? key.ReadString(time) : "", key.ReadText(path)});
    }
    return backups;
}

}  // namespace

std::string BackupKeyPath(const TIdeVersion& version)
{
    return std::string("\\Software\\Brenvik\\Quillmere\\Backups\\") + version.Caption;
}

std::vector<TSearchPathBackup> ReadBackups(std::size_t version)
{
    const std::string keyPath = BackupKeyPath(IdeVersions[version]);
    TRegistryKey key;
    if (!key.Open(keyPath, false, TKeyAccess::ReadOnly)) {
        if (key.OpenFailure() == TOpenFailure::NotFound)
            return {};
        throw Exception(std::string("The backups of ") + IdeVersions[version].Caption + "'s search path cannot be read (key '" +
                        keyPath + "')");
    }
    return ReadFrom(key, version);
}

std::vector<TSearchPathBackup> ReadAllBackups()
{
    std::vector<TSearchPathBackup> backups;
    for (std::size_t v = 0; v < IdeVersions.size(); ++v) {
        std::vector<TSearchPathBackup> version = ReadBackups(v);
        backups.insert(backups.end(), version.begin(), version.end());
    }
    // The stored form sorts as the time runs; each version is newest first already.
    std::stable_sort(backups.begin(), backups.end(),
                     [](const TSearchPathBackup& a, const TSearchPathBackup& b) { return a.Time > b.Time; });
    return backups;
}

void KeepBackup(std::size_t version, const TRegistryText& value, const std::string& time)
{
    const std::string keyPath = BackupKeyPath(IdeVersions[version]);
    TRegistryKey key;
    if (!key.Open(keyPath, true))
        throw Exception("the key '" + keyPath + "' cannot be opened for writing");
    std::vector<TSearchPathBackup> backups = ReadFrom(key, version);
    backups.insert(backups.begin(), {version, time, value});
    if (backups.size() > MaxBackups)
        backups.erase(backups.begin() + MaxBackups, backups.end());
    for (std::size_t i = 0; i < backups.size(); ++i) {
        key.WriteText("Path" + std::to_string(i), backups[i].Path);
        key.WriteString("Time" + std::to_string(i), backups[i].Time);
    }
    key.WriteInteger("Count", static_cast<std::int32_t>(backups.size()));
}
