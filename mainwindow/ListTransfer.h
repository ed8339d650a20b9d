#pragma once

#include "platform/ListBox.h"

#include <functional>
#include <string>
#include <vector>

// What leaves and enters the lists other than through their buttons.

// The search list's selected entries (every entry when none is selected), in
// the list's order, each followed by ";": the form of the IDE's own
// search-path fields.
std::string CopiedText(const TListBox& list);

// Of the paths dropped onto a list, the folders that exist, in the order
// dropped: files are left out.
std::vector<std::string> DroppedFolders(const std::vector<std::string>& paths,
                                        const std::function<bool(const std::string& path)>& folderExists);
