#include "mainwindow/Form1.h"
#include "platform/Application.h"

int main()
{
    Application().Initialize();
    try {
        TForm1 form;
        Application().Run(form);
    } catch (...) {
        Application().HandleException(std::current_exception());
        return 1;
    }
    return 0;
}
