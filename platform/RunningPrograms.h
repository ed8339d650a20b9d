#pragma once

#include <string>

// What the processes of this machine say of one program.
enum class TProgramState {
    NotRunning,
    Running,
    // A process of the program's file name runs whose path could not be read
    // (one this user may not open, one of the other bitness on a system that
    // cannot tell): it may be this program.
    PathUnread,
};

// The state of the program that a command names as installers and users
// leave one in an installation record: quoted or not, arguments after it,
// environment variables in it, "/" for "\", a doubled "\", short or long
// names; letter case ignored. Where the list of processes cannot be taken,
// nothing is known ("not running" would be a guess): raises
// ProgramsNotListed, then ": " and the system's reason.
TProgramState ProgramState(const std::string& command);
inline constexpr char ProgramsNotListed[] = "The running programs could not be listed";
