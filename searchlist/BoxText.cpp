#include "searchlist/BoxText.h"

#include "platform/LeadBytes.h"

#include <string_view>

namespace {

constexpr std::string_view CutMark = "...";

// The offsets at which a character of the entry begins, and its end.
std::vector<std::size_t> CharacterStarts(const std::string& entry)
{
    const TByteSet& leadBytes = LeadByteTable();
    std::vector<std::size_t> starts;
    for (std::size_t at = 0; at < entry.size(); at += leadBytes[static_cast<unsigned char>(entry[at])] ? 2 : 1)
        starts.push_back(at);
    starts.push_back(entry.size());
    return starts;
}

}  // namespace

std::string EntryLine(const std::string& entry)
{
    if (entry.size() <= MaxEntryLineLength)
        return entry;
    // The drive and the first folders, and the last names: the part that
    // tells one folder of a deep tree from another.
    const std::size_t room = MaxEntryLineLength - CutMark.size();
    const std::size_t headRoom = room / 3;
    const std::vector<std::size_t> starts = CharacterStarts(entry);
    std::size_t head = 0;
    for (const std::size_t start : starts)
        if (start <= headRoom)
            head = start;
    std::size_t tail = entry.size();
    for (auto start = starts.rbegin(); start != starts.rend(); ++start)
        if (entry.size() - *start <= room - head)
            tail = *start;
    return entry.substr(0, head) + std::string(CutMark) + entry.substr(tail);
}

std::string ListedLines(const std::vector<std::string>& entries)
{
    std::string text;
    for (std::size_t i = 0; i < entries.size() && i < MaxListedEntries; ++i)
        text += "\n" + EntryLine(entries[i]);
    if (entries.size() > MaxListedEntries)
        text += "\n... and " + std::to_string(entries.size() - MaxListedEntries) + " more";
    return text;
}
