#pragma once

#include "platform/AsciiCase.h"
#include "platform/Registry.h"

#include <optional>

#include <string>
#include <vector>

// What shows a list box on screen: it mirrors every change of the entries,
// and it holds the selection, which the user changes there.
class IListBoxView {
public:
    virtual ~IListBoxView() = default;
    virtual void Inserted(int index, const std::string& text) = 0;
    virtual void Deleted(int index) = 0;
    virtual void Cleared() = 0;
    virtual bool Selected(int index) const = 0;
    virtual void SetSelected(int index, bool selected) = 0;
};

// How many entries of a list box the user may select.
enum TSelectionMode {
    smSingle,    // one entry or none
    smExtended,  // any number: click, Shift+click for a range, Ctrl+click to toggle
};

// The entries and selection of a list box. Entries are always sorted
// ascending by CompareText; two entries that differ only in case keep the
// order in which they came. Add never tests for duplicates. Positions count
// from 0. Entries may be of any length. An entry read from the registry keeps
// its stored form beside the text shown, so that two entries shown alike
// (characters the code page lacks) are never taken for each other.
class TListBox {
public:
    explicit TListBox(TSelectionMode mode = smSingle) : Mode(mode) {}

    int Count() const { return static_cast<int>(Entries.size()); }
    // Raises "List index out of bounds (%d)" for a position outside the list.
    const std::string& Get(int index) const;
    // Inserts the text at its sorted place and returns that position; raises
    // "Unable to insert a line" when the list cannot take another entry.
    int Add(const std::string& text);
    // Adds the text shown of a stored text, keeping the stored form.
    int Add(const TRegistryText& text);
    // The entry as stored: as it was added, or the text as REG_SZ.
    TRegistryText Stored(int index) const;
    void Delete(int index);
    void Clear();
    // The position of the first entry equal to the text with letter case
    // ignored, or -1; an entry whose text shown is not its exact text equals
    // only the same exact text. Takes logarithmic time.
    int IndexOf(const std::string& text) const;
    int IndexOf(const TRegistryText& text) const;

    TSelectionMode SelectionMode() const { return Mode; }
    // The selected position of a single-selection list, or -1. Setting it
    // selects that entry alone; -1 clears the selection.
    int ItemIndex() const;
    void SetItemIndex(int index);
    bool Selected(int index) const;
    // For an extended-selection list: adds or removes one entry. For a
    // single-selection one, selecting an entry deselects the other.
    void SetSelected(int index, bool selected);
    int SelCount() const;

    // Puts the list on screen; from then on the view holds the selection.
    // The view must outlive the list or be detached with nullptr.
    void AttachView(IListBoxView* view);

private:
    struct Entry {
        std::string Text;
        bool Selected = false;
        std::optional<TRegistryText> Stored;
    };

    int Insert(Entry entry);
    int Find(const std::string& shown, const TRegistryText* stored) const;

    void CheckIndex(int index) const;
    void SetEntrySelected(int index, bool selected);

    TSelectionMode Mode;
    std::vector<Entry> Entries;
    IListBoxView* View = nullptr;
};
