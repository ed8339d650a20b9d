#pragma once

#include "platform/ListBox.h"
#include "platform/Registry.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

// The user's three lists, kept between runs under the product's own key in
// HKEY_CURRENT_USER: for each list a count ("Fixed Items", "Ignore Items",
// "Folder Items", REG_DWORD) and its entries in list order ("Fixed0",
// "Fixed1", ..., REG_SZ), and the IDE versions ticked. The key stays open
// from Open to Close.
class TSettingsStore {
public:
    static constexpr const char* KeyPath = "\\Software\\Brenvik\\Quillmere";

    // What Fixed holds before anything is loaded: at a first run, and after
    // a save of no fixed entries.
    static constexpr std::array<const char*, 3> BuiltInFixed{"$(DELPHI)\\BIN", "$(DELPHI)\\IMPORTS", "$(DELPHI)\\LIB"};

    // A stored count above this is taken as damaged: only the entries that
    // are really stored from position 0 on are loaded, so a corrupt count
    // cannot fill a list with millions of empty entries.
    static constexpr int MaxTrustedCount = 10000;

    // Opens the key for reading and writing, creating it; when that is
    // refused, for reading only, and nothing is saved. When neither works no
    // key is held: loading then finds nothing, and saving fails at its first
    // write.
    void Open();
    // Opens the key for reading only, never creating it: nothing is saved.
    void OpenForReading();

    // Fills Fixed, then Ignore, then Folders, and goes on past any value that
    // cannot be read. A list whose count is zero, or missing with no entry
    // stored either (a first run), keeps what it holds; otherwise it gets the
    // stored entries that can be read, in positions below the count (from 0
    // up to the first missing one when the count is missing, above
    // MaxTrustedCount, negative or unreadable). Returns what
    // the user must be told: that the key cannot be written or opened, then
    // every value that could not be read.
    std::vector<std::string> Load(TListBox& fixed, TListBox& ignore, TListBox& folders);

    // Writes Fixed, then Ignore, then Folders; a failure ends the saving.
    // Nothing when the key is open for reading only. A list that had a value
    // that could not be read or was missing, and that holds what it loaded,
    // is left as stored. Every entry that was loaded is written back as it
    // was stored (type and text); the others as REG_SZ. The entries stored
    // past the list's count (an earlier, longer list's) are deleted.
    void Save(const TListBox& fixed, const TListBox& ignore, const TListBox& folders);

    enum class TList { Fixed, Ignore, Folders };
    // Saves one list as Save does, after an edit, so that an end without
    // Close loses nothing but the edit in progress.
    void Save(TList which, const TListBox& list);

    // The IDE versions the window has ticked, kept as their names ("5,7")
    // in "Versions" (REG_SZ); nothing when none were saved. A value that
    // cannot be read raises the registry's message.
    std::optional<std::string> LoadTicks() const;
    // Saves them; nothing when the key is open for reading only.
    void SaveTicks(const std::string& names);

    void Close() { Key.Close(); }

    // More unreadable values than this are summed up in one last line, so
    // that the box still fits the screen.
    static constexpr std::size_t MaxNamedValues = 20;

    // What one list loaded.
    struct TLoadedList {
        std::vector<std::string> Shown;     // the list as it was after loading
        bool Damaged = false;               // a value was unreadable or missing
    };

private:
    TRegistryKey Key;
    bool ReadOnly = false;
    std::array<TLoadedList, 3> Loaded;
};
