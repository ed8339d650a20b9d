#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

// The texts of the main window's status bar, which the command line prints too.

// While a scan runs: the folder walked now and the folders found so far.
std::string ScanningText(const std::string& folder, int found);
// At rest: the search list's entries, those that name no existing folder
// (when any), and how long the last scan took.
std::string RestText(int entries, int notFound, std::chrono::milliseconds lastScan);
// After the search path has been written into these versions, and could not
// be written into those.
std::string WrittenText(const std::vector<std::string>& written, const std::vector<std::string>& failed);
// After the search list has been written into a file: a compiler
// configuration for that version, or (with none) a project's options.
std::string ExportedText(const std::string& path, const char* configurationFor);

// Shows the folder a scan walks, at most every 100 ms however often the
// scanner reports, and times the whole run.
class TScanProgress {
public:
    using TClock = std::function<std::chrono::steady_clock::time_point()>;
    static constexpr std::chrono::milliseconds Interval{100};

    TScanProgress(std::function<void(const std::string& text)> show, TClock clock);

    // A run starts now.
    void Start();
    // The scanner entered that folder, with so many found before it.
    void Walking(const std::string& folder, int found);
    // Shows nothing more until the next run: the status bar tells something
    // that the folders walked must not hide.
    void Hold() { Held = true; }
    // Since the run started.
    std::chrono::milliseconds Elapsed() const;

private:
    std::function<void(const std::string&)> Show;
    TClock Clock;
    std::chrono::steady_clock::time_point Started;
    std::chrono::steady_clock::time_point Shown;
    bool Held = false;
};
