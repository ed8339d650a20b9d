#pragma once

// The number of handles (file descriptors on POSIX) the process holds now,
// to show that an operation closed everything it opened.
int OpenHandleCount();
