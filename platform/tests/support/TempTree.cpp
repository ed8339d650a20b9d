#include "platform/tests/support/TempTree.h"

#include "platform/tests/support/WinePath.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <random>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/xattr.h>
#endif

TTempTree::TTempTree()
{
    std::random_device random;
    Root = std::filesystem::temp_directory_path() / ("quillmere-test-" + std::to_string(random()));
    std::filesystem::create_directories(Root);
}

TTempTree::~TTempTree()
{
    std::error_code ignored;
    std::filesystem::remove_all(Root, ignored);
}

std::filesystem::path TTempTree::Native(const std::string& relative) const
{
    std::string path = relative;
    std::replace(path.begin(), path.end(), '\\', '/');
    return relative.empty() ? Root : Root / std::filesystem::path(path).make_preferred();
}

std::string TTempTree::Path(const std::string& relative) const
{
#ifdef _WIN32
    return Native(relative).string();
#else
    return WinePath(Native(relative).string());
#endif
}

void TTempTree::Folder(const std::string& relative) const { std::filesystem::create_directories(Native(relative)); }

void TTempTree::File(const std::string& relative, std::uintmax_t size) const
{
    const std::filesystem::path path = Native(relative);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).put('x');
    std::filesystem::resize_file(path, size);
}

void TTempTree::File(const std::string& relative, const std::string& bytes) const
{
    const std::filesystem::path path = Native(relative);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void TTempTree::Attributes(const std::string& relative, std::uint32_t bits) const
{
#ifdef _WIN32
    // FILE_ATTRIBUTE_NORMAL stands alone for "none".
    if (!SetFileAttributesW(Native(relative).c_str(), bits == 0 ? FILE_ATTRIBUTE_NORMAL : bits))
        throw std::runtime_error("SetFileAttributesW failed for " + relative);
#else
    char text[16];
    const int size = std::snprintf(text, sizeof text, "0x%x", static_cast<unsigned>(bits));
    if (setxattr(Native(relative).c_str(), "user.DOSATTRIB", text, static_cast<std::size_t>(size), 0) != 0)
        throw std::runtime_error("setxattr failed for " + relative);
#endif
}

namespace {

// The tree in the run's folder of trees, seen from either build through drive Z:.
std::string TestTree(const char* name)
{
    const char* trees = std::getenv("QUILLMERE_TEST_TREES");
    if (trees == nullptr)
        throw std::runtime_error("QUILLMERE_TEST_TREES is not set; run the tests through ctest");
    return WinePath(trees) + "\\" + name;
}

}  // namespace

std::string LinkTreePath() { return TestTree("links"); }

std::string LockedTreePath() { return TestTree("locked"); }
