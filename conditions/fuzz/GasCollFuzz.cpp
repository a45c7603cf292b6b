/*
 * Runs arbitrary bytes through the pressure table and the Po and T section of the collection side,
 * trapping on a broken rule. Both go through the same round trip for each version byte, after
 * which the Po imports run on a single section that keeps its state from call to call.
 */
#include "conditions/fuzz/GasCollFuzz.h"

#include "conditions/CGasCollPoAndT.h"
#include "conditions/CGasCollPressTable.h"
#include "conditions/GasCollDescriptors.h"
#include "conditions/tests/PointReports.h"
#include "foundation/NMeta.h"

#include <algorithm>
#include <sstream>
#include <vector>

namespace {

std::string GasCollFuzzWrite(const CDataContainer& object) {
    std::ostringstream out;
    return object.WriteToStream(out) ? out.str() : std::string();
}

// Whatever a read leaves writes, reads back and writes again unchanged.
template <class Make>
void GasCollFuzzRoundTrip(const std::string& bytes, unsigned newest, Make make) {
    // Goes one past the newest version, so an unknown version byte is tried as well.
    for (unsigned v = 0; v <= newest + 1u; ++v) {
        auto object = make();
        std::istringstream in(std::string(1, static_cast<char>(v)) + bytes);
        object->ReadFromStream(in);
        const std::string written = GasCollFuzzWrite(*object);
        // An empty string stands for a failed write, so an object must be writable even when the
        // read before it failed.
        if (written.empty()) __builtin_trap();
        auto back = make();
        std::istringstream again(written);
        // Compares the two written forms and not the objects, so the types need no equality
        // operator.
        if (!back->ReadFromStream(again) || GasCollFuzzWrite(*back) != written) __builtin_trap();
        (void)Describe(*object);
    }
}

} // namespace

void FuzzGasCollSections(const std::string& bytes) {
    static const bool registered = [] {
        RegisterGasCollDescriptors();
        return true;
    }();
    (void)registered;

    GasCollFuzzRoundTrip(bytes, CGasCollPressTable::kVersion,
                         [] { return std::make_unique<CGasCollPressTable>(StandardReports()); });
    GasCollFuzzRoundTrip(bytes, CGasCollPoAndT::kVersion,
                         [] { return std::make_unique<CGasCollPoAndT>(nullptr, nullptr); });

    // The Po imports over a 3072-byte block of the bytes, and over the bytes as they are.
    std::vector<std::uint8_t> block(3072, 0);
    // Short input is padded with zeros and long input is cut: 100 bytes leave 2972 zeros behind
    // them, 4000 lose the last 928.
    std::copy_n(bytes.begin(), std::min(bytes.size(), block.size()), block.begin());
    const auto* raw = reinterpret_cast<const std::uint8_t*>(bytes.data());
    CGasCollPoAndT section(nullptr, nullptr);
    // Both layouts import into the same section, so the second one meets the readings left by the
    // first.
    for (const auto& layout : {CGasCollPoAndT::kLayoutA, CGasCollPoAndT::kLayoutB}) {
        section.ImportPoReadings(block.data(), block.size(), layout);
        // The reading count must stay within the cap whatever the block holds.
        if (section.m_readings1.GetCount() > CGasCollPoAndT::kMaxLegacyReadings) __builtin_trap();
        section.ImportPoReadings(raw, bytes.size(), layout);
    }
    section.ImportPoReadingsIfFlagged(block.data(), block.size());
    // With empty input the pointer is still valid and the size is 0, so the import also meets a
    // block with no bytes.
    section.ImportPoReadingsIfFlagged(raw, bytes.size());
    if (section.m_readings1.GetCount() > CGasCollPoAndT::kMaxLegacyReadings) __builtin_trap();
}
