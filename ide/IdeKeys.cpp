#include "ide/IdeKeys.h"

#include "platform/AsciiCase.h"
#include "platform/Exception.h"

#include <algorithm>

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
            return quoted + " is no profile name: \\Software\\" + version.Vendor + "\\" + version.Product +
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
    const TKeyPath vendor("\\Software\\" + std::string(version.Vendor) + "\\");
    const TKeyPath product = Profile().Empty() ? vendor + version.Product
                                               : TKeyPath::FromExact(vendor.Exact() + Profile().Exact());
    return product + "\\" + version.Number;
}

TKeyPath LibraryKeyPath(const TIdeVersion& version) { return UserKeyPath(version) + "\\Library"; }

std::string MachineKeyPath(const TIdeVersion& version)
{
    return std::string("\\Software\\") + version.Vendor + "\\" + version.Product + "\\" + version.Number;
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
