#pragma once

#include <functional>
#include <string>
#include <vector>

// The headless backend's message boxes: each is recorded, and a test may
// act while it is "open" (run main-thread calls, for one).
namespace ScriptedDialogs {

enum TBoxKind { bkMessage, bkInformation, bkError };

struct TShownBox {
    TBoxKind Kind;
    std::string Title;
    std::string Text;
};

std::vector<TShownBox>& Shown();
void WhileOpen(std::function<void(const TShownBox&)> action);

}  // namespace ScriptedDialogs
