#include "platform/SystemFolders.h"

// A POSIX system keeps no folder of documents that every user shares.
std::optional<std::string> PublicDocumentsFolder() { return std::nullopt; }
