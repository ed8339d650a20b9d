#pragma once

#include <string>

// A file's name as the system keeps it (UTF-16, exact) beside the text the
// program shows for it (the ANSI code page, "?" for a character it lacks).
// Files are opened by the exact name: through the code page a name such as
// "Łódź.txt" would open "Lodz.txt", another file, or none. A registry key's
// path is such a name too (TKeyPath).
class TFileName {
public:
    TFileName() = default;
    // A name in the program's code page, as a dialog or one of the lists
    // gives it; implicit, since every such text names a file exactly.
    TFileName(const std::string& text);  // NOLINT(google-explicit-constructor)
    TFileName(const char* text) : TFileName(std::string(text)) {}  // NOLINT(google-explicit-constructor)
    static TFileName FromExact(std::u16string exact);

    const std::u16string& Exact() const { return Wide; }
    const std::string& Text() const { return Shown; }
    bool Empty() const { return Wide.empty(); }
    // The name with text of the program's own after it ("\Library").
    TFileName operator+(const std::string& tail) const;
    bool operator==(const TFileName& other) const { return Wide == other.Wide; }

private:
    std::u16string Wide;
    std::string Shown;
};
