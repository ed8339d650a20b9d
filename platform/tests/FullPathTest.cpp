#include "platform/FullPath.h"

#include "platform/FileName.h"

#include <gtest/gtest.h>

namespace {

TEST(FullPathTest, MakesAPathFullAsWindowsDoes)
{
    const struct {
        std::u16string Path, Folder, Full;
    } rows[] = {
        {u"libs.txt", u"C:\\Proj\\build", u"C:\\Proj\\build\\libs.txt"},
        {u"C:\\Proj\\build\\..\\libs.txt", u"D:\\", u"C:\\Proj\\libs.txt"},
        {u"C:/Proj/./team.txt", u"D:\\", u"C:\\Proj\\team.txt"},
        {u"..\\..\\..\\x", u"C:\\Proj", u"C:\\x"},
        {u"a\\\\b\\", u"C:\\", u"C:\\a\\b"},
        {u"..", u"C:\\", u"C:\\"},
        {u"\\Lib", u"C:\\Proj\\build", u"C:\\Lib"},
        {u"/Lib", u"\\\\server\\share\\proj", u"\\\\server\\share\\Lib"},
        {u"..\\..\\x", u"\\\\server\\share\\proj", u"\\\\server\\share\\x"},
        {u"//server/share/a/../b", u"C:\\", u"\\\\server\\share\\b"},
        {u"c:Lib", u"C:\\Proj", u"c:\\Proj\\Lib"},
        {u"D:Lib", u"C:\\Proj", u"D:\\Lib"},
        {u"Jos\u00E9\\\u0141\u00F3d\u017A", u"C:\\Users", u"C:\\Users\\Jos\u00E9\\\u0141\u00F3d\u017A"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(TFileName::FromExact(row.Path).Text());
        EXPECT_EQ(FullPath(row.Path, row.Folder), row.Full);
    }
}

// Absolute: a drive and its root, or a share; whatever the folder of the
// moment changes is not.
TEST(FullPathTest, AbsolutePathsNameADriveRootOrAShare)
{
    const struct {
        const char* Path;
        bool Absolute;
    } rows[] = {
        {"C:\\", true},   {"c:/lib", true},      {"\\\\server\\share", true}, {"//server/share", true},
        {"C:", false},    {"C:lib", false},      {"\\lib", false},              {"lib\\d7", false},
        {"", false},      {"$(DELPHI)\\Lib", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Path);
        EXPECT_EQ(IsAbsolutePath(row.Path), row.Absolute);
    }
}

}  // namespace
