#pragma once

#include "platform/Collection.h"
#include "scanner/Mask.h"

#include <memory>
#include <string>

// One mask of a ";"-separated mask text; FMask stays empty until it is built.
struct TMultiMask {
    std::unique_ptr<TMask> FMask;
};

using TMaskList = TCollection<TMultiMask>;

// Appends one item per non-empty ";"-separated piece of the text, without
// leading and trailing spaces. A bad piece raises the invalid-mask error for
// that piece; the items made before it stay, the last of them without a mask.
void ParseMaskList(TMaskList& list, const std::string& text);

// True when at least one mask of the list fits the name.
bool MatchAny(const TMaskList& list, const std::string& name);
