#pragma once
// The data files of an older instrument line and their companion helium files ("HiHe"): one
// binary layout of a file header, a sample block, per-port blocks and per-dose records.

#include "foundation/CStr.h"

#include <array>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <vector>

class CFileSpec;

namespace NQRMX {

// One dose record: pressures in bar, temperatures in kelvin once read.
struct SData {
    std::uint16_t w0 = 0;
    std::uint16_t w1 = 0;
    std::array<double, 13> x{};
    std::array<double, 4> e{};
    bool extra = false;       // V of 7 or more: e0 to e3 were read
    bool isNew = false;       // V of 6 or more
    double c8 = 0.0;          // the reference volume

    // The record of format version `version`; Celsius temperatures become kelvin.
    bool Read(std::istream& in, int version);
};

} // namespace NQRMX

struct SCompanionHeader {
    std::uint16_t word = 0;
    CStr textA, textB, textC, textD;
    std::array<std::uint8_t, 16> bytes{};
    std::uint16_t word1 = 0;
    std::uint16_t word2 = 0;
    double value = 0.0;
    int version = 0;  // the digit that begins text C; 0 when none
};

struct SCompanionSample {
    std::array<CStr, 4> texts;
    double mass = 0.0;
};

struct CompanionFileData {
    SCompanionHeader header;
    SCompanionSample sample;
    double valueA = 0.0, valueB = 0.0, volumeC = 0.0, volumeD = 0.0;
    CStr timeText;
    CStr gasName;
    bool flag = false;
    double temperature1 = 0.0;  // kelvin
    double temperature2 = 0.0;
    std::int16_t portCount = 0;
    std::vector<std::shared_ptr<NQRMX::SData>> doses;
    int version = 0;
    double c8 = 0.0;

    bool ReadPortBlock(std::istream& in);
};

// The single-precision 273.15 the files' Celsius values are turned into kelvin with.
constexpr double kCompanionCelsiusOffset = static_cast<double>(273.15f);

bool ReadCompanionHeader(std::istream& in, SCompanionHeader& header);
bool ReadCompanionSampleBlock(std::istream& in, SCompanionSample& sample);
// 1 missing, 2 broken or no such port, 5 a version of 4 or less, 6 read.
int ReadHiHeFile(const CFileSpec& file, std::uint16_t port, CompanionFileData& data);
// The first 3072 bytes of the file into `buffer`; first byte 127 when they could not be read.
void ReadLegacyHeaderBlock(const CFileSpec& file, std::uint8_t* buffer);
