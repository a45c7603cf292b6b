/*
 * Feeds arbitrary bytes to the collection free-space section and to the scan point reader, and
 * traps when a result breaks a rule. The section is checked by a write, read and write round trip,
 * the scan reader by the number of points it returns.
 */
#include "conditions/fuzz/CollectionSectionsFuzz.h"

#include "conditions/CGasCollFreespace.h"
#include "conditions/CScanData.h"
#include "conditions/CollFreespaceDescriptors.h"
#include "foundation/NMeta.h"
#include "report/model/CReportPageData.h"

#include <algorithm>
#include <cstring>
#include <sstream>

namespace {

std::string CollFuzzWrite(const CGasCollFreespace& fs) {
    std::ostringstream out;
    return fs.WriteToStream(out) ? out.str() : std::string();
}

} // namespace

void FuzzCollectionSections(const std::string& bytes) {
    static const bool registered = [] {
        RegisterCollFreespaceDescriptors();
        return true;
    }();
    (void)registered;

    // Whatever a read leaves writes, reads back and writes again unchanged, is described and
    // reported.
    for (unsigned v = 0; v <= CGasCollFreespace::kVersion + 1u; ++v) {
        CGasCollFreespace fs(nullptr);
        // The version byte is put in front of the input, so each version from 0 to one past the
        // newest sees the same bytes.
        std::istringstream in(std::string(1, static_cast<char>(v)) + bytes);
        // The result is ignored on purpose: even after a failed read the section must still be
        // writable.
        fs.ReadFromStream(in);
        const std::string written = CollFuzzWrite(fs);
        if (written.empty()) __builtin_trap();
        CGasCollFreespace back(nullptr);
        std::istringstream again(written);
        if (!back.ReadFromStream(again) || CollFuzzWrite(back) != written) __builtin_trap();
        (void)Describe(fs);
        CReportPageData page(u"fuzz");
        fs.AppendReport(&page, nullptr, v % 2 == 0);
    }

    // The bytes as a scan segment: every point read is a whole one.
    std::size_t at = 0;
    const auto points = ReadScanPointRecords([&](void* buffer, std::uint32_t count) {
        // `at` grows only by counts that fitted, so the subtraction cannot wrap below zero.
        if (bytes.size() - at < count) return false;
        std::memcpy(buffer, bytes.data() + at, count);
        at += count;
        return true;
    });
    // One leading byte is not part of any point, and a partial last point is dropped. One byte,
    // two whole points and part of a third give 2.
    const std::size_t expected = bytes.empty() ? 0 : (bytes.size() - 1) / kScanPointBytes;
    if (points.size() != expected) __builtin_trap();
    for (const ScanPoint& point : points)
        for (std::size_t f = 0; f < kScanFields.size(); ++f) (void)GetScanField(point, f);
}
