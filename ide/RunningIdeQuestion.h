#pragma once

#include "ide/SearchPathStore.h"

#include <cstddef>

// The window's question before it writes into a version whose key an IDE
// that runs keeps: whether to write all the same ("No" the default).
class TRunningIdeQuestion {
public:
    // Before the writes, for each of the versions: true when none runs or
    // the user said Yes to each.
    bool MayWrite(const TIdeSelection& versions);
    // Right before one of them is written, as an IDE may have started since:
    // asks anew where one runs that was not asked about, and raises what is
    // known of it when the user says No.
    void CheckBeforeWrite(std::size_t version);

private:
    TIdeSelection Allowed{};
};
