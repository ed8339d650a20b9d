#include "searchlist/BoxText.h"

#include "platform/LeadBytes.h"

#include <gtest/gtest.h>

namespace {

TEST(BoxTextTest, LongEntriesKeepTheirStartAndEndWithinTheLine)
{
    const std::string deep = "C:\\" + [] {
        std::string path;
        for (int level = 0; level < 200; ++level)
            path += "d" + std::to_string(level) + "\\";
        return path;
    }() + "units";
    const struct {
        std::string Entry;
        std::string Line;
    } rows[] = {
        {"C:\\Short", "C:\\Short"},
        {std::string(MaxEntryLineLength, 'x'), std::string(MaxEntryLineLength, 'x')},
        {deep, deep.substr(0, 32) + "..." + deep.substr(deep.size() - 65)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Entry);
        EXPECT_EQ(EntryLine(row.Entry), row.Line);
        EXPECT_LE(EntryLine(row.Entry).size(), MaxEntryLineLength);
    }
}

TEST(BoxTextTest, ACutNeverSplitsADoubleByteCharacter)
{
    const TByteSet before = LeadByteTable();
    TByteSet lead;
    lead.set(0x81);
    InstallLeadByteTable(lead);
    // Double-byte characters throughout: each cut falls between two of them.
    std::string entry;
    for (int i = 0; i < 150; ++i)
        entry += "\x81\x5C";
    const std::string line = EntryLine(entry);
    InstallLeadByteTable(before);
    const std::size_t cut = line.find("...");
    ASSERT_NE(cut, std::string::npos);
    EXPECT_EQ(cut % 2, 0u);
    EXPECT_EQ((line.size() - cut - 3) % 2, 0u);
    EXPECT_LE(line.size(), MaxEntryLineLength);
}

TEST(BoxTextTest, AtMostAScreenfulOfEntriesAndHowManyMore)
{
    std::vector<std::string> entries;
    for (std::size_t i = 0; i < MaxListedEntries; ++i)
        entries.push_back("C:\\F" + std::to_string(i));
    std::string all;
    for (const std::string& entry : entries)
        all += "\n" + entry;
    EXPECT_EQ(ListedLines(entries), all);
    entries.push_back("C:\\Over1");
    entries.push_back("C:\\Over2");
    EXPECT_EQ(ListedLines(entries), all + "\n... and 2 more");
    EXPECT_EQ(ListedLines({}), "");
}

}  // namespace
