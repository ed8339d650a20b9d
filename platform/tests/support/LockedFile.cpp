#include "platform/tests/support/LockedFile.h"

#ifdef _WIN32

#include "platform/win32/UniqueHandle.h"

struct TLockedFile::TLock {
    explicit TLock(const std::filesystem::path& path)
        : File(CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr))
    {
    }

    TUniqueFile File;
};

#else

struct TLockedFile::TLock {
    explicit TLock(const std::filesystem::path& path) : Path(path)
    {
        std::filesystem::permissions(Path, std::filesystem::perms::none);
    }
    ~TLock()
    {
        std::error_code ignored;
        std::filesystem::permissions(Path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                     ignored);
    }
    TLock(const TLock&) = delete;
    TLock& operator=(const TLock&) = delete;

    std::filesystem::path Path;
};

#endif

TLockedFile::TLockedFile(const std::filesystem::path& path) : Lock(std::make_unique<TLock>(path)) {}

TLockedFile::~TLockedFile() = default;
