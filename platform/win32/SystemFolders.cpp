#include "platform/SystemFolders.h"

#include "platform/CodePage.h"

#include <windows.h>

#include <shlobj.h>

std::optional<std::string> PublicDocumentsFolder()
{
    // SHGetFolderPathW: Windows XP has no SHGetKnownFolderPath. Not verified:
    // the folder's name is wanted whether or not it exists yet.
    wchar_t folder[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_COMMON_DOCUMENTS | CSIDL_FLAG_DONT_VERIFY, nullptr, SHGFP_TYPE_CURRENT,
                                folder)) ||
        folder[0] == L'\0')
        return std::nullopt;
    return ToCodePage(reinterpret_cast<const char16_t*>(folder));
}
