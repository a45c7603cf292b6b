// A fixed short run of the instrument fuzz target for builds without libFuzzer: random bytes and
// inputs shaped like each reader's input, from a fixed seed, for the given seconds (default 5).

#include "foundation/LogDispatch.h"
#include "instrument/CProblemDiagnosticData.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 5.0;
    std::mt19937 random(20261215);
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    long runs = 0;
    const char* iniWords[] = {"[private]\n", "PCIP=", "Units=", "[Unit ", "[Dravelin ", "]\n", "TCPAddr=", "192.168.77.",
                              "\n", "-", "+", ".", "7", "255", "6", "\"", "0"};
    std::vector<std::uint8_t> input;
    while (std::chrono::steady_clock::now() < end) {
        // The section, address and installation readers, and the problem-diagnostic section.
        static constexpr unsigned kReaders[] = {0, 1, 2, 6};
        const unsigned reader = kReaders[runs % 4];
        input.assign(1, static_cast<std::uint8_t>(reader));
        if (runs % 2) {
            for (std::size_t n = random() % 200; n > 0; --n) input.push_back(static_cast<std::uint8_t>(random()));
        } else if (reader == 0) {
            for (std::uint8_t b : {1, 1, 1}) input.push_back(random() % 4 ? b : static_cast<std::uint8_t>(random()));
            for (std::size_t n = random() % 6; n > 0; --n) input.push_back(static_cast<std::uint8_t>(random()));
        } else if (reader == 6) {
            // A section as the program writes it, with random texts, cut or bent at random.
            ScopedMessageLog log;
            CProblemDiagnosticData section{CFileSpec()};
            for (int t = 0; t < CProblemDiagnosticData::kTexts; ++t) {
                std::u16string text;
                for (std::size_t n = random() % 8; n > 0; --n) text += static_cast<char16_t>(0x20 + random() % 0x3000);
                section.GetText(t) = CStr(text);
            }
            std::ostringstream out;
            section.WriteToStream(out);
            const std::string bytes = out.str();
            input.insert(input.end(), bytes.begin(), bytes.end());
            if (random() % 2) input.resize(1 + random() % input.size());
            if (random() % 2 && input.size() > 1) input[1 + random() % (input.size() - 1)] = static_cast<std::uint8_t>(random());
        } else {
            std::string text;
            for (std::size_t n = random() % 60; n > 0; --n) text += iniWords[random() % (sizeof iniWords / sizeof *iniWords)];
            input.insert(input.end(), text.begin(), text.end());
        }
        LLVMFuzzerTestOneInput(input.data(), input.size());
        ++runs;
    }
    std::printf("%ld inputs\n", runs);
    return 0;
}
