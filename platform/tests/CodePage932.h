#pragma once

#include "platform/LeadBytes.h"

// Lead bytes of code page 932 (Japanese Shift-JIS): 0x81-0x9F and 0xE0-0xFC.
inline TByteSet CodePage932LeadBytes()
{
    TByteSet table;
    for (unsigned v = 0x81; v <= 0x9F; ++v)
        table.set(v);
    for (unsigned v = 0xE0; v <= 0xFC; ++v)
        table.set(v);
    return table;
}

// Installs a lead-byte table for the life of a test and restores the old one.
class ScopedLeadByteTable {
public:
    explicit ScopedLeadByteTable(const TByteSet& table) : Saved(LeadByteTable()) { InstallLeadByteTable(table); }
    ~ScopedLeadByteTable() { InstallLeadByteTable(Saved); }
    ScopedLeadByteTable(const ScopedLeadByteTable&) = delete;
    ScopedLeadByteTable& operator=(const ScopedLeadByteTable&) = delete;

private:
    TByteSet Saved;
};
