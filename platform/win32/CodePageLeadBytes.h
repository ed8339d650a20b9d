#pragma once

#include "platform/LeadBytes.h"

// The lead bytes of a code page as GetCPInfo reports them; empty when the call
// fails or the code page is single-byte.
TByteSet CodePageLeadBytes(unsigned codePage);
