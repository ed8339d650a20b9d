#include "mainwindow/ListTransfer.h"

std::string CopiedText(const TListBox& list)
{
    const bool all = list.SelCount() == 0;
    std::string text;
    for (int i = 0; i < list.Count(); ++i)
        if (all || list.Selected(i))
            text += list.Get(i) + ";";
    return text;
}

std::vector<std::string> DroppedFolders(const std::vector<std::string>& paths,
                                        const std::function<bool(const std::string&)>& folderExists)
{
    std::vector<std::string> folders;
    for (const std::string& path : paths)
        if (folderExists(path))
            folders.push_back(path);
    return folders;
}
