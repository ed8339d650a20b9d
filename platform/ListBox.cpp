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

int TListBox::Add(const std::string& text)
{
    // After the entries that equal it, so equal entries keep their order.
    const auto place = std::upper_bound(Entries.begin(), Entries.end(), text,
                                        [](const std::string& t, const Entry& e) { return CompareText(t, e.Text) < 0; });
    const auto index = place - Entries.begin();
    try {
        Entries.insert(place, Entry{text});
    } catch (const std::bad_alloc&) {
        throw Exception("Unable to insert a line");
    } catch (const std::length_error&) {
        throw Exception("Unable to insert a line");
    }
    if (View != nullptr) {
        try {
            View->Inserted(static_cast<int>(index), text);
        } catch (...) {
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
    View->Cleared();
    for (int i = 0; i < Count(); ++i) {
        View->Inserted(i, Entries[static_cast<std::size_t>(i)].Text);
        View->SetSelected(i, Entries[static_cast<std::size_t>(i)].Selected);
    }
}

int TListBox::IndexOf(const std::string& text) const
{
    const auto first = std::lower_bound(Entries.begin(), Entries.end(), text,
                                        [](const Entry& e, const std::string& t) { return CompareText(e.Text, t) < 0; });
    if (first == Entries.end() || CompareText(first->Text, text) != 0)
        return -1;
    return static_cast<int>(first - Entries.begin());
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
    for (int i = 0; i < Count(); ++i)
        SetEntrySelected(i, i == index);
}

void TListBox::SetEntrySelected(int index, bool selected)
{
    Entries[static_cast<std::size_t>(index)].Selected = selected;
    if (View != nullptr)
        View->SetSelected(index, selected);
}

bool TListBox::Selected(int index) const
{
    CheckIndex(index);
    return View != nullptr ? View->Selected(index) : Entries[static_cast<std::size_t>(index)].Selected;
}

void TListBox::SetSelected(int index, bool selected)
{
    CheckIndex(index);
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
