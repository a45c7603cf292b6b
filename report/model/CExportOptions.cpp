/*
 * Turns the six export flags and `extra` into one 32-bit integer and back. Both directions list
 * the flags in the same order, so a change to one list must be made in the other.
 */
#include "report/model/CExportOptions.h"

CExportOptions::~CExportOptions() = default;

std::int32_t CExportOptions::GetPackedFlags() const {
    std::uint32_t packed = 0;
    const std::uint8_t flags[] = {withHeadings, withSampleLog, withContents, withDetailsA, withDetailsB, withContentsExtra};
    for (unsigned bit = 0; bit < 6; ++bit)
        if (flags[bit] != 0) packed |= 1u << bit;
    // Headings and contents set with `extra` 1 pack to 0x00010005.
    packed |= static_cast<std::uint32_t>(static_cast<std::uint16_t>(extra)) << 16;
    return static_cast<std::int32_t>(packed);
}

void CExportOptions::SetPackedFlags(std::int32_t packed) {
    const auto bits = static_cast<std::uint32_t>(packed);
    std::uint8_t* flags[] = {&withHeadings, &withSampleLog, &withContents, &withDetailsA, &withDetailsB, &withContentsExtra};
    for (unsigned bit = 0; bit < 6; ++bit) *flags[bit] = (bits >> bit) & 1u;
    extra = static_cast<std::int16_t>(static_cast<std::uint16_t>(bits >> 16));
}
