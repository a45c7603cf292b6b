#pragma once
// What an export of whole documents includes: one byte flag per group of settings, handed
// unchanged to every exported document, which decides what each flag includes of its own.

#include <cstdint>

class CExportOptions {
public:
    virtual ~CExportOptions() = default;

    std::uint8_t withHeadings = 0;
    std::uint8_t withSampleLog = 0;
    std::uint8_t withContents = 0;
    std::uint8_t withDetailsA = 0;
    std::uint8_t withDetailsB = 0;
    std::uint8_t withContentsExtra = 0;
    std::int16_t extra = 0;
};
