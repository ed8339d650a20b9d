#include "ide/Installations.h"

#include "ide/IdeVariables.h"
#include "platform/Exception.h"
#include "platform/MachineRegistry.h"
#include "platform/Registry.h"

#include <algorithm>
#include <string_view>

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
    return IdeProfile().Empty() || InstalledApp(version);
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
    if (const std::optional<std::string> app = ReadMachineText(MachineKeyPath(version), "App"); app && !app->empty())
        return app;
    const std::optional<std::string> root = RootFolderOf(InstalledRootDir(version));
    return root ? std::optional(*root + "\\Bin\\" + version.Program) : std::nullopt;
}

std::optional<std::string> RootFolderOf(const std::optional<std::string>& rootDir)
{
    const std::string folder = rootDir.value_or("");
    // "C:\RS5 \Bin" would be a folder of its own: Windows drops trailing
    // blanks from the last name of a path only.
    const std::size_t last = folder.find_last_not_of(" \t\\/");
    if (last == std::string::npos)
        return std::nullopt;
    const std::size_t first = folder.find_first_not_of(" \t");
    return folder.substr(first, last - first + 1);
}

namespace {

std::optional<std::string> UserVariable(const TIdeVersion& version, const std::string& name)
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

}  // namespace

std::optional<std::string> IdeEnvironmentVariable(const TIdeVersion& version, const std::string& name)
{
    if (std::optional<std::string> own = UserVariable(version, name))
        return own;
    return ReleaseVariable(version, name, ThisMachine(version));
}

TRootSpelling RootSpellingOf(const TIdeVersion& version)
{
    return TRootSpelling(version, [&](const std::string& name) { return IdeEnvironmentVariable(version, name); });
}

TIdeSelection FirstStartTicks(const TIdeSelection& installed)
{
    constexpr std::size_t delphi5 = 1;
    TIdeSelection ticks{};
    if (installed[delphi5]) {
        ticks[delphi5] = true;
        return ticks;
    }
    // The table lists each product oldest first, and the later releases after the products up to 7.
    const auto newestOf = [&](bool delphiUpTo7) -> std::optional<std::size_t> {
        for (std::size_t v = IdeVersions.size(); v-- > 0;)
            if (installed[v] && (!delphiUpTo7 || std::string_view(IdeVersions[v].Product) == "Delphi"))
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
