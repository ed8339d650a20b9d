#pragma once

#include <optional>
#include <string>

// Texts between UTF-8 (files a team shares), UTF-16 (the system's exact
// text) and the system's ANSI code page (what the program works with).

// The UTF-16 text of UTF-8 bytes; none when they are not UTF-8.
std::optional<std::u16string> FromUtf8(const std::string& utf8);
// The UTF-8 bytes of a UTF-16 text; an unpaired surrogate becomes U+FFFD.
std::string ToUtf8(const std::u16string& text);
// The text in the system's ANSI code page; none when the code page lacks one
// of its characters.
std::optional<std::string> ToCodePage(const std::u16string& text);
