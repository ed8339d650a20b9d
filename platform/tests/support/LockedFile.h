#pragma once

#include "platform/tests/support/NoPermissionOverride.h"

#include <filesystem>
#include <memory>

// A file that no other may read while the object lives: on Windows held
// open without sharing, as a program that locks it would; elsewhere without
// permissions, with root's power to read it all the same given up for this
// thread and those it starts meanwhile.
class TLockedFile {
public:
    explicit TLockedFile(const std::filesystem::path& path);
    ~TLockedFile();
    TLockedFile(const TLockedFile&) = delete;
    TLockedFile& operator=(const TLockedFile&) = delete;

private:
    // What keeps the others out, each system's own, so that this header
    // needs none of the system's.
    struct TLock;
    std::unique_ptr<TLock> Lock;
    TNoPermissionOverride NoOverride;
};
