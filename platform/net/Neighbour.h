#pragma once
// The neighbour (ARP) entry of a unit. Before connecting to a unit that has just been given its
// address, the link removes the stale entry for that address, and only that one. The action is
// a setting: the program uses the system's, tests install a fake, so no test touches the
// machine's neighbour table.

#include <functional>
#include <string>

namespace net {

// Answers 0 on success or the Winsock number of the failure (10013 when the process may not
// change the table).
using NeighbourFlush = std::function<int(const std::string& address)>;

// Removes the neighbour entry of `address` through the action in force.
int FlushNeighbourEntry(const std::string& address);

// Puts an action in force for the scope's lifetime.
class ScopedNeighbourFlush {
public:
    explicit ScopedNeighbourFlush(NeighbourFlush action);
    ~ScopedNeighbourFlush();
    ScopedNeighbourFlush(const ScopedNeighbourFlush&) = delete;
    ScopedNeighbourFlush& operator=(const ScopedNeighbourFlush&) = delete;

private:
    NeighbourFlush m_previous;
};

} // namespace net
