#include "searchlist/StatusText.h"

#include <cstdio>

namespace {

std::string Counted(int count, const char* one, const char* many)
{
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string Duration(std::chrono::milliseconds time)
{
    if (time < std::chrono::seconds(1))
        return std::to_string(time.count()) + " ms";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", static_cast<double>(time.count()) / 1000.0);
    return text;
}

}  // namespace

std::string ScanningText(const std::string& folder, int found)
{
    return "Scanning " + folder + " (" + Counted(found, "folder", "folders") + " found)";
}

std::string RestText(int entries, int notFound, std::chrono::milliseconds lastScan)
{
    std::string text = Counted(entries, "entry", "entries");
    if (notFound > 0)
        text += ", " + std::to_string(notFound) + " not found";
    return text + "; scan took " + Duration(lastScan);
}

namespace {

std::string Enumerated(const std::vector<std::string>& items)
{
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i)
        text += (i == 0 ? "" : i + 1 == items.size() ? " and " : ", ") + items[i];
    return text;
}

}  // namespace

std::string WrittenText(const std::vector<std::string>& written, const std::vector<std::string>& failed)
{
    if (written.empty())
        return "Search path not written to " + Enumerated(failed);
    std::string text = "Search path written to " + Enumerated(written);
    if (!failed.empty())
        text += "; not to " + Enumerated(failed);
    return text;
}

std::string ExportedText(const std::string& path, const char* configurationFor)
{
    return "Search path written to " + path +
           (configurationFor != nullptr ? std::string(" (compiler configuration for ") + configurationFor + ")"
                                        : std::string(" (project options)"));
}

TScanProgress::TScanProgress(std::function<void(const std::string&)> show, TClock clock)
    : Show(std::move(show)), Clock(std::move(clock))
{
}

void TScanProgress::Start()
{
    Started = Clock();
    Held = false;
    // The first folder of the run shows at once.
    Shown = Started - Interval;
}

void TScanProgress::Walking(const std::string& folder, int found)
{
    // Most reports show nothing: the text is made only when it is shown.
    const auto now = Clock();
    if (Held || now - Shown < Interval)
        return;
    Shown = now;
    Show(ScanningText(folder, found));
}

std::chrono::milliseconds TScanProgress::Elapsed() const
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock() - Started);
}
