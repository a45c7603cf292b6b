#pragma once
// Peer faults the link drops or recovers from are logged as information entries: the resource
// text formatted with the given numbers.

#include <initializer_list>

void LogLinkProblem(unsigned stringId, std::initializer_list<long long> arguments);
