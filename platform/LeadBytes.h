#pragma once

#include <bitset>

// A set of byte values, one bit per value.
using TByteSet = std::bitset<256>;

// The byte values that begin a double-byte character in the system's ANSI code
// page; empty when the system has no double-byte support. Read from the system
// on first use, which happens before any mask is built, and unchanged after.
const TByteSet& LeadByteTable();

// Replaces the table, so that tests can cover double-byte code pages on any
// system. Only while no other thread reads the table.
void InstallLeadByteTable(const TByteSet& table);

// What the system reports; one definition per backend.
TByteSet SystemLeadBytes();
