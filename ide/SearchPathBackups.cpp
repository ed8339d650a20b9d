#include "ide/SearchPathBackups.h"

#include "platform/Exception.h"
#include "ide/Installations.h"

#include <algorithm>
#include <array>

namespace {

// The places a key may hold: a spare one beyond MaxBackups keeps a full
// set's oldest readable while the others shift over its place. Readers
// before it stop at MaxBackups places, and the spare has names of its own,
// so that nothing numbered lies beyond them.
constexpr int Places = MaxBackups + 1;

std::string PlaceName(const char* what, int place)
{
    return what + (place == MaxBackups ? std::string("Spare") : std::to_string(place));
}
std::string PathName(int place) { return PlaceName("Path", place); }
std::string TimeName(int place) { return PlaceName("Time", place); }
std::string TypeName(int place) { return PlaceName("Type", place); }

// A place readers see: its Path is text, or the data of a value of another
// type, kept as REG_BINARY beside its type.
bool Shown(const TRegistryKey& key, int place)
{
    std::uint32_t type = 0;
    std::uint32_t size = 0;
    if (!key.GetDataInfo(PathName(place), type, size))
        return false;
    if (type == rdString || type == rdExpandString)
        return true;
    return type == rdBinary && key.GetDataInfo(TypeName(place), type, size) && type == rdInteger &&
           size == sizeof(std::int32_t);
}

TRegistryText ReadPath(const TRegistryKey& key, int place)
{
    const TRegistryText path = key.ReadStored(PathName(place));
    return path.IsText() ? path : path.Retyped(static_cast<std::uint32_t>(key.ReadInteger(TypeName(place))));
}

// The stored count when it can be trusted, else -1.
int StoredCount(const TRegistryKey& key)
{
    std::uint32_t type = 0;
    std::uint32_t size = 0;
    if (key.GetDataInfo("Count", type, size) && type == rdInteger && size == sizeof(std::int32_t)) {
        const std::int32_t count = key.ReadInteger("Count");
        if (count >= 0 && count <= Places)
            return count;
    }
    return -1;
}

// How many places to look at: the stored count when it can be trusted.
int PlacesToRead(const TRegistryKey& key)
{
    const int count = StoredCount(key);
    return count < 0 ? MaxBackups : count;
}

bool SameBackup(const TSearchPathBackup& a, const TSearchPathBackup& b)
{
    return a.Time == b.Time && a.Path.SameStored(b.Path);
}

// A backup and the places that hold it, lowest first.
struct TFound {
    TSearchPathBackup Backup;
    std::vector<int> At;
};

std::vector<TFound> ReadFrom(const TRegistryKey& key, std::size_t version)
{
    std::vector<TFound> found;
    const int places = PlacesToRead(key);
    for (int i = 0; i < places; ++i) {
        if (!Shown(key, i))
            continue;
        std::uint32_t type = 0;
        std::uint32_t size = 0;
        const bool timed = key.GetDataInfo(TimeName(i), type, size) && type == rdString;
        TSearchPathBackup backup{version, timed ? key.ReadString(TimeName(i)) : "", ReadPath(key, i)};
        // A keep that stopped halfway leaves a backup in two places next to
        // each other: it is one backup.
        if (!found.empty() && SameBackup(found.back().Backup, backup))
            found.back().At.push_back(i);
        else
            found.push_back({std::move(backup), {i}});
    }
    return found;
}

// Writes the places of an open backups key, knowing which of them readers
// see. Readers pass over a Path that is a number, so writing one over it
// hides the place while its Path, Time and Type do not belong together.
class TPlaceWriter {
public:
    explicit TPlaceWriter(TRegistryKey& key) : Key(key), Count(StoredCount(key))
    {
        Range = Count < 0 ? MaxBackups : Count;
        for (int i = 0; i < Places; ++i)
            Text[static_cast<std::size_t>(i)] = Shown(key, i);
    }

    // How many places readers look at.
    int Seen() const { return Range; }
    // A backup readers see there.
    bool Shows(int place) const { return place < Range && Text[static_cast<std::size_t>(place)]; }

    void Hide(int place)
    {
        if (Text[static_cast<std::size_t>(place)]) {
            Key.WriteInteger(PathName(place), 0);
            Text[static_cast<std::size_t>(place)] = false;
        }
    }

    void Put(int place, const TSearchPathBackup& backup)
    {
        if (Shows(place))
            Hide(place);
        Key.WriteString(TimeName(place), backup.Time);
        if (backup.Path.IsText()) {
            Key.WriteText(PathName(place), backup.Path);
        } else {
            Key.WriteInteger(TypeName(place), static_cast<std::int32_t>(backup.Path.Type()));
            Key.WriteText(PathName(place), backup.Path.Retyped(rdBinary));
        }
        Text[static_cast<std::size_t>(place)] = true;
    }

    void SetCount(int count)
    {
        if (Count != count)
            Key.WriteInteger("Count", count);
        Count = Range = count;
    }

private:
    TRegistryKey& Key;
    int Count;  // -1 when readers do not trust it
    int Range;
    std::array<bool, Places> Text{};
};

}  // namespace

TKeyPath BackupKeyPath(const TIdeVersion& version)
{
    const TKeyPath backups("\\Software\\Brenvik\\Quillmere\\Backups\\");
    if (IdeProfile().Empty())
        return backups + version.Caption;
    return TKeyPath::FromExact((backups + "Profiles\\").Exact() + IdeProfile().Exact()) + "\\" + version.Caption;
}

std::vector<TSearchPathBackup> ReadBackups(std::size_t version)
{
    const TKeyPath keyPath = BackupKeyPath(IdeVersions[version]);
    TRegistryKey key;
    if (!key.Open(keyPath, false, TKeyAccess::ReadOnly)) {
        if (key.OpenFailure() == TOpenFailure::NotFound)
            return {};
        throw Exception(std::string("The backups of ") + IdeVersions[version].Caption + "'s search path cannot be read (key '" +
                        keyPath.Text() + "')");
    }
    std::vector<TSearchPathBackup> backups;
    for (TFound& found : ReadFrom(key, version))
        backups.push_back(std::move(found.Backup));
    return backups;
}

std::vector<TSearchPathBackup> ReadAllBackups()
{
    std::vector<std::vector<TSearchPathBackup>> versions;
    std::size_t total = 0;
    for (std::size_t v = 0; v < IdeVersions.size(); ++v) {
        versions.push_back(ReadBackups(v));
        total += versions.back().size();
    }
    // Each version's order is the order its backups were kept in: a clock set
    // back must not put its older backup first. Only the versions are merged
    // by time, the earlier version first on equal times; "" (unknown) is
    // below every time, so those come last.
    std::vector<std::size_t> next(versions.size(), 0);
    std::vector<TSearchPathBackup> backups;
    backups.reserve(total);
    while (backups.size() < total) {
        std::size_t newest = versions.size();
        for (std::size_t v = 0; v < versions.size(); ++v) {
            if (next[v] < versions[v].size() &&
                (newest == versions.size() || versions[v][next[v]].Time > versions[newest][next[newest]].Time))
                newest = v;
        }
        backups.push_back(versions[newest][next[newest]++]);
    }
    return backups;
}

// Each backup moves one place on by copying: it is written to its new place
// before the place it leaves is written over or hidden, and a place is hidden
// while its Path and Time are rewritten. So a write that fails, wherever it
// comes, leaves every backup readable with its own time (a copy next to its
// original is read as one). The new backup shows with the last write, unless
// the oldest must go: then the last write is the Count that drops it.
void KeepBackup(std::size_t version, const TRegistryText& value, const std::string& time)
{
    const TKeyPath keyPath = BackupKeyPath(IdeVersions[version]);
    TRegistryKey key;
    if (!key.Open(keyPath, true))
        throw Exception("the key '" + keyPath.Text() + "' cannot be opened for writing");
    std::vector<TFound> found = ReadFrom(key, version);
    TPlaceWriter places(key);
    // Copies a failed keep left behind are dropped first: each backup is in one place then.
    for (TFound& each : found) {
        for (std::size_t i = 1; i < each.At.size(); ++i)
            places.Hide(each.At[i]);
        each.At.resize(1);
    }
    const int stored = static_cast<int>(found.size());
    const int kept = std::min(stored, MaxBackups - 1);  // the old ones that stay, at 1 .. kept
    const auto at = [&](int i) { return found[static_cast<std::size_t>(i)].At.front(); };
    const auto backup = [&](int i) -> const TSearchPathBackup& { return found[static_cast<std::size_t>(i)].Backup; };

    // Backup i goes to place i + 1. Those from `atOwn` on sit beyond their
    // numbers, where damage left gaps: they go to lower places, lowest first,
    // each to a place no backup shows, and only then leave their own.
    int atOwn = 0;
    while (atOwn < stored && at(atOwn) == atOwn)
        ++atOwn;
    for (int i = atOwn; i < kept; ++i) {
        if (at(i) != i + 1) {
            places.Put(i + 1, backup(i));
            places.Hide(at(i));
        }
    }
    // Those before sit at their own numbers: they go one place on, highest
    // first, each over the one copied just before it.
    const int shifting = std::min(atOwn, kept);
    if (shifting > 0) {
        if (shifting < atOwn && !places.Shows(MaxBackups)) {
            // A full set: its oldest, which this keep drops, stays readable
            // at the spare place until Count drops it. (When a failed keep
            // left one there already, one of the two leaving goes first.)
            places.Put(MaxBackups, backup(shifting));
            places.SetCount(MaxBackups + 1);
        }
        for (int i = shifting - 1; i >= 0; --i) {
            places.Put(i + 1, backup(i));
            // The place written was the first beyond what readers saw.
            if (places.Seen() <= i + 1)
                places.SetCount(i + 2);
        }
    }
    const int count = kept + 1;
    const TSearchPathBackup newest{version, time, value};
    if (stored == kept && places.Seen() >= count) {
        // Nothing is dropped: readers may look at the new count before the
        // new backup shows.
        places.SetCount(count);
        places.Put(0, newest);
    } else {
        places.Put(0, newest);
        places.SetCount(count);
    }
}
