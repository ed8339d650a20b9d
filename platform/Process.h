#pragma once

// Sets what every program of the product wants for its whole process, first
// thing: the system shows no box of its own when a file call meets a drive
// without its disk (an empty card reader or DVD drive in the search path);
// the call fails, and the program tells of it itself.
void SetUpProcess();
