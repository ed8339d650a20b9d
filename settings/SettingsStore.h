#pragma once

#include "platform/ListBox.h"
#include "platform/Registry.h"

// The user's three lists, kept between runs under the product's own key in
// HKEY_CURRENT_USER: for each list a count ("Fixed Items", "Ignore Items",
// "Folder Items", REG_DWORD) and its entries in list order ("Fixed0",
// "Fixed1", ..., REG_SZ). The key stays open from Open to Close.
class TSettingsStore {
public:
    static constexpr const char* KeyPath = "\\Software\\Brenvik\\Quillmere";

    // A stored count above this is taken as damaged: only the entries that
    // are really stored from position 0 on are loaded, so a corrupt count
    // cannot fill a list with millions of empty entries.
    static constexpr int MaxTrustedCount = 10000;

    // Opens the key, creating it. When that fails no key is held: loading
    // then finds nothing, and saving fails at its first write.
    void Open() { Key.Open(KeyPath, true); }

    // Fills Fixed, then Ignore, then Folders. A list whose count is missing,
    // zero or negative keeps what it holds; otherwise it is cleared and gets
    // the stored entries, a missing one as an empty entry. A failure ends the
    // loading: the list being loaded keeps what it got, the later ones stay.
    void Load(TListBox& fixed, TListBox& ignore, TListBox& folders) const;

    // Writes Fixed, then Ignore, then Folders; a failure ends the saving.
    // Entries beyond a list's count that an earlier save left stay.
    void Save(const TListBox& fixed, const TListBox& ignore, const TListBox& folders);

    void Close() { Key.Close(); }

private:
    TRegistryKey Key;
};
