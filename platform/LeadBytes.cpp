/*
 * Keeps one shared table, filled from the system at first use, even when that use replaces it.
 */
#include "platform/LeadBytes.h"

namespace {

TByteSet& Table()
{
    static TByteSet table = SystemLeadBytes();
    return table;
}

}  // namespace

const TByteSet& LeadByteTable() { return Table(); }

void InstallLeadByteTable(const TByteSet& table) { Table() = table; }
