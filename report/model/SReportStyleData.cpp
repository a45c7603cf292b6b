/*
 * Gives the report style its defaults and moves it to and from a stream. The header and the fonts
 * travel as nested records through an archive, followed by the plain line, grid and splitter
 * fields. Values that would upset the drawing are replaced on reading, so a damaged number does
 * not make the whole read fail.
 */
#include "report/model/SReportStyleData.h"

#include "foundation/BinaryStream.h"
#include "foundation/CDataArchive.h"

#include <algorithm>
#include <cmath>
#include <istream>
#include <ostream>

namespace NRSDefaults {

namespace {

constexpr double kDefaultSplitter = 0.2;
// Font sizes in hundredths of an inch become pixel heights and text heights: a stored size
// outside 1 to 750 (the largest logo edge, 7.5 in) takes its slot's default.
constexpr std::int32_t kLargestFontSize = 750;

// Slot 5 gets 16, slots 6 and 8 get 14 and the others 13. Reset and the repair in ReadBody share
// this, so both give the same size.
std::int32_t DefaultFontSize(std::size_t slot) {
    return slot == 5 ? 16 : (slot == 6 || slot == 8) ? 14 : 13;
}

// Nested records are read and written as whole records, version byte included.
bool ReadRecord(std::istream& in, CDataContainer& record) {
    CDataArchive archive(in);
    CDataContainer::Serialize(archive, record);
    return archive.IsGood();
}

bool WriteRecord(std::ostream& out, const CDataContainer& record) {
    CDataArchive archive(out);
    // Serialize takes a non-const record, hence the cast from the const one WriteBody passes.
    CDataContainer::Serialize(archive, const_cast<CDataContainer&>(record));
    return archive.IsGood();
}

} // namespace

void SReportStyleData::ResetToDefaults() {
    header.ResetToDefaults();
    for (SSingleFontData& font : fonts) font.ResetToDefaults();
    fonts[2].bold = 1;
    fonts[5].bold = 1;
    // Must follow the font resets above, which set every size to 13.
    for (std::size_t slot = 0; slot < fonts.size(); ++slot) fonts[slot].size = DefaultFontSize(slot);
    curveLineWidth = 2;
    markerHatch = -1;
    frameLineWidth = 1;
    // Even indices are the major grids, as GridFlagIndex adds 1 for a minor one: minor, y,
    // logarithmic gives 4 + 2 + 1 = 7, which starts off.
    for (int i = 0; i < 8; ++i) gridFlags[i] = i % 2 == 0;  // every major grid on, every minor off
    majorGridKind = 1;
    minorGridKind = 1;
    splitterFraction = kDefaultSplitter;
}

// Order and widths must match WriteBody. A nested record that fails ends the read at once, and
// what was read before it stays in place.
bool SReportStyleData::ReadBody(std::istream& in) {
    if (!ReadRecord(in, header)) return false;
    for (std::size_t slot = 0; slot < fonts.size(); ++slot) {
        SSingleFontData& font = fonts[slot];
        if (!ReadRecord(in, font)) return false;
        // The font record does not check its own size, as the default depends on the slot: a
        // stored 0 in slot 5 becomes 16.
        if (font.size < 1 || font.size > kLargestFontSize) font.size = DefaultFontSize(slot);
    }
    ReadLE(in, curveLineWidth);
    ReadLE(in, markerHatch);
    ReadLE(in, frameLineWidth);
    for (std::size_t i = 0; i < gridFlags.size(); ++i) {
        std::uint16_t flag = 0;
        if (ReadLE(in, flag)) gridFlags[i] = flag != 0;
    }
    ReadLE(in, majorGridKind);
    ReadLE(in, minorGridKind);
    double fraction = kDefaultSplitter;
    // 1.4 becomes 1.0 and NaN becomes 0.2; a failed read keeps the present fraction.
    if (ReadLE(in, fraction)) splitterFraction = std::isfinite(fraction) ? std::clamp(fraction, 0.0, 1.0) : kDefaultSplitter;
    return in.good();
}

bool SReportStyleData::WriteBody(std::ostream& out) const {
    if (!WriteRecord(out, header)) return false;
    for (const SSingleFontData& font : fonts) {
        if (!WriteRecord(out, font)) return false;
    }
    WriteLE(out, curveLineWidth);
    WriteLE(out, markerHatch);
    WriteLE(out, frameLineWidth);
    for (bool flag : gridFlags) WriteLE<std::uint16_t>(out, flag ? 1 : 0);
    WriteLE(out, majorGridKind);
    WriteLE(out, minorGridKind);
    WriteLE(out, splitterFraction);
    return out.good();
}

} // namespace NRSDefaults
