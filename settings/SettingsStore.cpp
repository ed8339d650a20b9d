#include "settings/SettingsStore.h"

#include <string>

namespace {

struct TListValues {
    const char* Count;
    const char* Prefix;  // of the entries, followed by the position
};

constexpr TListValues FixedValues{"Fixed Items", "Fixed"};
constexpr TListValues IgnoreValues{"Ignore Items", "Ignore"};
constexpr TListValues FolderValues{"Folder Items", "Folder"};

void LoadList(const TRegistryKey& key, const TListValues& values, TListBox& list)
{
    if (!key.ValueExists(values.Count))
        return;
    const int count = key.ReadInteger(values.Count);
    if (count <= 0)
        return;
    list.Clear();
    const bool trusted = count <= TSettingsStore::MaxTrustedCount;
    for (int i = 0; i < count; ++i) {
        const std::string name = values.Prefix + std::to_string(i);
        if (!trusted && !key.ValueExists(name))
            return;
        list.Add(key.ReadString(name));
    }
}

void SaveList(TRegistryKey& key, const TListValues& values, const TListBox& list)
{
    key.WriteInteger(values.Count, list.Count());
    for (int i = 0; i < list.Count(); ++i)
        key.WriteString(values.Prefix + std::to_string(i), list.Get(i));
}

}  // namespace

void TSettingsStore::Load(TListBox& fixed, TListBox& ignore, TListBox& folders) const
{
    LoadList(Key, FixedValues, fixed);
    LoadList(Key, IgnoreValues, ignore);
    LoadList(Key, FolderValues, folders);
}

void TSettingsStore::Save(const TListBox& fixed, const TListBox& ignore, const TListBox& folders)
{
    SaveList(Key, FixedValues, fixed);
    SaveList(Key, IgnoreValues, ignore);
    SaveList(Key, FolderValues, folders);
}
