#include "platform/StandardStream.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

int DescriptorOf(TStandardStream::TWhich which)
{
    return which == TStandardStream::TWhich::Output ? STDOUT_FILENO : STDERR_FILENO;
}

}  // namespace

bool TStandardStream::IsConsole() const { return isatty(DescriptorOf(Which)) != 0; }

bool TStandardStream::Write(const std::string& text)
{
    for (std::size_t at = 0; at < text.size();) {
        const ssize_t written = write(DescriptorOf(Which), text.data() + at, text.size() - at);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            Failed = written < 0 ? std::strerror(errno) : "nothing could be written";
            return false;
        }
        at += static_cast<std::size_t>(written);
    }
    return true;
}
