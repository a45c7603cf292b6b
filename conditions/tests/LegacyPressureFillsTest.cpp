/*
 * Checks how a collected-pressure table is filled from three kinds of legacy record and from a
 * companion file. FillRecord builds the bytes from an offset table, and the fill puts the pressure
 * into point values 0 and 3 and the quantity per mass into value 4. The owner supplies the Po for
 * relative records and then computes value 2 from value 4, so it can only run once the rows are
 * there. Counts larger than a record's room are cut down to it.
 */
#include "conditions/CGasCollPressTable.h"
#include "conditions/IGasCollOwner.h"
#include "conditions/tests/LegacyBytes.h"
#include "conditions/tests/PointReports.h"
#include "foundation/CFileSpec.h"
#include "sample/CompanionImport.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

// Doses as column 4 times ten (so the call shows), the Po as given.
class FillOwner : public IGasCollOwner {
public:
    const CGasCompressibilityBase* GetActiveCompressibility() const override { return nullptr; }
    bool IsFluidLibraryDataKind() const override { return false; }
    double GetImportPo() const override { return po; }
    // Reads value 4, so the fill must have stored the quantities before it calls this. The factor
    // of ten makes the result differ from its source.
    void ComputeImportDoses(CPressureTable& points, double sampleMass) const override {
        massSeen = sampleMass;
        for (std::uint16_t r = 0; r < points.GetRowCount(); ++r)
            points.GetRow(r).GetPointValue(2) = points.GetRow(r).GetPointValue(4) * 10.0;
    }
    double po = 750.0;
    // Mutable because the call that records it is const. The starting -1 would remain if the fill
    // never asked for doses.
    mutable double massSeen = -1.0;
};

// 103 BET, 104 Langmuir, 105 t-plot, 106, 107 BJH, 100 summary, 108 HK.
const CReportListBase& FillReports() {
    static const PointReportList list{{100, true}, {103, true}, {104, true}, {105, true},
                                      {106, true}, {107, true}, {108, true}};
    return list;
}

// Byte offsets within a record. An `adsorption` of 0, or one equal to `count`, means the layout
// has no separate adsorption count.
struct FillLayout {
    const char* name;
    std::size_t count, adsorption, pressures, quantities, minutes, mass, flags;
};
// Offsets of the three record kinds; `flags` is where point 0's selection byte lies.
const FillLayout kGasData{"gas data", 8600, 0, 8604, 12604, 16604, 8520, 18604};
// The arrays follow one another with 200 places each: 745 + 4 * 200 = 1545 is where the flags
// start, and 1750 + 4 * 200 = 2550 where the minutes start. The gas-data arrays above have 1000
// places: 8604 + 4000 = 12604.
const FillLayout kLayoutA{"layout A", 1746, 1748, 745, 1750, 2550, 193, 718 + 827};
const FillLayout kLayoutB{"layout B", 1739, 1739, 729, 1741, 2541, 193, 702 + 827};

LegacyRecordBytes FillRecord(const FillLayout& l, const std::vector<float>& p, const std::vector<float>& q,
                             float mass, std::uint16_t adsorption, std::uint8_t kind = 1) {
    // Sized for the largest kind: the gas-data flags start at 18604 and take one byte for each of
    // 1000 points.
    LegacyRecordBytes rec(19604);
    rec.U8(0, kind).U16(l.count, static_cast<std::uint16_t>(p.size())).F32(l.mass, mass);
    // Without the second test, layout B's point count would be overwritten by the adsorption
    // count.
    if (l.adsorption != 0 && l.adsorption != l.count) rec.U16(l.adsorption, adsorption);
    for (std::size_t j = 0; j < p.size(); ++j) {
        rec.F32(l.pressures + 4 * j, p[j]).F32(l.quantities + 4 * j, q[j]);
        // Gives 3, 13, 23 and so on, never 0, so a field that was not read cannot look right.
        rec.U16(l.minutes + 2 * j, static_cast<std::uint16_t>(10 * j + 3));
        rec.U8(l.flags + j, 2);  // t-plot in every layout
    }
    return rec;
}

std::set<ReportID> FillSelected(const CGasCollPressTable& t, std::uint16_t row) {
    std::set<ReportID> out;
    const CReportListBase& list = t.GetPoints().GetReportList();
    for (std::uint16_t k = 0; k < list.GetCount(); ++k)
        if (t.GetPoints().GetRow(row).IsAssigned(k)) out.insert(list.GetAt(k)->GetReportId());
    return out;
}

TEST(LegacyPressureFills, RowsOfEachRecordKind) {
    const std::vector<float> p{10.5f, 80.25f, 300.0f};
    const std::vector<float> q{1.0f, 2.0f, 3.0f};
    // 0.3 has no exact binary form, so dividing in double instead of single precision can give a
    // different result and be noticed.
    const float mass = 0.3f;
    for (const FillLayout* l : {&kGasData, &kLayoutA, &kLayoutB}) {
        CGasCollPressTable table(FillReports());
        FillOwner owner;
        const LegacyRecordBytes rec = FillRecord(*l, p, q, mass, 2);
        if (l == &kGasData) {
            // The isotherm flags read the Po of the block too.
            LegacyRecordBytes withPo = rec;
            withPo.F32(8524, 760.0f);
            table.FillFromGasDataRecord(withPo.bytes, owner);
        } else if (l == &kLayoutA) {
            table.FillFromLayoutARecord(rec.bytes, owner);
        } else {
            table.FillFromLayoutBRecord(rec.bytes, owner);
        }
        ASSERT_EQ(table.GetRowCount(), 3) << l->name;
        // Only layout A stores this count, here 2. Gas data works it out from the course of the
        // points, which never falls here, and layout B counts every row.
        EXPECT_EQ(table.m_adsorptionCount, l == &kLayoutA ? 2 : 3) << l->name;
        EXPECT_EQ(owner.massSeen, static_cast<double>(mass)) << l->name;
        for (std::uint16_t j = 0; j < 3; ++j) {
            const CPressureData& row = table.GetPoints().GetRow(j);
            EXPECT_EQ(row.GetPointValue(0), static_cast<double>(p[j])) << l->name << j;
            EXPECT_EQ(row.GetPointValue(3), static_cast<double>(p[j])) << l->name << j;
            // q / m divided in single precision.
            EXPECT_EQ(row.GetPointValue(4), static_cast<double>(q[j] / mass)) << l->name << j;
            EXPECT_EQ(row.GetPointValue(2), static_cast<double>(q[j] / mass) * 10.0) << l->name << j;
            EXPECT_EQ(row.ElapsedMinutes, 10 * j + 3) << l->name << j;
            EXPECT_TRUE(FillSelected(table, j).count(105)) << l->name << j;
        }
    }
}

TEST(LegacyPressureFills, GasDataAdsorptionCount) {
    struct Case {
        const char* name;
        std::vector<float> p, q;
        std::uint16_t expected;
    };
    std::vector<float> rise, riseQ;
    for (int j = 0; j < 12; ++j) rise.push_back(10.0f * (j + 1)), riseQ.push_back(1.0f * (j + 1));
    std::vector<float> riseFall = rise, riseFallQ = riseQ;
    // The added pressures are 100, 80, 60, 40 and the quantities 11, 10, 9, 8. Both fall from the
    // 13th point on, so 12 points count as adsorption. A fall in the pressures alone does not end
    // the count, as the next case shows.
    for (int j = 0; j < 4; ++j) riseFall.push_back(100.0f - 20.0f * j), riseFallQ.push_back(11.0f - j);
    const Case cases[] = {
        {"rise 12, then both fall", riseFall, riseFallQ, 12},
        {"pressures fall, quantities rise", {100, 80, 60}, {1, 2, 3}, 3},
        {"one point", {5}, {1}, 1},
        {"equal differences are not falls", {10, 10, 10}, {3, 3, 3}, 3},
    };
    for (const Case& c : cases) {
        CGasCollPressTable table(FillReports());
        FillOwner owner;
        table.FillFromGasDataRecord(FillRecord(kGasData, c.p, c.q, 1.0f, 0).bytes, owner);
        EXPECT_EQ(table.m_adsorptionCount, c.expected) << c.name;
        // The points after the turn are kept as rows; only the adsorption count leaves them out.
        EXPECT_EQ(table.GetRowCount(), c.p.size()) << c.name;
    }
}

TEST(LegacyPressureFills, RelativeRecordsScaleByPoAndCountsAreClamped) {
    for (const bool layoutA : {true, false}) {
        const FillLayout& l = layoutA ? kLayoutA : kLayoutB;
        for (const std::uint8_t kind : {std::uint8_t{4}, std::uint8_t{1}}) {
            CGasCollPressTable table(FillReports());
            // 7 is a marker: a record of kind 4 sets the type to 0, while kind 1 must leave it
            // untouched.
            table.m_enteredType = 7;
            FillOwner owner;
            const LegacyRecordBytes rec = FillRecord(l, {0.2f}, {1.0f}, 1.0f, 1, kind);
            layoutA ? table.FillFromLayoutARecord(rec.bytes, owner) : table.FillFromLayoutBRecord(rec.bytes, owner);
            // The stored single-precision 0.2 is widened before it is multiplied by the owner's
            // 750, so the product is only close to 150. Kind 1 is stored as it stands.
            const double expected = kind == 4 ? static_cast<double>(0.2f) * 750.0 : static_cast<double>(0.2f);
            EXPECT_NEAR(table.GetPoints().GetRow(0).GetPointValue(0), kind == 4 ? 150.0 : 0.2, 1e-5);
            EXPECT_EQ(table.GetPoints().GetRow(0).GetPointValue(3), expected);
            EXPECT_EQ(table.m_enteredType, kind == 4 ? 0 : 7) << l.name << int(kind);
        }
    }
    // The port layout takes the stored value whatever the kind.
    CGasCollPressTable port(FillReports());
    FillOwner owner;
    port.FillFromLayoutARecordWithPort(FillRecord(kLayoutA, {0.2f}, {1.0f}, 1.0f, 1, 4).bytes, owner);
    // The record is of kind 4, which plain layout A would scale to about 150; here 0.2 has to come
    // back.
    EXPECT_EQ(port.GetPoints().GetRow(0).GetPointValue(0), static_cast<double>(0.2f));

    // Counts past the room, an adsorption count past the rows, a mass of 0, a short record.
    LegacyRecordBytes big(19604);
    big.U16(1746, 5000).U16(1748, 6000).F32(1750, 3.0f);
    CGasCollPressTable clamped(FillReports());
    clamped.FillFromLayoutARecord(big.bytes, owner);
    EXPECT_EQ(clamped.GetRowCount(), 200);
    // The stored 6000 is limited to the rows that exist after the point count was itself cut from
    // 5000 to 200.
    EXPECT_EQ(clamped.m_adsorptionCount, 200);
    // The quantity is 3 and the mass 0, so a plain division would give infinity; the fill stores 0
    // instead.
    EXPECT_EQ(clamped.GetPoints().GetRow(0).GetPointValue(4), 0.0);
    // The same table is filled again, so these rows have to replace the 200 from before, not add
    // to them.
    big.U16(8600, 60000);
    clamped.FillFromGasDataRecord(big.bytes, owner);
    EXPECT_EQ(clamped.GetRowCount(), 1000);
    clamped.FillFromGasDataRecord(std::vector<std::uint8_t>(8602, 0xFF), owner);
    EXPECT_EQ(clamped.GetRowCount(), 1000);  // 0xFFFF points, clamped; every field past the end reads 0
    // The pressure of row 999 would lie at 8604 + 4 * 999 = 12600, far past the 8602 bytes given.
    EXPECT_EQ(clamped.GetPoints().GetRow(999).GetPointValue(0), 0.0);
}

TEST(LegacyPressureFills, CompanionFileWithoutAFileGivesNoRows) {
    CGasCollPressTable table(FillReports());
    table.FillFromCompanionFile(CompanionImport(CFileSpec(u"/nonexistent/SAMPLE.DAT"), 0));
    EXPECT_EQ(table.GetRowCount(), 0);
    EXPECT_EQ(table.m_adsorptionCount, 0);
    // The type and the mode word are set even when the file yields no rows, so an empty result is
    // still marked as imported.
    EXPECT_EQ(table.m_enteredType, NGasCollPressTable::EnteredImported);
    EXPECT_EQ(table.GetPoints().ModeWord, 1);
}

} // namespace
