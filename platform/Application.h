#pragma once

#include <exception>
#include <memory>
#include <string>

class TForm;

// The application: its title, its main form and message loop, and the error
// box for failures that nothing else handled.
class TApplication {
public:
    // Takes the title from the program file's name, and sends failures of
    // main-thread steps that nobody waits for to the error box.
    void Initialize();
    // Shows the main form and runs the message loop until the form is gone.
    void Run(TForm& mainForm);
    // Shows the failure in a modal error box, and returns.
    void HandleException(std::exception_ptr failure);
    // What a start finds of another copy of the program in this user
    // session under that name. One that works on the same subject (the
    // IDE's profile; "" its own settings) has its main window, of the form
    // class given, brought to the front (restored if minimised), and this
    // copy should end; one that works on another is left as it is, its
    // subject given back. One whose subject is unknown (a copy of an earlier
    // release publishes none) is taken for the same only where this start's
    // subject is "", and else left as it is. Where there is none, this copy
    // holds the name, and publishes its subject, until it ends.
    enum class TOtherCopy { None, Activated, OnOtherSubject, OnUnknownSubject };
    TOtherCopy ActivateRunningCopy(const std::string& name, const std::string& formClass, const std::u16string& subject,
                                   std::u16string& otherSubject);

    std::string Title;
    TForm* MainForm = nullptr;

    TApplication();
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

private:
    struct TInstanceLock;  // the backend's hold on the name
    std::unique_ptr<TInstanceLock> InstanceLock;
};

TApplication& Application();

// The program file's name without folder and extension, every letter after
// the first in lower case: "C:\Apps\QUILLMERE.EXE" gives "Quillmere".
std::string TitleFromFileName(const std::string& path);

// The error box's text: the message with a full stop appended unless its
// last character is "." or below.
std::string ErrorBoxText(const std::string& message);
