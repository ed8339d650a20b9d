#include "platform/SystemFolders.h"

#include "platform/FullPath.h"

#include <gtest/gtest.h>

namespace {

// The system names the folder every user's documents share, as a full path
// (under Wine "C:\users\Public\Documents").
TEST(SystemFoldersTest, ThePublicDocumentsFolderIsAFullPath)
{
    const std::optional<std::string> folder = PublicDocumentsFolder();
    ASSERT_TRUE(folder);
    EXPECT_TRUE(IsAbsolutePath(*folder)) << *folder;
}

}  // namespace
