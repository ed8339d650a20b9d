#include "mainwindow/ListTransfer.h"

#include "searchlist/BoxText.h"

std::u16string CopiedText(const TListBox& list)
{
    const bool all = list.SelCount() == 0;
    std::u16string text;
    for (int i = 0; i < list.Count(); ++i)
        if (all || list.Selected(i))
            text += list.Stored(i).Exact() + u";";
    return text;
}

TDroppedFolders DroppedFolders(const std::vector<std::string>& paths,
                               const std::function<bool(const std::string&)>& folderExists)
{
    TDroppedFolders folders;
    for (const std::string& path : paths)
        if (folderExists(path))
            (path.find(';') == std::string::npos ? folders.Accepted : folders.Unsplittable).push_back(path);
    return folders;
}

std::string UnsplittableText(const std::vector<std::string>& folders)
{
    return "These folders were not added, as \";\" separates the entries of a search path:" + ListedLines(folders);
}
