#pragma once

#include "platform/ListBox.h"

#include <functional>
#include <string>
#include <vector>

// What leaves and enters the lists other than through their buttons.

// The search list's selected entries (every entry when none is selected), in
// the list's order, each followed by ";": the form of the IDE's own
// search-path fields. Each entry in its exact text.
std::u16string CopiedText(const TListBox& list);

struct TDroppedFolders {
    std::vector<std::string> Accepted;
    // Folders whose path holds ";": as an entry of a search path each would
    // be two.
    std::vector<std::string> Unsplittable;
};

// Of the paths dropped onto a list (or browsed for), the folders that exist,
// in the order dropped: files are left out.
TDroppedFolders DroppedFolders(const std::vector<std::string>& paths,
                               const std::function<bool(const std::string& path)>& folderExists);

// The message naming folders that were not added as they hold ";".
std::string UnsplittableText(const std::vector<std::string>& folders);
