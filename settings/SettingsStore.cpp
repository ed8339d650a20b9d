#include "settings/SettingsStore.h"

#include "platform/Exception.h"
#include "platform/ListValues.h"

#include <string>

namespace {

struct TListValues {
    const char* Count;
    const char* Prefix;  // of the entries, followed by the position
};

constexpr TListValues FixedValues{"Fixed Items", "Fixed"};
constexpr TListValues IgnoreValues{"Ignore Items", "Ignore"};
constexpr TListValues FolderValues{"Folder Items", "Folder"};

const std::string KeyName = std::string("HKEY_CURRENT_USER") + TSettingsStore::KeyPath;

std::vector<std::string> EntriesOf(const TListBox& list)
{
    std::vector<std::string> entries;
    for (int i = 0; i < list.Count(); ++i)
        entries.push_back(list.Get(i));
    return entries;
}

// The stored count; below 0 when it cannot be trusted to say how many entries there are.
int ReadCount(const TRegistryKey& key, const char* name, TSettingsStore::TLoadedList& loaded,
              std::vector<std::string>& unreadable)
{
    try {
        const int count = key.ReadInteger(name);
        if (count >= 0 && count <= TSettingsStore::MaxTrustedCount)
            return count;
        // Too large to be real: damaged too, but not worth a word.
        if (count < 0)
            unreadable.push_back(std::string("Invalid count for '") + name + "'");
    } catch (const Exception& e) {
        unreadable.push_back(e.Message());
    }
    loaded.Damaged = true;
    return -1;
}

void LoadList(const TRegistryKey& key, const TListValues& values, TListBox& list,
              TSettingsStore::TLoadedList& loaded, std::vector<std::string>& unreadable)
{
    loaded = {};
    const std::string first = values.Prefix + std::string("0");
    int count = 0;
    if (key.ValueExists(values.Count)) {
        count = ReadCount(key, values.Count, loaded, unreadable);
    } else if (key.ValueExists(first)) {
        // Entries without their count are damaged data, not a first run.
        unreadable.push_back(std::string("The count '") + values.Count + "' is missing");
        loaded.Damaged = true;
        count = -1;
    }
    if (count != 0) {
        list.Clear();
        // An untrusted count stops at the first missing entry; a trusted
        // one passes over a gap, and the stored form is then kept.
        for (int i = 0; count < 0 || i < count; ++i) {
            const std::string name = values.Prefix + std::to_string(i);
            if (!key.ValueExists(name)) {
                if (count < 0)
                    break;
                loaded.Damaged = true;
                continue;
            }
            try {
                list.Add(key.ReadText(name));
            } catch (const Exception& e) {
                unreadable.push_back(e.Message());
                loaded.Damaged = true;
            }
        }
    }
    loaded.Shown = EntriesOf(list);
}

void SaveList(TRegistryKey& key, const TListValues& values, const TListBox& list, TSettingsStore::TLoadedList& loaded)
{
    if (loaded.Damaged && EntriesOf(list) == loaded.Shown)
        return;
    // Each entry goes back in the form it was loaded in, or as REG_SZ.
    key.WriteInteger(values.Count, list.Count());
    for (int i = 0; i < list.Count(); ++i)
        key.WriteText(values.Prefix + std::to_string(i), list.Stored(i));
    // A lost count loads by the entries: one deleted must not come back.
    DeleteEntriesPast(TSettingsStore::KeyPath, values.Prefix, list.Count());
    // What is stored now is the list as shown, whatever it holds later.
    loaded.Damaged = false;
}

}  // namespace

void TSettingsStore::Open()
{
    ReadOnly = !Key.Open(KeyPath, true) && Key.Open(KeyPath, false, TKeyAccess::ReadOnly);
}

void TSettingsStore::OpenForReading()
{
    ReadOnly = true;
    Key.Open(KeyPath, false, TKeyAccess::ReadOnly);
}

std::vector<std::string> TSettingsStore::Load(TListBox& fixed, TListBox& ignore, TListBox& folders)
{
    std::vector<std::string> messages;
    if (ReadOnly)
        messages.push_back("The settings cannot be saved: the key '" + KeyName + "' cannot be written");
    else if (!Key.IsOpen())
        messages.push_back("The settings cannot be loaded or saved: the key '" + KeyName + "' cannot be opened");
    std::vector<std::string> unreadable;
    LoadList(Key, FixedValues, fixed, Loaded[0], unreadable);
    LoadList(Key, IgnoreValues, ignore, Loaded[1], unreadable);
    LoadList(Key, FolderValues, folders, Loaded[2], unreadable);
    for (std::size_t i = 0; i < unreadable.size() && i < MaxNamedValues; ++i)
        messages.push_back(unreadable[i]);
    if (unreadable.size() > MaxNamedValues)
        messages.push_back("and " + std::to_string(unreadable.size() - MaxNamedValues) +
                           " more values that could not be read");
    return messages;
}

void TSettingsStore::Save(const TListBox& fixed, const TListBox& ignore, const TListBox& folders)
{
    Save(TList::Fixed, fixed);
    Save(TList::Ignore, ignore);
    Save(TList::Folders, folders);
}

void TSettingsStore::Save(TList which, const TListBox& list)
{
    if (ReadOnly)
        return;
    const TListValues* values[] = {&FixedValues, &IgnoreValues, &FolderValues};
    const auto index = static_cast<std::size_t>(which);
    SaveList(Key, *values[index], list, Loaded[index]);
}

namespace {

constexpr const char* TicksValue = "Versions";

}  // namespace

std::optional<std::string> TSettingsStore::LoadTicks() const
{
    if (Key.IsOpen() && Key.ValueExists(TicksValue))
        return Key.ReadString(TicksValue);
    return std::nullopt;
}

void TSettingsStore::SaveTicks(const std::string& names)
{
    if (!ReadOnly)
        Key.WriteString(TicksValue, names);
}
