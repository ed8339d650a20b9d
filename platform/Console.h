#pragma once

// Standard error is a console (a person reads it as it comes), not a file
// or a pipe.
bool StandardErrorIsConsole();
