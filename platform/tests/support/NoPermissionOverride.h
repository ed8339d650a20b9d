#pragma once

// Root lists and opens any folder, whatever its permissions. A test of a
// folder the user may not list gives that power up, for its own thread and
// the threads it starts meanwhile, while the object lives. Under Wine the
// test runner gives it up for the whole program instead, so there it does
// nothing.
class TNoPermissionOverride {
public:
    TNoPermissionOverride();
    ~TNoPermissionOverride();
    TNoPermissionOverride(const TNoPermissionOverride&) = delete;
    TNoPermissionOverride& operator=(const TNoPermissionOverride&) = delete;

private:
    unsigned Effective = 0;  // the thread's effective capabilities before
    bool Dropped = false;
};
