// The analysis conditions from older instruments' records: the gas-data record's targets and
// settings, every member of the three layouts from one offset table, the layout-A branch order,
// the conversion to relative pressures, the per-point report flags and the companion file.

#include "conditions/CGasAdsAnalysisCond.h"

#include "adsorptive/tests/AdsorptiveFixture.h"
#include "conditions/tests/LegacyBytes.h"
#include "conditions/tests/PointReports.h"
#include "foundation/CFileSpec.h"
#include "resources/ids/Conditions.h"
#include "resources/ids/GasCollection.h"
#include "resources/ids/LegacyImport.h"
#include "sample/CompanionImport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace {

using Cond = CGasAdsAnalysisCond;

// Keeps one conditions object whose parent and report list exist before it does. A test fills the
// object from a hand-built record, then reads the outcome through Targets and Selected or straight
// from its members.
class LegacyConditionsImport : public AdsorptiveFixture {
protected:
    void SetUp() override {
        // The base fixture is set up first because the registration below goes through `files`,
        // which this class does not set up itself.
        AdsorptiveFixture::SetUp();
        // 102 isotherm; the flag bits' report types in the order the layouts name them.
        CFileSubsystem::SetReportListRelease([](CReportListBase* list) { delete list; });
        // The list is made with new and handed over as a raw pointer, so the release function set
        // just before has to use delete. 300 is also the number the parent object is built with.
        ASSERT_TRUE(files->RegisterReportList(
            300, new PointReportList{{102, false}, {103, true}, {104, true}, {105, true}, {106, true},
                                     {107, true}, {100, true}, {108, true}, {109, true}, {110, true}}));
        conditions = std::make_unique<Cond>(parent.get());
    }
    void TearDown() override {
        // The conditions go first, while the parent and the base fixture's state still exist. The
        // release function is cleared last, so it is still in place while the base class tears
        // down.
        conditions.reset();
        AdsorptiveFixture::TearDown();
        CFileSubsystem::SetReportListRelease(nullptr);
    }
    // Reads point value 1 of each row in table order, the relative target, so one comparison
    // checks values, order and row count together.
    std::vector<double> Targets() const {
        std::vector<double> out;
        for (std::uint16_t r = 0; r < conditions->m_pressureTable.GetRowCount(); ++r)
            out.push_back(conditions->m_pressureTable.GetRow(r).GetPointValue(1));
        return out;
    }
    // Turns the row's assigned list positions into report ids, so the expected sets do not depend
    // on where a report stands in the list.
    std::set<ReportID> Selected(std::uint16_t row) const {
        std::set<ReportID> out;
        const CReportListBase& list = conditions->m_pressureTable.GetReportList();
        for (std::uint16_t k = 0; k < list.GetCount(); ++k)
            if (conditions->m_pressureTable.GetRow(row).IsAssigned(k)) out.insert(list.GetAt(k)->GetReportId());
        return out;
    }

    // Declared before the conditions, which it outlives.
    std::unique_ptr<TestObject> parent = std::make_unique<TestObject>(300, CFileSpec(), 0);
    std::unique_ptr<Cond> conditions;
    CStr message;
};

// Looks for the resource text anywhere within the message, so other notes may stand before or
// after it.
bool Says(const CStr& message, unsigned id) { return message.Str().find(CStr(id).Str()) != std::u16string::npos; }

// n = 3 and m = 3: the first list whole, the second without its first value.
TEST_F(LegacyConditionsImport, GasDataRecordSettingsAndTargets) {
    conditions->m_title = u"before";
    // If this row survived the import, its 0.9 would turn up among the targets compared below.
    conditions->m_pressureTable.AppendRow(CPressureData(1.0, 0.9));
    LegacyRecordBytes rec(19604);
    rec.F32(256, 0.75f).U16(8282, 45).F32(8524, 745.5f);
    // A list is a two-byte count followed by four-byte values. The first has its count at 274 and
    // values from 278, the second its count at 4278 and values from 4280.
    rec.U16(274, 3).F32(278, 0.05f).F32(282, 0.1f).F32(286, 0.2f);
    rec.U16(4278, 3).F32(4280, 0.2f).F32(4284, 0.5f).F32(4288, 0.95f);
    conditions->ImportFromGasDataRecord(message, rec.bytes);

    EXPECT_EQ(conditions->m_title, CStr(res::IDS_ANC_DEFAULT_TITLE));  // reset first
    EXPECT_EQ(conditions->m_preparation.m_evacuationTime, static_cast<double>(0.75f));
    EXPECT_EQ(conditions->m_equilibration.m_rowCount, 1);
    EXPECT_EQ(conditions->m_equilibration.m_rows[0].interval, 45);
    EXPECT_EQ(conditions->m_equilibration.m_rows[0].pressure, 1.0);
    EXPECT_EQ(conditions->m_freeSpace.m_type, FreeSpaceMeasured);
    EXPECT_EQ(conditions->m_poAndT.m_poOption, PoEntered);
    EXPECT_EQ(conditions->m_poAndT.m_tempOption, TempEntered);
    // 745.5 has an exact single-precision form, so it can be compared with a plain double; the
    // targets below have none and are written as floats.
    EXPECT_EQ(conditions->m_poAndT.m_enteredPo.Get(), 745.5);
    EXPECT_EQ(conditions->m_poAndT.m_bathTemperature.Get(), 77.15);
    // The second list starts with 0.2, the value the first one ends with. Leaving it out gives 3 +
    // 2 = 5 rows without a repeated target.
    EXPECT_EQ(Targets(), (std::vector<double>{0.05f, 0.1f, 0.2f, 0.5f, 0.95f}));
    EXPECT_EQ(conditions->m_pressureTable.GetModeWord(), 0);
    EXPECT_TRUE(message.IsEmpty());
}

// Counts from the record never pass their room; a negative one is none; NaN is stored as 0.
TEST_F(LegacyConditionsImport, GasDataRecordCountsAreClamped) {
    struct Case {
        std::int16_t n, m;
        std::uint16_t rows;
    };
    // The limits follow from the offsets. The first list has (4278 - 278) / 4 = 1000 places, and
    // the second (19604 - 4280) / 4 = 3831, of which the first is left out, so 3830 rows remain.
    // Both full give 4830. The object is reused, so a case that did not clear the table would add
    // to the rows of the one before.
    for (const Case& c : {Case{-4, -1, 0}, Case{30000, 0, 1000}, Case{0, 30000, 3830}, Case{1000, 3831, 4830}}) {
        LegacyRecordBytes rec(19604);
        // The cast keeps the bit pattern: -4 is stored as 65532, which the import has to take as
        // negative and not as a large count.
        rec.U16(274, static_cast<std::uint16_t>(c.n)).U16(4278, static_cast<std::uint16_t>(c.m));
        // The NaN lies in the first place of the first list, so it is read only in the cases where
        // n is above 0.
        rec.F32(278, std::numeric_limits<float>::quiet_NaN());
        conditions->ImportFromGasDataRecord(message, rec.bytes);
        EXPECT_EQ(conditions->m_pressureTable.GetRowCount(), c.rows) << c.n << " " << c.m;
        for (double v : Targets()) ASSERT_TRUE(std::isfinite(v));
    }
    // A short record reads its missing bytes as zero.
    conditions->ImportFromGasDataRecord(message, legacy::Record{});
    EXPECT_EQ(conditions->m_pressureTable.GetRowCount(), 0);
}

// Says how a cell is written and whether it is checked. Fixed writes nothing but is still
// compared; Skip is neither written nor compared.
enum class Width { U8, I8, U16, F32, Fixed, Skip };
struct Cell {
    Width width = Width::Skip;
    std::size_t at = 0;
    double written = 0;   // the value put into the record
    double expected = 0;  // what the member holds after the fill
};
// Takes the expected value separately because a flag byte is not kept as it stands: a stored 3 is
// expected as 1.
Cell B8(std::size_t at, double written, double expected) { return {Width::U8, at, written, expected}; }
Cell I8(std::size_t at, double written) { return {Width::I8, at, written, written}; }
Cell W16(std::size_t at, double written) { return {Width::U16, at, written, written}; }
// The expected value passes through float as the record does. 0.3 comes back as about 0.30000001,
// which would not equal the double 0.3.
Cell F(std::size_t at, double written) { return {Width::F32, at, written, static_cast<float>(written)}; }
// For a member with no bytes of its own in this table: the import sets it to a constant, derives
// it from another field or an argument, or leaves its default.
Cell Fixed(double expected) { return {Width::Fixed, 0, 0, expected}; }
const Cell kSkip{};

// One member of the conditions with its cell in each layout. `get` turns every type into double so
// that one comparison serves them all; `a`, `ap` and `b` belong to layout A, layout A with port
// and layout B.
struct Member {
    const char* name;
    std::function<double(const Cond&)> get;
    Cell a, ap, b;
};

// Layout A is imported with gas index 4 and byte 201 set, layout A with port with byte 717 = 1,
// so that each writes its free-space members; every layout has the Po measured (x = 700).
const std::vector<Member>& LayoutMembers() {
    // All cells of one column go into the same record, so they must agree where they share bytes.
    // In layout B the timed step and free space 8716 both use byte 646, and both write 1. The
    // outgas durations 7 and 8 of the first two columns are the Po intervals written at 696 and
    // 695.
    static const std::vector<Member> members{
        {"fast evacuation 8669", [](const Cond& c) { return c.m_preparation.m_fastEvacuation; }, B8(681, 3, 1), B8(680, 3, 1), B8(641, 3, 1)},
        {"timed step 8686", [](const Cond& c) { return c.m_preparation.m_timedStep; }, B8(682, 3, 1), B8(681, 3, 1), B8(646, 1, 1)},
        {"timed step duration 8687", [](const Cond& c) { return c.m_preparation.m_timedStepDuration; }, W16(683, 321), W16(682, 322), W16(647, 323)},
        {"evacuation pressure 8668", [](const Cond& c) { return c.m_preparation.m_evacuationPressure; }, Fixed(10.0), Fixed(10.0), F(642, 12.5)},
        {"evacuation time 8672", [](const Cond& c) { return c.m_preparation.m_evacuationTime; }, kSkip, kSkip, F(637, 0.3)},
        {"equilibration interval", [](const Cond& c) { return c.m_equilibration.m_rows[0].interval; }, W16(685, 11), W16(684, 12), W16(667, 13)},
        {"second group flag 8741", [](const Cond& c) { return c.m_pressureOptions.m_maxVolumeIncOn; }, Fixed(0), Fixed(0), Fixed(0)},
        {"second group 8742", [](const Cond& c) { return c.m_pressureOptions.m_absTolerance; }, F(687, 4.25), F(686, 4.5), F(669, 4.75)},
        {"second group 8743", [](const Cond& c) { return c.m_pressureOptions.m_relTolerancePercent; }, F(691, 2.25), F(690, 2.5), F(673, 2.75)},
        {"first group flag 8738", [](const Cond& c) { return c.m_pressureOptions.m_firstDoseOn; }, Fixed(1), Fixed(0), Fixed(0)},
        {"first group 8739", [](const Cond& c) { return c.m_pressureOptions.m_firstDoseAmount; }, F(702, 1.5), kSkip, kSkip},
        {"third group flag 8735", [](const Cond& c) { return c.m_pressureOptions.m_secondDoseOn; }, Fixed(0), Fixed(0), Fixed(1)},
        {"third group 8736", [](const Cond& c) { return c.m_pressureOptions.m_secondDoseAmount; }, kSkip, kSkip, F(656, 3.5)},
        {"third group 8737 min", [](const Cond& c) { return c.m_pressureOptions.m_rangeMin; }, kSkip, kSkip, F(677, 0.05)},
        {"third group 8737 max", [](const Cond& c) { return c.m_pressureOptions.m_rangeMax; }, kSkip, kSkip, F(681, 0.25)},
        {"backfill 3541", [](const Cond& c) { return c.m_backfill.m_backfill; }, Fixed(1), Fixed(1), Fixed(1)},
        {"backfill 3542", [](const Cond& c) { return c.m_backfill.m_terminalBackfill; }, Fixed(1), Fixed(1), Fixed(1)},
        {"Po measured byte", [](const Cond&) { return 1.0; }, B8(695, 1, 1), B8(694, 1, 1), B8(660, 1, 1)},
        {"stored Po", [](const Cond& c) { return c.m_poAndT.m_enteredPo.Get(); }, F(698, 758.5), F(697, 759.5), F(663, 757.5)},
        {"Po option", [](const Cond& c) { return c.m_poAndT.m_poOption; }, Fixed(2), Fixed(1), Fixed(1)},
        {"Po interval", [](const Cond& c) { return c.m_poAndT.m_interval.Get(); }, W16(696, 7), W16(695, 8), W16(661, 9)},
        {"temperature option", [](const Cond& c) { return c.m_poAndT.m_tempOption; }, Fixed(0), Fixed(0), Fixed(0)},
        {"bath temperature", [](const Cond& c) { return c.m_poAndT.m_bathTemperature.Get(); }, Fixed(77.15), Fixed(77.15), F(651, 87.25)},
        {"free-space type", [](const Cond& c) { return c.m_freeSpace.m_type; }, Fixed(FreeSpaceMeasured), Fixed(FreeSpaceMeasured), Fixed(FreeSpaceEntered)},
        {"free space 8715", [](const Cond& c) { return c.m_freeSpace.m_measure; }, Fixed(1), Fixed(0), kSkip},
        {"free space evacuation", [](const Cond& c) { return c.m_freeSpace.m_evacuationTime.Get(); }, Fixed(0.25), kSkip, F(694, 0.5)},
        {"free space 8716", [](const Cond& c) { return c.m_freeSpace.m_outgasTest; }, Fixed(1), Fixed(1), I8(646, 1)},
        {"outgas duration", [](const Cond& c) { return c.m_freeSpace.m_outgasDuration.Get(); }, Fixed(7), Fixed(8), W16(649, 33)},
        {"free space 8701", [](const Cond& c) { return c.m_freeSpace.m_warm.Get(); }, kSkip, kSkip, F(686, 17.5)},
        {"free space 8700", [](const Cond& c) { return c.m_freeSpace.m_cold.Get(); }, kSkip, kSkip, F(690, 46.5)},
    };
    return members;
}

// Fixed and Skip must fall through to the default: their offset is 0, and a write there would
// overwrite the record type.
void WriteCell(LegacyRecordBytes& rec, const Cell& cell) {
    switch (cell.width) {
    case Width::U8:
    case Width::I8: rec.U8(cell.at, static_cast<std::uint8_t>(cell.written)); break;
    case Width::U16: rec.U16(cell.at, static_cast<std::uint16_t>(cell.written)); break;
    case Width::F32: rec.F32(cell.at, static_cast<float>(cell.written)); break;
    default: break;
    }
}

struct LayoutRun {
    const char* name;
    // A pointer to member picks the column, so the same loops write and check all three layouts.
    Cell Member::*cell;
    std::size_t title, count, first;
};

TEST_F(LegacyConditionsImport, EveryMemberOfEachLayout) {
    // The title's 25 bytes end where the first cell of the layout begins: 656 + 25 = 681, 655 + 25
    // = 680 and 612 + 25 = 637. The first target follows its two-byte count directly.
    for (const LayoutRun& run : {LayoutRun{"A", &Member::a, 656, 743, 745}, LayoutRun{"AP", &Member::ap, 655, 743, 745},
                                 LayoutRun{"B", &Member::b, 612, 727, 729}}) {
        SCOPED_TRACE(run.name);
        // A new object for each layout keeps a value set by the previous run from passing as this
        // one's result.
        conditions = std::make_unique<Cond>(parent.get());
        LegacyRecordBytes rec(3072);
        // Type 1 marks the targets as relative already, so 0.1 and 0.2 have to arrive undivided.
        rec.U8(0, 1).Text(run.title, "Old title", 25).U16(run.count, 2).F32(run.first, 0.1f).F32(run.first + 4, 0.2f);
        rec.U8(717, 1);
        for (const Member& m : LayoutMembers()) WriteCell(rec, m.*run.cell);
        CStr text;
        // 700 is the measured x and 4 the gas index that makes layout A write its free space. The
        // final 1 comes back as free space 8715, which is why that cell is Fixed(1).
        if (run.cell == &Member::a) conditions->ImportFromLayoutARecord(text, rec.bytes, 1, 700.0, 4, 1);
        else if (run.cell == &Member::ap) conditions->ImportFromLayoutARecordWithPort(text, rec.bytes, 1, 700.0);
        else conditions->ImportFromLayoutBRecord(text, rec.bytes, 1, 700.0);
        for (const Member& m : LayoutMembers()) {
            const Cell& cell = m.*run.cell;
            if (cell.width == Width::Skip) continue;
            EXPECT_EQ(m.get(*conditions), cell.expected) << m.name;
        }
        EXPECT_EQ(conditions->m_title, CStr(u"Old title"));
        EXPECT_EQ(conditions->m_backfill.m_gasName, CStr(u"N2"));
        EXPECT_EQ(conditions->m_equilibration.m_rowCount, 1);
        EXPECT_EQ(Targets(), (std::vector<double>{0.1f, 0.2f}));
        EXPECT_EQ(conditions->m_pressureTable.GetModeWord(), 0);
        EXPECT_TRUE(text.IsEmpty());
    }
}

// The free space of layout A only with gas index 4, of layout A with port only with byte 717
// = 1; layout A's Po option is 2 then, and 0 without a measured x.
TEST_F(LegacyConditionsImport, LayoutFreeSpaceAndPoChoices) {
    LegacyRecordBytes rec(3072);
    // The two-byte writes overlap. The last one leaves 91 in byte 695 and 0 in byte 696, so layout
    // A still finds its measured byte set but reads an interval of 0.
    rec.U8(0, 1).U8(695, 1).U8(694, 1).U16(696, 90).U16(695, 91);
    // 5 is a marker. An import that writes the free space replaces it with the Po interval, so
    // finding 5 afterwards proves that the group was left alone.
    conditions->m_freeSpace.m_outgasDuration.Set(5);
    conditions->ImportFromLayoutARecord(message, rec.bytes, 1, 700.0, 3, 1);
    EXPECT_EQ(conditions->m_freeSpace.m_outgasDuration.Get(), 5);
    EXPECT_EQ(conditions->m_poAndT.m_poOption, PoMeasuredAtInterval);
    // The measured byte is still set, but x is 0, so the Po counts as entered. Gas index 4 now
    // writes the free space, and the last argument 0 arrives in m_measure.
    conditions->ImportFromLayoutARecord(message, rec.bytes, 1, 0.0, 4, 0);
    EXPECT_EQ(conditions->m_freeSpace.m_measure, 0);
    EXPECT_EQ(conditions->m_poAndT.m_poOption, PoEntered);
    // The marker is set again because the import with gas index 4 has just stored a duration of
    // its own.
    conditions->m_freeSpace.m_outgasDuration.Set(5);
    conditions->ImportFromLayoutARecordWithPort(message, rec.bytes, 1, 700.0);
    EXPECT_EQ(conditions->m_freeSpace.m_outgasDuration.Get(), 5);  // byte 717 is 0
    // Layout B: byte 685 set measures the free space and keeps the entered values.
    LegacyRecordBytes b(3072);
    b.U8(0, 1).U8(685, 1).F32(686, 11.0f).F32(690, 0.0f);
    // Differs from the 11 in the record, so the check can tell a kept value from an imported one.
    conditions->m_freeSpace.m_warm.Set(16);
    conditions->ImportFromLayoutBRecord(message, b.bytes, 1, 0.0);
    EXPECT_EQ(conditions->m_freeSpace.m_type, FreeSpaceMeasured);
    EXPECT_EQ(conditions->m_freeSpace.m_warm.Get(), 16);
    // With byte 685 cleared the free space is an entered one and the same two fields are now read:
    // 11 replaces 16, while the 0 leaves the 44 set here.
    b.U8(685, 0);
    conditions->m_freeSpace.m_cold.Set(44);
    conditions->ImportFromLayoutBRecord(message, b.bytes, 1, 0.0);
    EXPECT_EQ(conditions->m_freeSpace.m_warm.Get(), 11);
    EXPECT_EQ(conditions->m_freeSpace.m_cold.Get(), 44);  // a 0 in the record is not taken
}

// Kept targets start at the minimum, rise to the maximum and then fall; a value that goes against
// this is dropped. In 0.1, 0.3, 0.2, 0.5, 0.4 the 0.2 goes because it falls before the maximum
// 0.5, while the 0.4 stays as part of the falling side. The note is expected exactly when
// something was dropped.
TEST_F(LegacyConditionsImport, LayoutATargetsKeepOneBranch) {
    struct Case {
        std::vector<float> stored;
        std::vector<double> rows;
        bool told;
    };
    const std::vector<Case> cases{
        {{0.1f, 0.3f, 0.2f, 0.5f, 0.4f}, {0.1f, 0.3f, 0.5f, 0.4f}, true},
        {{0.3f, 0.1f, 0.2f, 0.5f}, {0.1f, 0.2f, 0.5f}, true},          // starts above its minimum
        {{0.1f, 0.2f, 0.5f, 0.45f, 0.3f}, {0.1f, 0.2f, 0.5f, 0.45f, 0.3f}, false},
        {{0.1f, 0.5f, 0.3f, 0.4f, 0.2f}, {0.1f, 0.5f, 0.3f, 0.2f}, true},  // rises again while falling
        {{}, {}, false},
    };
    for (const Case& c : cases) {
        LegacyRecordBytes rec(3072);
        rec.U8(0, 1).U16(743, static_cast<std::uint16_t>(c.stored.size()));
        for (std::size_t i = 0; i < c.stored.size(); ++i) rec.F32(745 + 4 * i, c.stored[i]);
        // A fresh text for each case, so that a note from an earlier case cannot count for this
        // one.
        CStr text;
        conditions->ImportFromLayoutARecord(text, rec.bytes, 1, 0.0, 0, 0);
        EXPECT_EQ(Targets(), c.rows);
        EXPECT_EQ(Says(text, res::IDS_LEG_POINTS_DROPPED), c.told);
    }
}

// Record type 2 holds absolute targets: divided by the measured x when there is one, else by
// the stored Po; neither gives 0 and a note, never an infinity.
TEST_F(LegacyConditionsImport, TargetsOfOtherKindsBecomeRelative) {
    struct Case {
        const char* layout;
        std::size_t count, first, poMeasured, storedPo;
    };
    // The port layout shares layout A's count and targets, but its two Po fields lie one byte
    // earlier.
    for (const Case& c : {Case{"A", 743, 745, 695, 698}, Case{"AP", 743, 745, 694, 697}, Case{"B", 727, 729, 660, 663}}) {
        SCOPED_TRACE(c.layout);
        // Imports a single absolute target of 380 and returns the resulting rows. Only the
        // measured byte, the stored Po and x vary, so the quotient shows which divisor was used:
        // 760 gives 0.5 and 950 gives 0.4.
        auto run = [&](std::uint8_t measured, float stored, double x, CStr& text) {
            LegacyRecordBytes rec(3072);
            rec.U8(0, 2).U16(c.count, 1).F32(c.first, 380.0f).U8(c.poMeasured, measured).F32(c.storedPo, stored);
            // The layout is told by its letters. For "A" the second character is the terminating
            // zero, so the test for 'P' stays within the string.
            if (c.layout[0] == 'B') conditions->ImportFromLayoutBRecord(text, rec.bytes, 2, x);
            else if (c.layout[1] == 'P') conditions->ImportFromLayoutARecordWithPort(text, rec.bytes, 2, x);
            else conditions->ImportFromLayoutARecord(text, rec.bytes, 2, x, 0, 0);
            return Targets();
        };
        CStr text;
        EXPECT_EQ(run(0, 760.0f, 0.0, text), std::vector<double>{0.5});
        EXPECT_EQ(run(1, 760.0f, 0.0, text), std::vector<double>{0.5});  // measured but no x
        EXPECT_EQ(run(0, 760.0f, 950.0, text), std::vector<double>{0.5});  // x only when measured
        EXPECT_EQ(run(1, 760.0f, 950.0, text), std::vector<double>{0.4});
        // All runs share one text, so this has to come before the run that has no Po at all and is
        // meant to leave a note.
        EXPECT_TRUE(text.IsEmpty());
        EXPECT_EQ(run(0, 0.0f, 0.0, text), std::vector<double>{0.0});
        EXPECT_TRUE(Says(text, res::IDS_LEG_NO_TARGET_PO));
    }
}

TEST_F(LegacyConditionsImport, LayoutCountsAndValuesAreBounded) {
    LegacyRecordBytes rec(3072);
    rec.U8(0, 1).U16(727, 60000).F32(729, std::numeric_limits<float>::infinity());
    conditions->ImportFromLayoutBRecord(message, rec.bytes, 1, 0.0);
    // 200 values of four bytes from 729 end at 1529, where layout B's report flags begin, so more
    // rows would read flags as pressures.
    EXPECT_EQ(conditions->m_pressureTable.GetRowCount(), 200);
    // The infinity stored as the first target becomes 0 and keeps its row.
    EXPECT_EQ(Targets().front(), 0.0);
    // A record cut short reads its missing fields as 0.
    conditions->ImportFromLayoutARecord(message, std::span(rec.bytes).first(700), 1, 0.0, 4, 1);
    // Layout A's count stands at 743, beyond the 700 bytes passed in, so it reads as 0. The 200
    // rows of the previous import are gone as well.
    EXPECT_EQ(conditions->m_pressureTable.GetRowCount(), 0);
}

// Layouts A and A with port select 103+104, 105, 106, 107, 100; layout B 103+104, 105, 108,
// 109, 110; row i takes the byte at the flags' offset plus i.
TEST_F(LegacyConditionsImport, PointReportFlags) {
    struct Case {
        const char* layout;
        std::size_t flags;
        // Entry i holds the ids that bit i alone selects; the first bit selects two reports
        // together.
        std::set<ReportID> bit[5];
    };
    const std::vector<Case> cases{
        {"A", 1545, {{103, 104}, {105}, {106}, {107}, {100}}},
        {"AP", 1545, {{103, 104}, {105}, {106}, {107}, {100}}},
        {"B", 1529, {{103, 104}, {105}, {108}, {109}, {110}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        LegacyRecordBytes rec(3072);
        const std::size_t count = c.layout[0] == 'B' ? 727 : 743;
        rec.U8(0, 1).U16(count, 5);
        for (std::size_t i = 0; i < 5; ++i) {
            // The targets rise from 0.1 to 0.5 so that layout A keeps them all. A dropped target
            // would leave fewer than the five rows checked below.
            rec.F32(count + 2 + 4 * i, 0.1f * static_cast<float>(i + 1));
            // Row i gets only bit i (1, 2, 4, 8, 16), so five rows cover five bits, and a flag
            // read from a neighbouring row gives the wrong set.
            rec.U8(c.flags + i, static_cast<std::uint8_t>(1u << i));
        }
        if (c.layout[0] == 'B') conditions->ImportFromLayoutBRecord(message, rec.bytes, 1, 0.0);
        else if (c.layout[1] == 'P') conditions->ImportFromLayoutARecordWithPort(message, rec.bytes, 1, 0.0);
        else conditions->ImportFromLayoutARecord(message, rec.bytes, 1, 0.0, 0, 0);
        for (std::uint16_t i = 0; i < 5; ++i) EXPECT_EQ(Selected(i), c.bit[i]) << i;
    }
}

// A companion file that is missing still gives its reader's defaults; the rows stay.
TEST_F(LegacyConditionsImport, CompanionFileKeepsTheRows) {
    conditions->m_pressureTable.AppendRow(CPressureData(1.0, 0.3));
    // The mode word and the switch start at the opposite of what is expected later, so the import
    // must really write both.
    conditions->m_pressureTable.SetModeWord(0);
    conditions->m_switch8682 = 1;
    const CompanionImport import(CFileSpec(CStr::FromUtf8((Data() / "missing.HIsh").string())), 0);
    conditions->ImportFromCompanionFile(message, import);
    EXPECT_EQ(conditions->m_title, CStr(res::IDS_GC_FLUID_LIBRARY_KIND) + CStr(u"  (NIST REFPROP 8.0)"));
    EXPECT_EQ(conditions->m_freeSpace.m_type, FreeSpaceMeasured);
    // The expected numbers come from the reader's own getters, so this checks which value goes
    // into which member and not what the defaults are.
    EXPECT_EQ(conditions->m_freeSpace.m_warm.Get(), import.GetHeliumFreeSpace1());
    EXPECT_EQ(conditions->m_freeSpace.m_cold.Get(), import.GetHeliumFreeSpace2());
    EXPECT_EQ(conditions->m_poAndT.m_enteredPo.Get(), import.GetSaturationPressure());
    EXPECT_EQ(conditions->m_poAndT.m_bathTemperature.Get(), import.GetAverageTemperature());
    EXPECT_EQ(conditions->m_absolutePressures, 1);
    EXPECT_EQ(conditions->m_switch8682, 0);
    // The target keeps its 0.3 although the conditions now say absolute pressures: the import
    // changes the flags around the rows, not the rows.
    EXPECT_EQ(Targets(), std::vector<double>{0.3});
    EXPECT_EQ(conditions->m_pressureTable.GetModeWord(), 1);
}

} // namespace
