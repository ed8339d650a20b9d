#pragma once

#include "platform/tests/support/PumpUntil.h"
#include "scanner/FScanner.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

// Records what a scanner reports, in order, and runs scans to their end.
struct TScanRecorder {
    struct Found {
        std::string Name;
        std::string Path;
        std::int32_t Attr;
        std::int32_t Size;
        double DateTime;
    };
    // What OnProcess was given besides the folder.
    struct Progress {
        std::uint32_t Count;
        std::uint32_t Size;
        std::uint32_t CurrentSize;
        std::uint32_t CurrentPos;
    };
    // One line per event: "process <folder>", "found <path>|<name>", or the
    // folder skipped with its reason ("skipped <path>" for an unnameable one).
    std::vector<std::string> Events;
    std::vector<Found> Files;
    std::vector<std::string> Folders;
    std::vector<Progress> Progresses;
    std::vector<std::string> Skipped;
    int DoneCount = 0;
    std::uint32_t DoneFiles = 0;
    std::uint32_t DoneSize = 0;

    void Attach(TBaseScanner& scanner)
    {
        scanner.OnFileFound = [this](const std::string& AName, const std::string& APath, std::int32_t AAttr,
                                     std::int32_t ASize, double ADateTime) {
            Files.push_back({AName, APath, AAttr, ASize, ADateTime});
            Events.push_back("found " + APath + "|" + AName);
        };
        scanner.OnProcess = [this](std::uint32_t ACount, std::uint32_t ASize, const std::string& ACurrent,
                                   std::uint32_t ACurrentSize, std::uint32_t ACurrentPos) {
            Folders.push_back(ACurrent);
            Progresses.push_back({ACount, ASize, ACurrentSize, ACurrentPos});
            Events.push_back("process " + ACurrent);
        };
        scanner.OnFolderSkipped = [this](const std::string& APath, TSkipReason AReason) {
            Skipped.push_back(APath);
            static const char* const reasons[] = {"skipped ", "too long ", "unlistable ", "missing ",
                                                  "unnameable files in "};
            Events.push_back(reasons[AReason] + APath);
        };
        scanner.OnProcessDone = [this](std::uint32_t ACount, std::uint32_t ASize) {
            ++DoneCount;
            DoneFiles = ACount;
            DoneSize = ASize;
        };
    }

    int IndexOf(const std::string& event) const
    {
        for (std::size_t i = 0; i < Events.size(); ++i)
            if (Events[i] == event)
                return static_cast<int>(i);
        return -1;
    }
};

// Runs main-thread calls until the scanner is idle and nothing more came for
// a while, so that scans started one after the other have all ended.
inline void SettleScans(const TBaseScanner& scanner)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    int quiet = 0;
    while (quiet < 20 && std::chrono::steady_clock::now() < deadline)
        quiet = CheckSynchronize(10) || scanner.IsScanning() ? 0 : quiet + 1;
    ASSERT_FALSE(scanner.IsScanning());
}

// Starts a scan and runs main-thread calls until it has ended and its thread is gone.
inline void RunScan(TBaseScanner& scanner)
{
    scanner.StartScan();
    ASSERT_TRUE(PumpUntil([&] { return !scanner.IsScanning() && TThread::InstanceCount() == 0; }));
}
