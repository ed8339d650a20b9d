#include "platform/tests/support/LockedFile.h"

#ifdef _WIN32

#include <windows.h>

TLockedFile::TLockedFile(const std::filesystem::path& path)
    : Path(path), Handle(CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr))
{
}

TLockedFile::~TLockedFile()
{
    if (Handle != INVALID_HANDLE_VALUE)
        CloseHandle(Handle);
}

#else

TLockedFile::TLockedFile(const std::filesystem::path& path) : Path(path)
{
    std::filesystem::permissions(Path, std::filesystem::perms::none);
}

TLockedFile::~TLockedFile()
{
    std::error_code ignored;
    std::filesystem::permissions(Path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 ignored);
}

#endif
