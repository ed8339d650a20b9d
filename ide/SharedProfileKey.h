#pragma once

#include <cstddef>
#include <optional>
#include <string>

// In a profile the IDEs of one vendor and number keep their settings in one
// key (Delphi 5, C++Builder 5 and Delphi 2007 in TeamA\5.0). Writing one of
// them there respells the other's root macro as its own ("$(DELPHI)\Lib"
// becomes "$(BDS)\Lib"), and the other, started with the same -r, has lost
// its library. So before the version is written, what its key holds of
// another's is told: "Delphi 2007 keeps its settings in profile TeamA in the
// key of Delphi 5 ('...'), whose search path there holds Delphi 5's entries
// $(DELPHI)\Lib, $(DELPHI)\Bin: writing Delphi 2007 would make them its
// own"; none outside a profile, where the key is the version's alone, or
// where the value holds no other product's root macro (or cannot be read:
// the write itself then says why).
std::optional<std::string> SharedProfileKeyText(std::size_t version);
