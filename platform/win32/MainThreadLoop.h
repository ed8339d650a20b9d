#pragma once

// For the program's own message loop, when it finds its queue empty: resumes
// main-thread calls that gave way to input, painting and timers at the end
// of a time slice, at once rather than a timer's tick later (at least 10 ms,
// a third of a slice). True when it served them. Modal loops of the system
// know nothing of this; for them the timer still comes.
bool ResumeMainThreadCalls();
