#pragma once

#include "ide/SearchPathStore.h"

#include <cstddef>
#include <optional>
#include <string>

// The window's question before it writes into a version whose key an IDE
// that runs keeps: whether to write all the same ("No" the default). A Yes
// holds for the IDEs the user was told of, not for the version: one that
// starts since is asked about anew.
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
    // Asks about each IDE of the version's key that runs and that the user
    // has not said Yes to; the text of the one the user said No to, none
    // where the user said Yes to each.
    std::optional<std::string> Refusal(std::size_t version);

    TIdeSelection RunningToldOf{};  // the IDEs said Yes to, as running
    // The versions said Yes to where the running programs could not be listed.
    TIdeSelection UnlistedToldOf{};
};
