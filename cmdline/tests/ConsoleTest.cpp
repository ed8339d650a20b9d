#include "cmdline/Console.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// A message must not print over the progress line's rest.
TEST(ConsoleTest, TheProgressLineIsClearedBeforeAMessagePrints)
{
    std::ostringstream out;
    std::ostringstream err;
    TConsole console{out, err, true, {}};
    ShowProgress(console, "Scanning C:\\Long");
    ShowProgress(console, "Scanning C:\\A");
    Tell(console, "Delphi 4 is not installed");
    Tell(console, "Done.");
    EXPECT_EQ(err.str(), "\rScanning C:\\Long\rScanning C:\\A   \r             \rDelphi 4 is not installed.\nDone.\n");

    // Redirected, there is no progress line at all.
    std::ostringstream file;
    TConsole redirected{out, file, false, {}};
    ShowProgress(redirected, "Scanning C:\\A");
    Tell(redirected, "Failed");
    EXPECT_EQ(file.str(), "Failed.\n");
}

}  // namespace
