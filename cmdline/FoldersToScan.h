#pragma once

#include "platform/Registry.h"

#include <optional>
#include <string>

// Why the scan could not walk this folder to scan: "does not exist", "is not
// a folder", "cannot be listed" (no access, a share that does not answer), or
// a name the code page cannot hold; none when it can walk it, and for an
// empty or blank entry, which is never walked.
std::optional<std::string> WhyFolderCannotBeScanned(const TRegistryText& folder);
