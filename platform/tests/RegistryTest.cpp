#include "platform/Registry.h"

#include "platform/Exception.h"
#include "platform/tests/support/FailureMessage.h"
#include "platform/tests/support/TestData.h"
#include "platform/tests/support/TestRegistry.h"

#include <gtest/gtest.h>


namespace {

const std::string Key = "Software\\Brenvik\\RegistryTest";

class RegistryTest : public testing::Test {
protected:
    void SetUp() override { TestRegistry::DeleteKey("Software\\Brenvik"); }
    void TearDown() override { TestRegistry::DeleteKey("Software\\Brenvik"); }
};

TEST_F(RegistryTest, OpensOnlyWhatExistsUnlessAskedToCreate)
{
    TRegistryKey key;
    EXPECT_FALSE(key.Open("\\" + Key, false));
    EXPECT_FALSE(key.IsOpen());
    EXPECT_FALSE(TestRegistry::KeyExists(Key));
    EXPECT_TRUE(key.Open("\\" + Key, true));
    EXPECT_TRUE(TestRegistry::KeyExists(Key));
    key.Close();
    EXPECT_TRUE(key.Open("\\" + Key, false));
}

TEST_F(RegistryTest, ReadsIntegersOfFourBytesOnly)
{
    TestRegistry::Plant(Key, "dword", rdInteger, std::string("\x2A\0\0\0", 4));
    TestRegistry::Plant(Key, "short text", rdString, std::string("12\0", 3));
    TestRegistry::Plant(Key, "four bytes", rdString, std::string("123\0", 4));
    TestRegistry::Plant(Key, "long text", rdString, std::string("1234\0", 5));
    TestRegistry::Plant(Key, "binary", rdBinary, std::string("\1\0", 2));
    TRegistryKey key;
    ASSERT_TRUE(key.Open("\\" + Key, false));
    EXPECT_EQ(key.ReadInteger("dword"), 42);
    const struct {
        const char* Name;
        std::string Message;
    } cases[] = {
        {"short text", "Invalid data type for 'short text'"},
        {"four bytes", "Invalid data type for 'four bytes'"},
        {"long text", "Failed to get data for 'long text'"},
        {"binary", "Invalid data type for 'binary'"},
        {"missing", "Failed to get data for 'missing'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(FailureMessage([&] { key.ReadInteger(c.Name); }), c.Message);
    }
}

TEST_F(RegistryTest, ReadsTextOfTheTwoStringTypes)
{
    TestRegistry::Plant(Key, "sz", rdString, std::string("C:\\Lib\0", 7));
    TestRegistry::Plant(Key, "expand", rdExpandString, std::string("%WINDIR%\\x\0", 12));
    TestRegistry::Plant(Key, "no nul", rdString, "abc");
    TestRegistry::Plant(Key, "inner nul", rdString, std::string("ab\0cd\0", 6));
    TestRegistry::Plant(Key, "empty binary", rdBinary, "");
    TestRegistry::Plant(Key, "binary", rdBinary, "x");
    TestRegistry::Plant(Key, "multi", rdMultiString, std::string("a\0b\0\0", 5));
    TestRegistry::Plant(Key, "dword", rdInteger, std::string("\1\0\0\0", 4));
    TestRegistry::Plant(Key, "long", rdString, std::string(70000, 'L') + '\0');
    TRegistryKey key;
    ASSERT_TRUE(key.Open("\\" + Key, false));
    EXPECT_EQ(key.ReadString("sz"), "C:\\Lib");
    EXPECT_EQ(key.ReadString("expand"), "%WINDIR%\\x");
    EXPECT_EQ(key.ReadString("no nul"), "abc");
    EXPECT_EQ(key.ReadString("inner nul"), "ab");
    EXPECT_EQ(key.ReadString("empty binary"), "");
    EXPECT_EQ(key.ReadString("missing"), "");
    EXPECT_EQ(key.ReadString("long"), std::string(70000, 'L'));
    for (const char* name : {"binary", "multi", "dword"})
        EXPECT_EQ(FailureMessage([&] { key.ReadString(name); }), std::string("Invalid data type for '") + name + "'");

    std::uint32_t type = 0;
    std::uint32_t size = 0;
    ASSERT_TRUE(key.GetDataInfo("expand", type, size));
    EXPECT_EQ(type, rdExpandString);
    EXPECT_EQ(size, 12u);
    EXPECT_FALSE(key.GetDataInfo("missing", type, size));
    EXPECT_TRUE(key.ValueExists("empty binary"));
    EXPECT_TRUE(key.ValueExists("SZ"));
    EXPECT_FALSE(key.ValueExists("missing"));
}

TEST_F(RegistryTest, WritesWithTheSystemsTypes)
{
    TRegistryKey key;
    ASSERT_TRUE(key.Open("\\" + Key, true));
    key.WriteInteger("count", -1);
    key.WriteString("text", "C:\\Lib");
    key.WriteString("empty", "");
    std::uint32_t type = 0;
    std::string data;
    ASSERT_TRUE(TestRegistry::Read(Key, "count", type, data));
    EXPECT_EQ(type, rdInteger);
    EXPECT_EQ(data, std::string("\xFF\xFF\xFF\xFF", 4));
    ASSERT_TRUE(TestRegistry::Read(Key, "text", type, data));
    EXPECT_EQ(type, rdString);
    EXPECT_EQ(data, std::string("C:\\Lib\0", 7));
    ASSERT_TRUE(TestRegistry::Read(Key, "empty", type, data));
    EXPECT_EQ(data, std::string(1, '\0'));
    EXPECT_EQ(key.ReadInteger("count"), -1);
}

TEST_F(RegistryTest, FailsOnAKeyThatIsNotOpenOrGone)
{
    TRegistryKey closed;
    EXPECT_EQ(FailureMessage([&] { closed.WriteInteger("Fixed Items", 3); }), "Failed to set data for 'Fixed Items'");
    EXPECT_EQ(FailureMessage([&] { closed.ReadInteger("Fixed Items"); }), "Failed to get data for 'Fixed Items'");
    EXPECT_FALSE(closed.ValueExists("Fixed Items"));
    EXPECT_EQ(closed.ReadString("Fixed0"), "");

    TRegistryKey key;
    ASSERT_TRUE(key.Open("\\" + Key, true));
    TestRegistry::DeleteKey(Key);
    EXPECT_EQ(FailureMessage([&] { key.WriteString("Fixed0", "x"); }), "Failed to set data for 'Fixed0'");
    EXPECT_FALSE(TestRegistry::KeyExists(Key));
}

TEST_F(RegistryTest, SaysWhyAKeyCannotBeOpenedAndKeepsAReadOnlyOneFromWriting)
{
    const std::string readOnly = Key + "\\ReadOnly";
    const std::string closed = Key + "\\Closed";
    TestRegistry::Plant(readOnly, "v", rdString, std::string("x\0", 2));
    if (!TestRegistry::LockKey(readOnly, true) || !TestRegistry::LockKey(closed, false))
        GTEST_SKIP() << "the registry here cannot refuse a key";
    const struct {
        std::string Path;
        bool CanCreate;
        TKeyAccess Access;
        TOpenFailure Failure;
    } cases[] = {
        {Key + "\\Missing", false, TKeyAccess::ReadOnly, TOpenFailure::NotFound},
        {Key + "\\Missing", false, TKeyAccess::ReadWrite, TOpenFailure::NotFound},
        {readOnly, false, TKeyAccess::ReadWrite, TOpenFailure::AccessDenied},
        {readOnly, true, TKeyAccess::ReadWrite, TOpenFailure::AccessDenied},
        {readOnly, false, TKeyAccess::ReadOnly, TOpenFailure::None},
        {closed, false, TKeyAccess::ReadOnly, TOpenFailure::AccessDenied},
        {closed, true, TKeyAccess::ReadWrite, TOpenFailure::AccessDenied},
        {Key, false, TKeyAccess::ReadWrite, TOpenFailure::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Path + (c.CanCreate ? " create" : "") +
                     (c.Access == TKeyAccess::ReadOnly ? " read-only" : " read-write"));
        TRegistryKey key;
        // A failure after a success must not keep the earlier reason, nor the other way round.
        key.Open("\\" + Key, false);
        EXPECT_EQ(key.Open("\\" + c.Path, c.CanCreate, c.Access), c.Failure == TOpenFailure::None);
        EXPECT_EQ(key.OpenFailure(), c.Failure);
        EXPECT_EQ(key.IsOpen(), c.Failure == TOpenFailure::None);
    }
    EXPECT_FALSE(TestRegistry::KeyExists(Key + "\\Missing"));

    TRegistryKey key;
    ASSERT_TRUE(key.Open("\\" + readOnly, false, TKeyAccess::ReadOnly));
    EXPECT_EQ(key.ReadString("v"), "x");
    EXPECT_EQ(FailureMessage([&] { key.WriteString("v", "y"); }), "Failed to set data for 'v'");
    EXPECT_EQ(FailureMessage([&] { key.WriteText("v", key.ReadText("v")); }), "Failed to set data for 'v'");
    EXPECT_EQ(StoredText(readOnly, "v"), "x");
}

TEST_F(RegistryTest, TextIsWrittenBackExactlyAsStored)
{
    const std::u16string cyrillic = u"C:\\\u0411\u0438\u0431";
    const std::string shown = TestRegistry::PlantUnrepresentable(Key, "sz", rdString, cyrillic);
    if (shown.find('?') == std::string::npos)
        GTEST_SKIP() << "the ANSI code page here has Cyrillic";
    TestRegistry::PlantUnrepresentable(Key, "expand", rdExpandString, u"%ROOT%\\\u0411");
    TestRegistry::Plant(Key, "no nul", rdString, "abc");
    TestRegistry::Plant(Key, "empty binary", rdBinary, "");
    TestRegistry::Plant(Key, "binary", rdBinary, "x");
    TRegistryKey key;
    ASSERT_TRUE(key.Open("\\" + Key, false));
    EXPECT_EQ(shown, "C:\\???");
    const struct {
        const char* Name;
        std::string Text;
    } cases[] = {{"sz", shown}, {"expand", "%ROOT%\\?"}, {"no nul", "abc"}, {"empty binary", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::uint32_t type = 0;
        std::u16string before;
        ASSERT_TRUE(TestRegistry::ReadUnrepresentable(Key, c.Name, type, before));
        std::string data;
        TestRegistry::Read(Key, c.Name, type, data);
        const TRegistryText text = key.ReadText(c.Name);
        EXPECT_EQ(text.Text(), c.Text);
        EXPECT_EQ(key.ReadString(c.Name), c.Text);
        key.WriteString(c.Name, "overwritten");
        key.WriteText(std::string(c.Name) + " copy", text);
        key.WriteText(c.Name, text);
        for (const std::string& name : {std::string(c.Name), std::string(c.Name) + " copy"}) {
            std::uint32_t typeAfter = 0;
            std::u16string after;
            ASSERT_TRUE(TestRegistry::ReadUnrepresentable(Key, name, typeAfter, after));
            EXPECT_EQ(typeAfter, type);
            EXPECT_TRUE(after == before) << name;
            std::string dataAfter;
            TestRegistry::Read(Key, name, typeAfter, dataAfter);
            EXPECT_EQ(dataAfter, data) << name;
        }
    }
    EXPECT_EQ(FailureMessage([&] { key.ReadText("missing"); }), "Failed to get data for 'missing'");
    EXPECT_EQ(FailureMessage([&] { key.ReadText("binary"); }), "Invalid data type for 'binary'");
}

}  // namespace
