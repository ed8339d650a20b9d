#include "scanner/MaskList.h"

void ParseMaskList(TMaskList& list, const std::string& text)
{
    std::string piece;
    auto finishPiece = [&] {
        if (piece.empty())
            return;
        piece.erase(piece.find_last_not_of(' ') + 1);
        TMultiMask& item = list.Add();
        item.FMask = std::make_unique<TMask>(piece);
        piece.clear();
    };
    for (char c : text) {
        if (c == ';')
            finishPiece();
        else if (c != ' ' || !piece.empty())
            piece += c;
    }
    finishPiece();
}

bool MatchAny(const TMaskList& list, const std::string& name)
{
    for (const TMultiMask& item : list)
        if (item.FMask->MatchName(name))
            return true;
    return false;
}
