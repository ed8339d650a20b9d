#pragma once

#include "platform/win32/UniqueHandle.h"

#include <string>

// A program that stands in for a running IDE: copied to where an
// installation record says the IDE's program is, started from there, and
// ended with the test. The IDEs are 32-bit programs, so a stand-in of the
// other bitness than the program tested shows what a user's machine shows.
class TStandIn {
public:
    struct TStart {
        bool OtherBitness = false;
        // Started by its short (8.3) path rather than the one given.
        bool ByShortName = false;
        // With a security descriptor that lets no one open the process, as
        // an IDE started as administrator is to a program that is not.
        bool Unopenable = false;
    };

    TStandIn(const std::string& path, const TStart& start);
    ~TStandIn();
    TStandIn(const TStandIn&) = delete;
    TStandIn& operator=(const TStandIn&) = delete;

    // It runs; where not, why.
    explicit operator bool() const { return static_cast<bool>(Process); }
    const std::string& Failure() const { return Why; }

private:
    TUniqueHandle Process;
    std::string Why;
};
