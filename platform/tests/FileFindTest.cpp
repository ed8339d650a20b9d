#include "platform/FileFind.h"

#include "platform/tests/support/TempTree.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <iterator>
#include <map>
#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

std::map<std::string, TFindData> List(const std::string& pattern)
{
    std::map<std::string, TFindData> entries;
    TDirectorySearch search;
    TFindData data;
    for (bool found = search.First(pattern, data); found; found = search.Next(data))
        entries[data.Name] = data;
    return entries;
}

// A file's DOS attributes as the listing reports them. Backups and copies
// clear the archive bit; where the system lets it be cleared, the listing
// shows it clear. Wine keeps it set on every file whatever is asked, so
// there this shows only the bits it keeps.
TEST(FileFindTest, ReportsTheAttributesSetOnAFile)
{
    TTempTree tree;
    const struct {
        std::uint32_t Set;
    } rows[] = {{0}, {AttrArchive}, {AttrHidden}, {AttrSystem}, {AttrArchive | AttrHidden | AttrSystem}};
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const std::string name = "file" + std::to_string(i) + ".dcu";
        tree.File(name);
        tree.Attributes(name, rows[i].Set);
    }
    const auto entries = List(tree.Path("*.*"));
    const bool keepsArchive = (entries.at("file0.dcu").Attributes & AttrArchive) != 0;
#ifdef _WIN32
    if (keepsArchive)
        GTEST_SKIP() << "this system keeps the archive bit of every file (Wine)";
#endif
    EXPECT_FALSE(keepsArchive);
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(entries.at("file" + std::to_string(i) + ".dcu").Attributes, rows[i].Set);
    }
}

// What both backends report for the entries of a folder, as Wine reports the
// Linux file system and Windows its own.
TEST(FileFindTest, ReportsEntries)
{
    TTempTree tree;
    tree.File("unit.pas", 1234);
    tree.File(".hidden.pas");
    tree.Folder("sub");
    tree.File("sub\\inner.dcu");
    tree.File("big.dcu", 5ull << 30);  // sparse

    const auto entries = List(tree.Path("*.*"));
    ASSERT_EQ(entries.count("unit.pas"), 1u);
    EXPECT_EQ(entries.at("unit.pas").Attributes, AttrArchive);
    EXPECT_EQ(entries.at("unit.pas").SizeLow, 1234u);
    EXPECT_EQ(entries.at("unit.pas").SizeHigh, 0u);
    EXPECT_NE(entries.at("unit.pas").LastWriteTime, 0u);
    EXPECT_EQ(entries.at(".hidden.pas").Attributes, AttrArchive | AttrHidden);
    EXPECT_EQ(entries.at("sub").Attributes & ~AttrArchive, AttrDirectory);
    EXPECT_EQ(entries.at("big.dcu").SizeHigh, 1u);
    EXPECT_EQ(entries.at("big.dcu").SizeLow, 1u << 30);
    EXPECT_EQ(entries.count("inner.dcu"), 0u);

    // "." and ".." come with the entries of a folder below a drive root.
    const auto sub = List(tree.Path("sub\\*.*"));
    EXPECT_EQ(sub.count("."), 1u);
    EXPECT_EQ(sub.count(".."), 1u);
    EXPECT_EQ(sub.count("inner.dcu"), 1u);
    // "*" lists the same as "*.*".
    EXPECT_EQ(List(tree.Path("sub\\*")).size(), sub.size());
}

TEST(FileFindTest, FindsOneNameOrNothing)
{
    TTempTree tree;
    tree.File("unit.pas");
    const auto one = List(tree.Path("unit.pas"));
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one.begin()->first, "unit.pas");
    EXPECT_TRUE(List(tree.Path("other.pas")).empty());

    TDirectorySearch search;
    TFindData data;
    EXPECT_FALSE(search.First(tree.Path("missing\\*.*"), data));
    EXPECT_FALSE(search.Next(data));
}

// Wine shows a symlink to a folder as a directory and reparse point, a
// symlink to a file as the file, and a dangling symlink not at all.
TEST(FileFindTest, ReportsLinkToFolderAsReparsePoint)
{
    const auto entries = List(LinkTreePath() + "\\*.*");
    ASSERT_EQ(entries.count("up"), 1u);
    EXPECT_EQ(entries.at("up").Attributes & (AttrDirectory | AttrReparsePoint), AttrDirectory | AttrReparsePoint);
    EXPECT_EQ(entries.at("sub").Attributes & AttrReparsePoint, 0u);
    EXPECT_EQ(entries.count("dangling"), 0u);
    EXPECT_EQ(entries.count("a.pas"), 1u);
    const auto sub = List(LinkTreePath() + "\\sub\\*.*");
    ASSERT_EQ(sub.count("loop"), 1u);
    EXPECT_EQ(sub.at("loop").Attributes & (AttrDirectory | AttrReparsePoint), AttrDirectory | AttrReparsePoint);
}

// A name the ANSI code page cannot represent is listed with "?" for each
// character it lacks, or with a near character ("best fit"); under either
// name the folder cannot be searched. Seen under Wine 8 in a prefix with the
// default code page 1252; the portable backend lists a name as its bytes.
TEST(FileFindTest, ListsNamesInTheAnsiCodePage)
{
    struct Case {
        std::u8string OnDisk;
        std::string Listed;
        bool Searchable;  // by the listed name
    };
#ifdef _WIN32
    if (GetACP() != 1252)
        GTEST_SKIP() << "seen with code page 1252 only";
    const Case cases[] = {
        {u8"Café", "Caf\xE9", true},
        {u8"Łódź", "L\xF3" "dz", false},
        {u8"Библиотека", "??????????", false},
        {u8"日本", "??", false},
    };
#else
    const Case cases[] = {
        {u8"Café", "Caf\xC3\xA9", true},
        {u8"Bib?io*ek", "Bib?io*ek", true},
    };
#endif
    TTempTree tree;
    for (const Case& c : cases)
        std::filesystem::create_directories(tree.Native("") / std::filesystem::path(c.OnDisk) / "inner");
    auto entries = List(tree.Path("*"));
    entries.erase(".");
    entries.erase("..");
    ASSERT_EQ(entries.size(), std::size(cases));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Listed);
        ASSERT_EQ(entries.count(c.Listed), 1u);
        EXPECT_EQ(entries.at(c.Listed).Attributes & AttrDirectory, AttrDirectory);
        EXPECT_EQ(List(tree.Path() + "\\" + c.Listed + "\\*").count("inner"), c.Searchable ? 1u : 0u);
    }
}

TEST(FileFindTest, KnowsTheDrives)
{
    const std::uint32_t drives = LogicalDrives();
    ASSERT_NE(drives, 0u);
    int fixed = 0;
    for (int i = 0; i < 26; ++i)
        if (drives & (1u << i))
            fixed += DriveTypeOf({static_cast<char>('a' + i), ':', '\\'}) == DriveFixed;
    EXPECT_GE(fixed, 1);
    EXPECT_EQ(DriveTypeOf("q:\\"), (drives & (1u << ('q' - 'a'))) ? DriveTypeOf("q:\\") : DriveNoRootDir);
}

}  // namespace
