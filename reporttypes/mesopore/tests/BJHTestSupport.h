#pragma once
// A stand-in leaf for each of the four pore-distribution report ids, and a little-endian byte
// writer that lays out the kinds' stored records field by field.

#include "datafiles/tests/DataObjectFixture.h"
#include "foundation/BinaryStream.h"
#include "foundation/CUnitSelection.h"
#include "foundation/UnitCatalogue.h"
#include "reporttypes/mesopore/bjh/CBJHBaseReportType.h"

#include <cstdint>
#include <initializer_list>
#include <sstream>
#include <string>

class BJHTestKind : public CBJHBaseReportType {
public:
    BJHTestKind(CCoordSubset* owner, ReportID id) : CBJHBaseReportType(owner, 0), id(id) {}

    bool IsAdsorptionBranch() const override { return id == kBJHAdsorptionId || id == kDHAdsorptionId; }
    bool IsBJHMethod() const override { return id == kBJHAdsorptionId || id == kBJHDesorptionId; }
    std::uint16_t GetSubsetId() const override { return 901; }
    ReportID GetReportId() const override { return id; }
    CStr GetInteractiveCaptionText() const override { return u"BJH"; }
    CReportTypeBase* Clone(CCoordSubset* owner) const override { return new BJHTestKind(owner, id); }
    CStr GetClassName() const override { return u"BJHTestKind"; }
    CStr GetReportName() const override { return u"BJH test report"; }
    unsigned GetBranchNameId() const override { return IsAdsorptionBranch() ? 5241 : 5242; }

    ReportID id;
};

class BJHBytes {
public:
    template <class T>
    BJHBytes& Put(T value) {
        WriteLE(out, value);
        return *this;
    }
    BJHBytes& U16(std::initializer_list<std::uint16_t> values) {
        for (std::uint16_t v : values) Put(v);
        return *this;
    }
    BJHBytes& Raw(const std::string& bytes) {
        out << bytes;
        return *this;
    }
    // Two empty 80-byte narrow texts and 8 bytes: the obsolete record of older bodies.
    BJHBytes& LegacyRecord() { return Raw(std::string(168, '\0')); }
    // A tagged text: 0xE0, version 1, byte length, UTF-16 with its zero (nothing when empty).
    BJHBytes& Text(const std::u16string& text) {
        Put<std::uint8_t>(0xE0).Put<std::uint16_t>(1);
        if (text.empty()) return Put<std::uint32_t>(0);
        Put<std::uint32_t>(static_cast<std::uint32_t>(2 * (text.size() + 1)));
        for (char16_t c : text) Put<std::uint16_t>(c);
        return Put<std::uint16_t>(0);
    }
    // A plot record of version 1 (no kind) or 2: five flags, two corners, overlay, x axis, kind.
    BJHBytes& Plot(std::uint8_t version, std::uint16_t overlay, std::uint16_t xAxis, std::uint16_t kind,
                   std::initializer_list<std::int16_t> flags = {1, 1, 1, 1, 0}) {
        Put(version);
        for (std::int16_t f : flags) Put(f);
        Put<std::uint16_t>(2).Put(0.0).Put(0.0).Put<std::uint16_t>(2).Put(1.0).Put(1000.0);
        Put(overlay).Put(xAxis);
        return version >= 2 ? Put(kind) : *this;
    }
    // The micropore kinds' plot record, version 1 (no quantity) or 2: five flags, two corners,
    // overlay, quantity.
    BJHBytes& QuantityPlot(std::uint8_t version, std::uint16_t overlay, std::int32_t quantity,
                           std::initializer_list<std::int16_t> flags = {1, 1, 1, 1, 0}) {
        Put(version);
        for (std::int16_t f : flags) Put(f);
        Put<std::uint16_t>(2).Put(0.0).Put(0.0).Put<std::uint16_t>(2).Put(1.0).Put(1000.0);
        Put(overlay);
        return version >= 2 ? Put(quantity) : *this;
    }
    BJHBytes& FixedPores(double fallback, std::initializer_list<double> sizes) {
        Put<std::uint8_t>(1).Put(static_cast<std::uint16_t>(sizes.size())).Put<std::uint16_t>(0).Put(fallback);
        for (double s : sizes) Put(s);
        return *this;
    }
    // Eight entries: the given (name, value, value2) first, the rest empty.
    struct SEntry {
        std::u16string name;
        double value, value2;
    };
    BJHBytes& AdsEntries(std::initializer_list<SEntry> entries) {
        Put<std::uint8_t>(1);
        int n = 0;
        for (const SEntry& e : entries) {
            Put<std::uint8_t>(0xE0).Text(e.name).Put(e.value).Put(e.value2);
            ++n;
        }
        for (; n < 8; ++n) Put<std::uint8_t>(0xE0).Text(u"").Put(0.0).Put(0.0);
        return *this;
    }
    BJHBytes& Columns(std::initializer_list<std::uint16_t> codes) { return Put<std::uint8_t>(1).U16(codes); }
    BJHBytes& Range(double lower, double upper, std::int16_t mode) {
        return Put<std::uint8_t>(2).Put(lower).Put(upper).Put(mode);
    }
    // A nested record written by its own class.
    BJHBytes& Record(const CDataContainer& record) {
        std::ostringstream nested;
        record.WriteToStream(nested);
        return Raw(nested.str());
    }
    std::string Str() const { return out.str(); }

private:
    std::ostringstream out;
};

inline bool ReadKind(CDataContainer& kind, const std::string& bytes) {
    std::istringstream in(bytes);
    return kind.ReadFromStream(in);
}

inline std::string WriteKind(const CDataContainer& kind) {
    std::ostringstream out;
    kind.WriteToStream(out);
    return out.str();
}

// Restores the pore-dimension choice the test started with.
class BJHPoreDimChoice {
public:
    BJHPoreDimChoice() : saved(GetUnitSelectionBJHPoreDim()->GetCurrent()) {}
    ~BJHPoreDimChoice() { GetUnitSelectionBJHPoreDim()->SetCurrent(saved); }
    BJHPoreDimChoice(const BJHPoreDimChoice&) = delete;
    BJHPoreDimChoice& operator=(const BJHPoreDimChoice&) = delete;
    void Set(std::int32_t id) { GetUnitSelectionBJHPoreDim()->SetCurrent(id); }

private:
    std::int32_t saved;
};
