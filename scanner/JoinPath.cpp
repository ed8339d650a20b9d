#include "scanner/ScannerTypes.h"

#include "platform/LeadBytes.h"

namespace {

// Whether the text's last character is a single "\"; in a double-byte code
// page the trail byte of a character may have the same value.
bool EndsWithSeparator(const std::string& text)
{
    const TByteSet& leadBytes = LeadByteTable();
    std::size_t lastStart = 0;
    for (std::size_t i = 0; i < text.size();) {
        lastStart = i;
        i += leadBytes[static_cast<unsigned char>(text[i])] && i + 1 < text.size() ? 2 : 1;
    }
    return !text.empty() && lastStart == text.size() - 1 && text.back() == '\\';
}

}  // namespace

std::string JoinPath(const std::string& folder, const std::string& name)
{
    if (folder.empty())
        return name;
    if (EndsWithSeparator(folder))
        return folder + name;
    return folder + "\\" + name;
}
