#include "platform/win32/CodePageLeadBytes.h"

#include <windows.h>

TByteSet CodePageLeadBytes(unsigned codePage)
{
    TByteSet table;
    CPINFO info{};
    if (!GetCPInfo(codePage, &info))
        return table;
    // LeadByte holds inclusive ranges as pairs, ended by a pair of zeros.
    for (int i = 0; i + 1 < MAX_LEADBYTES && info.LeadByte[i] != 0; i += 2)
        for (unsigned v = info.LeadByte[i]; v <= info.LeadByte[i + 1]; ++v)
            table.set(v);
    return table;
}

TByteSet SystemLeadBytes()
{
    if (!GetSystemMetrics(SM_DBCSENABLED))
        return {};
    return CodePageLeadBytes(CP_ACP);
}
