#pragma once

#include <exception>
#include <string>

// The general exception class: every failure the program reports carries its
// user-facing message text, and what() is that text exactly.
class Exception : public std::exception {
public:
    explicit Exception(std::string message) : Message(std::move(message)) {}
    const char* what() const noexcept override { return Message.c_str(); }

private:
    std::string Message;
};
