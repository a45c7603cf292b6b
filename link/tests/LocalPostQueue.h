#pragma once
// Test support for the simulated unit: the frames of the in-process link are posted to this
// queue instead of to a main window, and delivered when the test says so.

#include "link/simulator/CCommPhysicalLocal.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <random>
#include <utility>

namespace linktest {

class LocalPostQueue {
public:
    LocalPostQueue() {
        CCommPhysicalLocalBase::SetPoster([this](unsigned m, std::intptr_t e) { posted.emplace_back(m, e); });
    }
    ~LocalPostQueue() { CCommPhysicalLocalBase::SetPoster({}); }
    LocalPostQueue(const LocalPostQueue&) = delete;
    LocalPostQueue& operator=(const LocalPostQueue&) = delete;

    void Deliver() {
        for (int guard = 0; guard < 100000 && !posted.empty(); ++guard) {
            auto [m, e] = posted.front();
            posted.pop_front();
            CCommPhysicalLocalBase::OnPostedMessage(m, e);
        }
    }
    void Drop() { posted.clear(); }

    std::deque<std::pair<unsigned, std::intptr_t>> posted;
};

// A repeatable stand-in for the C runtime's generator.
inline std::function<int()> SeededSimRandom(unsigned seed) {
    auto engine = std::make_shared<std::mt19937>(seed);
    return [engine] { return static_cast<int>((*engine)() & 0x7FFF); };
}

} // namespace linktest
