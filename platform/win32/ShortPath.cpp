#include "platform/ShortPath.h"

#include "platform/FileName.h"
#include "platform/Registry.h"

#include <windows.h>

std::optional<std::string> ShortPathName(const std::string& path)
{
    const std::u16string exact = TFileName(path).Exact();
    const auto* wide = reinterpret_cast<const wchar_t*>(exact.c_str());
    const DWORD size = GetShortPathNameW(wide, nullptr, 0);
    if (size == 0)
        return std::nullopt;
    std::u16string shortened(size, u'\0');
    shortened.resize(GetShortPathNameW(wide, reinterpret_cast<wchar_t*>(shortened.data()), size));
    if (shortened.empty())
        return std::nullopt;
    const TRegistryText text = TRegistryText::FromExact(shortened);
    return text.Lossy() ? std::nullopt : std::optional<std::string>(text.Text());
}
