#pragma once

#include <string>
#include <vector>

// The arguments after the program's name, exactly as given. On Windows they
// come from the wide command line: the ANSI one turns a character the code
// page lacks into "?" or a look-alike ("Łódź" into "Lodz"), which could name
// another file. Elsewhere argv, its bytes in the portable code page.
std::vector<std::u16string> ProgramArguments(int argc, char** argv);
