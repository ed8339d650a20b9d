#pragma once

#include <deque>

// An owning, ordered collection of items of one class. Add creates an item and
// appends it; the collection frees its items when it is cleared or destroyed.
// Items keep their address for their whole life.
template <class TItem>
class TCollection {
public:
    TCollection() = default;
    TCollection(const TCollection&) = delete;
    TCollection& operator=(const TCollection&) = delete;
    TCollection(TCollection&&) = default;
    TCollection& operator=(TCollection&&) = default;

    TItem& Add() { return Items.emplace_back(); }
    int Count() const { return static_cast<int>(Items.size()); }
    TItem& operator[](int index) { return Items[static_cast<std::size_t>(index)]; }
    const TItem& operator[](int index) const { return Items[static_cast<std::size_t>(index)]; }
    void Clear() { Items.clear(); }

    auto begin() const { return Items.begin(); }
    auto end() const { return Items.end(); }

private:
    std::deque<TItem> Items;
};
