#include "platform/Application.h"

#include "platform/AsciiCase.h"
#include "platform/Dialogs.h"
#include "platform/MainThread.h"

TApplication& Application()
{
    static TApplication application;
    return application;
}

std::string TitleFromFileName(const std::string& path)
{
    std::string name = path.substr(path.find_last_of("\\/") + 1);
    name = name.substr(0, name.rfind('.'));
    for (std::size_t i = 1; i < name.size(); ++i)
        name[i] = static_cast<char>(LowCase(static_cast<unsigned char>(name[i])));
    return name;
}

std::string ErrorBoxText(const std::string& message)
{
    if (!message.empty() && static_cast<unsigned char>(message.back()) <= '.')
        return message;
    return message + ".";
}

void TApplication::HandleException(std::exception_ptr failure)
{
    std::string message;
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {
        message = "Unknown failure";
    }
    ShowError(ErrorBoxText(message));
}
