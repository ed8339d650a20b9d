#include "platform/LeadBytes.h"

// The portable build treats text as single-byte throughout.
TByteSet SystemLeadBytes() { return {}; }
