#pragma once

#include <streambuf>
#include <string>

// Standard output or standard error as the program writes its texts (in the
// ANSI code page). A console gets the text itself, since it shows another
// code page (OEM); a file or a pipe gets the bytes, with Windows' line ends,
// as the build logs of the compilers' era expect. A write that fails fails
// the stream, and Failure() says why.
class TStandardStream : public std::streambuf {
public:
    enum class TWhich { Output, Error };
    explicit TStandardStream(TWhich which) : Which(which) {}
    ~TStandardStream() override;
    TStandardStream(const TStandardStream&) = delete;
    TStandardStream& operator=(const TStandardStream&) = delete;

    bool IsConsole() const;
    // Why a write failed; empty while every write has succeeded.
    const std::string& Failure() const { return Failed; }

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize size) override;
    int sync() override;

private:
    // The backend's: writes the text whole; false, with the reason in Failed, when it cannot.
    bool Write(const std::string& text);

    TWhich Which;
    std::string Pending;
    std::string Failed;
};
