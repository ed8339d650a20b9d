#include "ide/RootMacro.h"

#include "platform/AsciiCase.h"

#include <algorithm>

namespace {

// Every product's root macro name, upper case, once each.
std::vector<std::string> RootNames()
{
    std::vector<std::string> names;
    for (const TIdeVersion& version : IdeVersions)
        if (std::find(names.begin(), names.end(), version.RootMacro) == names.end())
            names.emplace_back(version.RootMacro);
    return names;
}

bool Contains(const std::vector<std::string>& upperNames, const std::string& name)
{
    return std::find(upperNames.begin(), upperNames.end(), UpperCase(name)) != upperNames.end();
}

// The text with each "$(NAME)" whose name is one of upperNames spelled "$(root)".
std::u16string Respelled(const std::u16string& text, const std::vector<std::string>& upperNames, const std::string& root)
{
    std::u16string spelled;
    std::size_t at = 0;
    for (std::size_t open; (open = text.find(u"$(", at)) != std::u16string::npos;) {
        const std::size_t close = text.find(u')', open);
        if (close == std::u16string::npos)
            break;
        const std::u16string wide = text.substr(open + 2, close - open - 2);
        // The names are ASCII: a name with anything else is none of them.
        std::string name;
        for (char16_t unit : wide)
            name += unit < 0x80 ? static_cast<char>(unit) : '\x80';
        spelled += text.substr(at, open - at);
        if (Contains(upperNames, name))
            spelled += u"$(" + std::u16string(root.begin(), root.end()) + u")";
        else
            spelled += text.substr(open, close + 1 - open);
        at = close + 1;
    }
    return spelled + text.substr(at);
}

}  // namespace

TRegistryText WithCommonRoot(const TRegistryText& entry)
{
    const std::u16string common = Respelled(entry.Exact(), RootNames(), IdeVersions[0].RootMacro);
    return common == entry.Exact() ? entry : TRegistryText::FromExact(common);
}

TRootSpelling::TRootSpelling(const TIdeVersion& version, const TIdeVariable& variable) : Own(version.RootMacro)
{
    for (const std::string& name : RootNames())
        if (name != Own && !variable(name))
            Others.push_back(name);
}

bool TRootSpelling::NamesRoot(const std::string& name) const { return UpperCase(name) == Own || Contains(Others, name); }

TRegistryText TRootSpelling::Spelled(const TRegistryText& entry) const
{
    const std::u16string spelled = Respelled(entry.Exact(), Others, Own);
    return spelled == entry.Exact() ? entry : TRegistryText::FromExact(spelled);
}

std::vector<TRegistryText> SpelledEntries(const TListBox& searchList, const TRootSpelling& spelling)
{
    TListBox asListed;
    TListBox respelled;
    // In the list's own order of what is written, so that the same entries
    // are written alike whichever spelling the list had them in.
    TListBox written;
    for (int i = 0; i < searchList.Count(); ++i) {
        const TRegistryText listed = searchList.Stored(i);
        const TRegistryText spelled = spelling.Spelled(listed);
        const bool changed = !spelled.SameStored(listed);
        if (respelled.IndexOf(spelled) >= 0 || (changed && asListed.IndexOf(spelled) >= 0))
            continue;
        (changed ? respelled : asListed).Add(spelled);
        written.Add(spelled);
    }
    std::vector<TRegistryText> entries;
    for (int i = 0; i < written.Count(); ++i)
        entries.push_back(written.Stored(i));
    return entries;
}
