#include "platform/tests/support/NoPermissionOverride.h"

#ifdef _WIN32

TNoPermissionOverride::TNoPermissionOverride() = default;
TNoPermissionOverride::~TNoPermissionOverride() = default;

#else

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Capabilities are the thread's own; a new thread starts with its creator's.
constexpr unsigned Override = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

// Sets the thread's effective capabilities, which stay within its permitted
// ones, and gives those it had; false when they cannot be read or set.
bool SwapEffective(unsigned& effective)
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (syscall(SYS_capget, &header, data) != 0)
        return false;
    const unsigned before = data[0].effective;
    data[0].effective = effective;
    if (syscall(SYS_capset, &header, data) != 0)
        return false;
    effective = before;
    return true;
}

}  // namespace

TNoPermissionOverride::TNoPermissionOverride()
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (syscall(SYS_capget, &header, data) != 0 || (data[0].effective & Override) == 0)
        return;
    Effective = data[0].effective & ~Override;
    Dropped = SwapEffective(Effective);
}

TNoPermissionOverride::~TNoPermissionOverride()
{
    if (Dropped)
        SwapEffective(Effective);
}

#endif
