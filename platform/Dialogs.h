#pragma once

#include <string>

// Modal message boxes with one "OK" button, centred on the screen, while the
// program's other windows wait. Main-thread calls run while one is open.

// No icon, titled with the application's title.
void ShowMessage(const std::string& text);
// The information icon, titled "Information".
void ShowInformation(const std::string& text);
// The error icon, titled with the application's title.
void ShowError(const std::string& text);
