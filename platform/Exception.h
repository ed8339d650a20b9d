#pragma once

#include <exception>
#include <string>

// The general exception class: every failure the program reports carries its
// user-facing message text, and what() is that text exactly.
class Exception : public std::exception {
public:
    explicit Exception(std::string message) : Text(std::move(message)) {}
    const char* what() const noexcept override { return Text.c_str(); }
    // The whole text, also where it holds a NUL byte.
    const std::string& Message() const noexcept { return Text; }

private:
    std::string Text;
};
