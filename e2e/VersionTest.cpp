#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

// The program a user is handed says which version it is, in the file's
// properties, and is of the kind its build makes (32-bit or 64-bit).
TEST(VersionTest, ProgramCarriesTheProjectVersionAndItsBuildsKind)
{
    const char* program = std::getenv("QUILLMERE_EXE");
    ASSERT_NE(program, nullptr);

    DWORD kind = 0;
    ASSERT_TRUE(GetBinaryTypeA(program, &kind));
    EXPECT_EQ(kind, sizeof(void*) == 4 ? SCS_32BIT_BINARY : SCS_64BIT_BINARY);

    DWORD unused = 0;
    const DWORD size = GetFileVersionInfoSizeA(program, &unused);
    ASSERT_GT(size, 0u);
    std::vector<char> info(size);
    ASSERT_TRUE(GetFileVersionInfoA(program, 0, size, info.data()));

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueA(info.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
    const std::string numbers = std::to_string(HIWORD(fixed->dwProductVersionMS)) + "." +
                                std::to_string(LOWORD(fixed->dwProductVersionMS)) + "." +
                                std::to_string(HIWORD(fixed->dwProductVersionLS));
    EXPECT_EQ(numbers, QUILLMERE_VERSION);

    for (const char* name : {"FileVersion", "ProductVersion"}) {
        char* text = nullptr;
        const std::string path = std::string("\\StringFileInfo\\040904E4\\") + name;
        ASSERT_TRUE(VerQueryValueA(info.data(), path.c_str(), reinterpret_cast<void**>(&text), &length)) << name;
        EXPECT_STREQ(text, QUILLMERE_VERSION) << name;
    }
}
