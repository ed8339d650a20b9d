#pragma once

#include <optional>
#include <string>

// The folder the system keeps for documents every user shares
// (CSIDL_COMMON_DOCUMENTS: "C:\Users\Public\Documents", on Windows XP
// "C:\Documents and Settings\All Users\Documents"), in the system's code
// page; none where the system names none or the code page cannot hold it.
std::optional<std::string> PublicDocumentsFolder();
