#include "searchlist/IdeInstallations.h"

#include "platform/AsciiCase.h"
#include "platform/Exception.h"
#include "platform/MachineRegistry.h"
#include "platform/Registry.h"
#include "platform/RunningPrograms.h"

#include <algorithm>
#include <string_view>

namespace {

TFileName& Profile()
{
    static TFileName profile;
    return profile;
}

// The registry's limit on one key's name, in UTF-16 units.
constexpr std::size_t MaxKeyNameLength = 255;

}  // namespace

std::string ProfileNameProblem(const TFileName& name)
{
    const std::u16string& exact = name.Exact();
    const std::string quoted = "'" + name.Text() + "'";
    const std::string give = ": give the name that follows the IDE's -r switch";
    if (exact.empty())
        return "A profile needs a name" + give;
    if (exact.find_first_not_of(u" \t") == std::u16string::npos)
        return quoted + " is no profile name, as it is blank" + give;
    if (std::any_of(exact.begin(), exact.end(), [](char16_t c) { return c < 0x20 || c == 0x7F; }))
        return "The profile name " + quoted + " holds a control character, which no key's name may" + give;
    // The IDE takes the name as one key's.
    if (exact.find(u'\\') != std::u16string::npos)
        return quoted + " is no profile name, as it holds \"\\\"" + give;
    if (exact.size() > MaxKeyNameLength)
        return "The profile name is " + std::to_string(exact.size()) + " characters long; a key's name holds at most " +
               std::to_string(MaxKeyNameLength) + give;
    for (const TIdeVersion& version : IdeVersions)
        if (UpperCase(name.Text()) == UpperCase(version.Product))
            return quoted + " is no profile name: \\Software\\Borland\\" + version.Product +
                   " holds the IDE's own settings, which it uses without -r (start Quillmere without -r for those)";
    return "";
}

void SetIdeProfile(const TFileName& name)
{
    if (!name.Empty())
        if (const std::string problem = ProfileNameProblem(name); !problem.empty())
            throw Exception(problem);
    Profile() = name;
}

const TFileName& IdeProfile() { return Profile(); }

TKeyPath UserKeyPath(const TIdeVersion& version)
{
    const TKeyPath borland("\\Software\\Borland\\");
    const TKeyPath product = Profile().Empty() ? borland + version.Product
                                               : TKeyPath::FromExact(borland.Exact() + Profile().Exact());
    return product + "\\" + version.Number;
}

TKeyPath LibraryKeyPath(const TIdeVersion& version) { return UserKeyPath(version) + "\\Library"; }

std::string MachineKeyPath(const TIdeVersion& version)
{
    return std::string("\\Software\\Borland\\") + version.Product + "\\" + version.Number;
}

namespace {

bool HasUserKey(const TIdeVersion& version)
{
    TRegistryKey key;
    return key.Open(UserKeyPath(version), false, TKeyAccess::ReadOnly) ||
           key.OpenFailure() != TOpenFailure::NotFound;
}

// A profile's key may be the other product's of that number.
bool OnThisMachine(const TIdeVersion& version)
{
    const auto named = [](const std::optional<std::string>& value) { return value && !value->empty(); };
    return Profile().Empty() || named(InstalledRootDir(version)) || named(InstalledApp(version));
}

}  // namespace

bool IsInstalled(const TIdeVersion& version) { return HasUserKey(version) && OnThisMachine(version); }

std::string NotInstalledText(const TIdeVersion& version)
{
    if (!HasUserKey(version))
        return std::string(version.Caption) + " is not installed for this user (no key '" + UserKeyPath(version).Text() + "')";
    return std::string(version.Caption) + " is not installed on this machine (no RootDir or App under '" +
           MachineKeyPath(version) + "'), and the key '" + UserKeyPath(version).Text() + "' is another IDE's";
}

TIdeSelection InstalledVersions()
{
    TIdeSelection installed{};
    for (std::size_t v = 0; v < IdeVersions.size(); ++v)
        installed[v] = IsInstalled(IdeVersions[v]);
    return installed;
}

std::optional<std::string> InstalledRootDir(const TIdeVersion& version)
{
    return ReadMachineText(MachineKeyPath(version), "RootDir");
}

std::optional<std::string> InstalledApp(const TIdeVersion& version)
{
    return ReadMachineText(MachineKeyPath(version), "App");
}

std::optional<std::string> IdeEnvironmentVariable(const TIdeVersion& version, const std::string& name)
{
    TRegistryKey key;
    if (!key.Open(UserKeyPath(version) + "\\Environment Variables", false, TKeyAccess::ReadOnly) || !key.ValueExists(name))
        return std::nullopt;
    try {
        return key.ReadText(name).Text();
    } catch (const Exception&) {
        return std::nullopt;
    }
}

TRootSpelling RootSpellingOf(const TIdeVersion& version)
{
    return TRootSpelling(version, [&](const std::string& name) { return IdeEnvironmentVariable(version, name); });
}

std::string SharedKeyText(const TIdeSelection& ticked)
{
    for (std::size_t i = 0; i < IdeVersions.size(); ++i)
        for (std::size_t j = i + 1; j < IdeVersions.size(); ++j)
            if (ticked[i] && ticked[j] && UserKeyPath(IdeVersions[i]) == UserKeyPath(IdeVersions[j]))
                return std::string(IdeVersions[i].Caption) + " and " + IdeVersions[j].Caption +
                       " keep their settings in one key in profile " + Profile().Text() + " ('" +
                       UserKeyPath(IdeVersions[i]).Text() + "'): tick one of them";
    return "";
}

std::optional<TRunningIde> RunningIdeAt(std::size_t version)
{
    std::optional<TRunningIde> seen;
    for (std::size_t v = 0; v < IdeVersions.size(); ++v) {
        if (UserKeyPath(IdeVersions[v]) != UserKeyPath(IdeVersions[version]))
            continue;
        const std::optional<std::string> app = InstalledApp(IdeVersions[v]);
        if (!app || app->empty())
            continue;
        switch (ProgramState(*app)) {
        case TProgramState::Running: return TRunningIde{v, *app, false};
        // One whose path was read tells more.
        case TProgramState::PathUnread:
            if (!seen)
                seen = TRunningIde{v, *app, true};
            break;
        case TProgramState::NotRunning: break;
        }
    }
    return seen;
}

std::string RunningText(std::size_t written, const TRunningIde& running, bool nameProgram)
{
    const TIdeVersion& ide = IdeVersions[running.Version];
    std::string text = std::string(ide.Caption) + (running.PathUnread ? " may be running" : " is running");
    if (nameProgram || running.PathUnread)
        text += " (" + running.Program + ")";
    if (running.PathUnread)
        text += ": a program of that name runs whose path could not be read";
    text += ".";
    if (running.Version != written)
        text += std::string(" It keeps its settings in the key ") + IdeVersions[written].Caption + " is written to ('" +
                UserKeyPath(ide).Text() + "').";
    return text + " It reads its search path when it starts and may write its own back when it closes.";
}

TIdeSelection FirstStartTicks(const TIdeSelection& installed)
{
    constexpr std::size_t delphi5 = 1;
    TIdeSelection ticks{};
    if (installed[delphi5]) {
        ticks[delphi5] = true;
        return ticks;
    }
    // The table lists each product oldest first.
    const auto newestOf = [&](bool delphiOnly) -> std::optional<std::size_t> {
        for (std::size_t v = IdeVersions.size(); v-- > 0;)
            if (installed[v] && (!delphiOnly || std::string_view(IdeVersions[v].Product) == "Delphi"))
                return v;
        return std::nullopt;
    };
    std::optional<std::size_t> newest = newestOf(true);
    if (!newest)
        newest = newestOf(false);
    if (newest)
        ticks[*newest] = true;
    return ticks;
}

TIdeSelection TicksOf(const std::optional<TIdeSelection>& kept, const TIdeSelection& installed)
{
    TIdeSelection ticks = kept ? *kept : FirstStartTicks(installed);
    for (std::size_t v = 0; v < IdeVersions.size(); ++v)
        ticks[v] = ticks[v] && installed[v];
    return ticks;
}

std::optional<std::size_t> VersionNamed(const std::string& name)
{
    for (std::size_t v = 0; v < IdeVersions.size(); ++v)
        if (UpperCase(name) == UpperCase(IdeVersions[v].Name))
            return v;
    return std::nullopt;
}

std::string VersionNames(const TIdeSelection& versions)
{
    std::string names;
    for (std::size_t v = 0; v < IdeVersions.size(); ++v)
        if (versions[v])
            names.append(names.empty() ? "" : ",").append(IdeVersions[v].Name);
    return names;
}

std::optional<TIdeSelection> ParseVersionNames(const std::string& text)
{
    TIdeSelection versions{};
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find(',', start), text.size());
        const std::string item = text.substr(start, end - start);
        start = end + 1;
        // A hand's edit: blanks around a name, an empty item.
        const std::size_t first = item.find_first_not_of(" \t");
        if (first == std::string::npos)
            continue;
        const std::optional<std::size_t> version =
            VersionNamed(item.substr(first, item.find_last_not_of(" \t") + 1 - first));
        if (!version)
            return std::nullopt;
        versions[*version] = true;
    }
    return versions;
}

TKeptTicks ReadKeptTicks(const std::function<std::optional<std::string>()>& load)
{
    const std::string instead = "; the ticks of a first start are shown instead";
    std::optional<std::string> kept;
    try {
        kept = load();
    } catch (const std::exception& failure) {
        return {std::nullopt, failure.what() + instead};
    }
    if (!kept)
        return {};
    if (const std::optional<TIdeSelection> versions = ParseVersionNames(*kept))
        return {versions, ""};
    return {std::nullopt, "The IDE versions kept as ticked ('Versions' = '" + *kept +
                              "') cannot be read: they are names such as 5,7,cb6" + instead};
}

std::string VersionCaptions(const TIdeSelection& versions)
{
    std::string captions;
    for (std::size_t v = 0; v < IdeVersions.size(); ++v)
        if (versions[v])
            captions.append(captions.empty() ? "" : ", ").append(IdeVersions[v].Caption);
    return captions.empty() ? "none" : captions;
}
