#include "ide/IdeVersions.h"

#include "platform/AsciiCase.h"

#include <algorithm>

TIdeSelection VersionsReadingUnit(const std::string& firstBytes)
{
    TIdeSelection readers{};
    if (firstBytes.size() < 4)
        return readers;
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(firstBytes[static_cast<std::size_t>(i)]);
    for (std::size_t v = 0; v < IdeVersions.size(); ++v) {
        const auto& headers = IdeVersions[v].UnitHeaders;
        readers[v] = value != 0 && std::find(headers.begin(), headers.end(), value) != headers.end();
    }
    return readers;
}

std::string IdeName(const TIdeVersion& version)
{
    const std::string caption = version.Caption;
    return caption.substr(0, caption.rfind(' '));
}

std::optional<std::size_t> VersionNamed(const std::string& name)
{
    for (std::size_t v = 0; v < IdeVersions.size(); ++v)
        if (UpperCase(name) == UpperCase(IdeVersions[v].Name))
            return v;
    return std::nullopt;
}

std::string VersionNameList()
{
    std::string list;
    for (std::size_t v = 0; v < IdeVersions.size(); ++v)
        list.append(v == 0 ? "" : v + 1 == IdeVersions.size() ? " or " : ", ").append(IdeVersions[v].Name);
    return list;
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

std::string VersionCaptions(const TIdeSelection& versions)
{
    std::string captions;
    for (std::size_t v = 0; v < IdeVersions.size(); ++v)
        if (versions[v])
            captions.append(captions.empty() ? "" : ", ").append(IdeVersions[v].Caption);
    return captions.empty() ? "none" : captions;
}
