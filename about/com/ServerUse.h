#pragma once
// What keeps the library from being unloaded: DllCanUnloadNow answers "no" while any of
// these is alive. Objects and factory references count, and so does everything that
// outlives them and would run or hand out the library's code later: an open window, a
// call waiting for its answer, the caller's icon held in the shared state.
void ServerObjectCreated();
void ServerObjectReleased();

// One use of the library for as long as it lives, e.g. as a member of a window.
class ServerUse {
  public:
    ServerUse() { ServerObjectCreated(); }
    ~ServerUse() { ServerObjectReleased(); }
    ServerUse(const ServerUse&) { ServerObjectCreated(); }
    ServerUse& operator=(const ServerUse&) = default;
};
