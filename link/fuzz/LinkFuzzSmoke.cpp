// A fixed short run of the link's fuzz target with generated inputs, for builds without
// libFuzzer: random frames and frames built around valid control words, from a fixed seed, for
// the given number of seconds (default 10).

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    std::mt19937 random(20261214);
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    long runs = 0;
    std::vector<std::uint8_t> input;
    while (std::chrono::steady_clock::now() < end) {
        input.assign(1 + random() % 3000, 0);
        for (auto& b : input) b = static_cast<std::uint8_t>(random());
        // Half of the inputs carry plausible frames: a length byte, a zero CRC and a control word
        // with a small sequence number on a known channel, so the parsers get past their checks.
        if (runs % 2) {
            for (std::size_t at = 1; at + 6 < input.size();) {
                std::size_t length = 1 + random() % 60;
                input[at] = static_cast<std::uint8_t>(length);
                input[at + 1] = input[at + 2] = 0;
                const unsigned channel = (random() % 3 == 0) ? 0 : (random() % 2 ? 26 : 27 + random() % 2);
                const unsigned word = (channel << 10) | ((runs / 2 % 31) << 5) | (random() % 31);
                input[at + 3] = static_cast<std::uint8_t>(word);
                input[at + 4] = static_cast<std::uint8_t>(word >> 8);
                at += 1 + length * 5;
            }
        }
        LLVMFuzzerTestOneInput(input.data(), input.size());
        ++runs;
    }
    std::printf("%ld inputs\n", runs);
    return 0;
}
