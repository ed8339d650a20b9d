/*
 * Keeps the entries sorted by CompareText, so that Insert and Find can search by halves, and
 * passes changes on to the attached view. Both forms of Add end in Insert, and both of IndexOf in
 * Find. Each entry has a selection flag of its own, but while a view is attached its answer
 * counts, and ItemIndex and SelCount get it through Selected.
 */
#include "platform/ListBox.h"

#include "platform/Exception.h"

#include <algorithm>
#include <new>
#include <stdexcept>

void TListBox::CheckIndex(int index) const
{
    if (index < 0 || index >= Count())
        throw Exception("List index out of bounds (" + std::to_string(index) + ")");
}

const std::string& TListBox::Get(int index) const
{
    CheckIndex(index);
    return Entries[static_cast<std::size_t>(index)].Text;
}

int TListBox::Add(const std::string& text) { return Insert(Entry{text, false, std::nullopt}); }

int TListBox::Add(const TRegistryText& text) { return Insert(Entry{text.Text(), false, text}); }

TRegistryText TListBox::Stored(int index) const
{
    CheckIndex(index);
    const Entry& entry = Entries[static_cast<std::size_t>(index)];
    return entry.Stored ? *entry.Stored : TRegistryText::FromString(entry.Text);
}

int TListBox::Insert(Entry entry)
{
    // After the entries that equal it, so equal entries keep their order.
    const auto place = std::upper_bound(Entries.begin(), Entries.end(), entry.Text,
                                        [](const std::string& t, const Entry& e) { return CompareText(t, e.Text) < 0; });
    // Kept as a number because the insertion below may move the entries in memory, which makes the
    // iterator invalid.
    const auto index = place - Entries.begin();
    // Copied before the entry is moved into the list, as the view still needs the text afterwards.
    const std::string text = entry.Text;
    try {
        Entries.insert(place, std::move(entry));
    } catch (const std::bad_alloc&) {
        throw Exception("Unable to insert a line");
    } catch (const std::length_error&) {
        throw Exception("Unable to insert a line");
    }
    if (View != nullptr) {
        try {
            View->Inserted(static_cast<int>(index), text);
        } catch (...) {
            // Without its line in the view, the entry would shift every later position against the
            // screen, so it is taken out again before the failure goes on.
            Entries.erase(Entries.begin() + index);
            throw;
        }
    }
    return static_cast<int>(index);
}

void TListBox::Delete(int index)
{
    CheckIndex(index);
    Entries.erase(Entries.begin() + index);
    if (View != nullptr)
        View->Deleted(index);
}

void TListBox::Clear()
{
    Entries.clear();
    if (View != nullptr)
        View->Cleared();
}

void TListBox::AttachView(IListBoxView* view)
{
    View = view;
    if (View == nullptr)
        return;
    // Emptied first, so that the view's positions match the list's from 0 on, whatever it showed
    // before.
    View->Cleared();
    for (int i = 0; i < Count(); ++i) {
        View->Inserted(i, Entries[static_cast<std::size_t>(i)].Text);
        View->SetSelected(i, Entries[static_cast<std::size_t>(i)].Selected);
    }
}

// Texts shown alike differ only where one of them is lossy: then their
// exact texts decide. A plain text is never lossy, so it needs no exact text.
int TListBox::IndexOf(const std::string& text) const { return Find(text, nullptr); }

int TListBox::IndexOf(const TRegistryText& text) const { return Find(text.Text(), &text); }

// The binary search finds the first entry shown like the text, and the loop walks on through its
// equals. Two exact names that are both shown as "?.txt" meet in that run and are told apart by
// their exact texts.
int TListBox::Find(const std::string& shown, const TRegistryText* stored) const
{
    auto at = std::lower_bound(Entries.begin(), Entries.end(), shown,
                               [](const Entry& e, const std::string& t) { return CompareText(e.Text, t) < 0; });
    for (; at != Entries.end() && CompareText(at->Text, shown) == 0; ++at) {
        const bool entryLossy = at->Stored && at->Stored->Lossy();
        const bool lossy = entryLossy || (stored != nullptr && stored->Lossy());
        if (!lossy)
            return static_cast<int>(at - Entries.begin());
        // A plain text has no stored form to compare, so it passes over lossy entries and may
        // still match a later one.
        if (stored != nullptr && CompareText(Stored(static_cast<int>(at - Entries.begin())).Exact(), stored->Exact()) == 0)
            return static_cast<int>(at - Entries.begin());
    }
    return -1;
}

int TListBox::ItemIndex() const
{
    for (int i = 0; i < Count(); ++i)
        if (Selected(i))
            return i;
    return -1;
}

void TListBox::SetItemIndex(int index)
{
    if (index != -1)
        CheckIndex(index);
    // Goes through all entries, so the former selection is cleared too; -1 matches none and leaves
    // nothing selected.
    for (int i = 0; i < Count(); ++i)
        SetEntrySelected(i, i == index);
}

void TListBox::SetEntrySelected(int index, bool selected)
{
    // The index is not checked here; the callers have done so. The flag is set even with a view
    // attached.
    Entries[static_cast<std::size_t>(index)].Selected = selected;
    if (View != nullptr)
        View->SetSelected(index, selected);
}

bool TListBox::Selected(int index) const
{
    CheckIndex(index);
    // The user changes the selection in the view, which does not update the entry's flag.
    return View != nullptr ? View->Selected(index) : Entries[static_cast<std::size_t>(index)].Selected;
}

void TListBox::SetSelected(int index, bool selected)
{
    CheckIndex(index);
    // Deselecting in a single-selection list takes the other branch and touches that entry alone.
    if (Mode == smSingle && selected)
        SetItemIndex(index);
    else
        SetEntrySelected(index, selected);
}

int TListBox::SelCount() const
{
    int count = 0;
    for (int i = 0; i < Count(); ++i)
        count += Selected(i);
    return count;
}
