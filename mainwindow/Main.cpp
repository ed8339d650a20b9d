#include "mainwindow/Form1.h"
#include "platform/Application.h"
#include "platform/Process.h"

int main()
{
    SetUpProcess();
    try {
        Application().Initialize();
        // One copy per user session: two would each save their lists over the other's.
        if (Application().ActivateRunningCopy("Brenvik.Quillmere", TForm1::WindowClass))
            return 0;
        TForm1 form;
        Application().Run(form);
    } catch (...) {
        Application().HandleException(std::current_exception());
        return 1;
    }
    return 0;
}
