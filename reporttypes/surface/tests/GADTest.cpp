// A sample's isotherm as the report kinds read it: branch rows, point selection by range,
// branch and exclusion, the quantity at a pressure, cycles, and the list's default entry.
#include "reporttypebase/GAD.h"
#include "reporttypebase/GADList.h"
#include "reporttypes/surface/tests/SurfaceTestSupport.h"

#include <gtest/gtest.h>

namespace {

std::vector<double> GADXs(const GADPointTable& points) {
    std::vector<double> xs;
    for (const CVHPoint& p : points) xs.push_back(p.X());
    return xs;
}

// Nine rows, 0.1 to 0.9 relative, quantity 10 to 90.
std::vector<std::pair<double, double>> GADNineRows() {
    return {{0.1, 10.0}, {0.2, 20.0}, {0.3, 30.0}, {0.4, 40.0}, {0.5, 50.0},
            {0.6, 60.0}, {0.7, 70.0}, {0.8, 80.0}, {0.9, 90.0}};
}

TEST(GADTest, BranchRowsShareTheTurningPointWhenTheCountsCoverOneRowMore) {
    TestSample sample;
    struct Case {
        std::size_t rows;
        std::uint16_t desorptionStart, desorptionEnd;
    } const cases[] = {{9, 5, 9}, {8, 4, 8}};
    for (const auto& c : cases) {
        auto rows = GADNineRows();
        rows.resize(c.rows);
        sample.SetRows(rows);
        GAD gad(&sample);
        gad.adsorptionCount = 5;
        gad.desorptionCount = 4;
        gad.CopyPoints(*sample.collected);
        EXPECT_EQ(gad.GetBranchStart(true), 0);
        EXPECT_EQ(gad.GetBranchEnd(true), 5);
        EXPECT_EQ(gad.GetBranchStart(false), c.desorptionStart) << c.rows;
        EXPECT_EQ(gad.GetBranchEnd(false), c.desorptionEnd) << c.rows;
        GADPointTable both;
        gad.CollectPointsForReport(both, 1, 103, CPressureRange(), GAD_BOTH, true);
        EXPECT_EQ(both.GetCount(), c.rows);
    }
    // Counts that promise more rows than the table holds never read past it.
    sample.SetRows({{0.1, 1.0}, {0.2, 2.0}});
    GAD gad(&sample);
    gad.adsorptionCount = 5;
    gad.desorptionCount = 4;
    gad.CopyPoints(*sample.collected);
    EXPECT_EQ(gad.GetBranchEnd(true), 2);
    EXPECT_EQ(gad.GetBranchEnd(false), 2);
}

TEST(GADTest, PointsAreSelectedByRangeModeBranchExclusionAndSign) {
    TestSample sample({{103, true}, {107, true}, {121, true}});
    auto rows = GADNineRows();
    rows[2].second = -1.0;  // a negative quantity
    sample.SetRows(rows);
    GAD gad(&sample);
    gad.adsorptionCount = 5;
    gad.desorptionCount = 4;
    gad.CopyPoints(*sample.collected);
    gad.points.GetRow(1).SetAssigned(0, true);  // row 1 left out of 103's points only

    GADPointTable out;
    // Relative limits, both included.
    gad.CollectPointsForReport(out, 1, 103, CPressureRange(0.2, 0.4, 1), GAD_ADSORPTION, false);
    EXPECT_EQ(GADXs(out), (std::vector<double>{0.3, 0.4}));
    gad.CollectPointsForReport(out, 1, 107, CPressureRange(0.2, 0.4, 1), GAD_ADSORPTION, true);
    EXPECT_EQ(GADXs(out), (std::vector<double>{0.2, 0.4}));
    // Mode 0 takes the absolute pressures (100 times the relative ones), whatever the relative
    // pressures would say.
    gad.CollectPointsForReport(out, 3, 107, CPressureRange(0.0, 1.0, 0), GAD_BOTH, true);
    EXPECT_EQ(out.GetCount(), 0);
    gad.CollectPointsForReport(out, 1, 107, CPressureRange(55.0, 85.0, 0), GAD_DESORPTION, true);
    EXPECT_EQ(GADXs(out), (std::vector<double>{0.6, 0.7, 0.8}));
    EXPECT_EQ(out[0].Y(), 60.0);

    // The kind's points take the range of the sample's own kind: both branches for 107 and 121.
    sample.Kind(103).range.Set(0.0, 1.0, 1);
    sample.Kind(107).range.Set(0.0, 1.0, 1);
    sample.Kind(121).range.Set(0.0, 1.0, 1);
    const struct {
        ReportID id;
        std::uint16_t count;
    } kinds[] = {{103, 3}, {107, 8}, {121, 8}};
    for (const auto& k : kinds) {
        TestKind asked(nullptr, k.id);
        asked.range.Set(0.5, 0.6, 1);  // not used: the sample's kind decides
        gad.GetReportPoints(out, 1, asked);
        EXPECT_EQ(out.GetCount(), k.count) << k.id;
    }
    std::vector<double> xs;
    std::vector<double> ys;
    gad.CollectPointColumns(xs, ys, 1, 121, CPressureRange(0.85, 1.0, 1), GAD_BOTH);
    EXPECT_EQ(xs, (std::vector<double>{0.9}));
    EXPECT_EQ(ys, (std::vector<double>{90.0}));
}

TEST(GADTest, QuantityAtPressure) {
    TestSample sample;
    sample.SetRows({{0.05, 80.0}, {0.1, 101.0}, {0.15, 113.5}, {0.2, 122.0}, {0.25, 128.0}, {0.3, 133.5}, {0.35, 139.0}});
    GAD gad(&sample);
    gad.adsorptionCount = 7;
    gad.CopyPoints(*sample.collected);
    const CPressureRange all(0.0, 1.0, 1);

    // Inside: the spline of the counted rows; reference values from scipy's Akima1DInterpolator
    // on the same points (interior segments).
    const double reference[][2] = {
        {0.12, 106.68840727272726}, {0.17, 117.24424242424242}, {0.22, 124.488}, {0.27, 130.2}};
    for (const auto& r : reference) {
        double p = r[0];
        double q = 0.0;
        EXPECT_TRUE(gad.GetQuantityAtPressure(p, q, 103, all, GAD_ADSORPTION, true));
        EXPECT_NEAR(q, r[1], 1e-9) << r[0];
        EXPECT_EQ(p, r[0]);
    }
    // Outside the covered pressures: the nearer end row, the pressure moved to it.
    double p = 0.9;
    double q = 0.0;
    EXPECT_TRUE(gad.GetQuantityAtPressure(p, q, 103, all, GAD_ADSORPTION, true));
    EXPECT_EQ(p, 0.35);
    EXPECT_EQ(q, 139.0);
    p = 0.01;
    EXPECT_TRUE(gad.GetQuantityAtPressure(p, q, 103, all, GAD_ADSORPTION, true));
    EXPECT_EQ(p, 0.05);
    EXPECT_EQ(q, 80.0);
    // Without interpolation: an exact row, else the nearest one.
    p = 0.2;
    EXPECT_TRUE(gad.GetQuantityAtPressure(p, q, 103, all, GAD_ADSORPTION, false));
    EXPECT_EQ(q, 122.0);
    p = 0.26;
    EXPECT_TRUE(gad.GetQuantityAtPressure(p, q, 103, all, GAD_ADSORPTION, false));
    EXPECT_EQ(p, 0.25);
    EXPECT_EQ(q, 128.0);
    // Fewer than two counted rows leave the quantity as the caller set it.
    p = 0.07;
    q = -5.0;
    EXPECT_FALSE(gad.GetQuantityAtPressure(p, q, 103, CPressureRange(0.04, 0.06, 1), GAD_ADSORPTION, true));
    EXPECT_EQ(q, -5.0);
    EXPECT_EQ(p, 0.07);
    // An empty range (lower not below upper) falls back to the sample's kind of the id.
    sample.Kind(103).range.Set(0.3, 0.4, 1);
    p = 0.1;
    q = 0.0;
    EXPECT_TRUE(gad.GetQuantityAtPressure(p, q, 103, CPressureRange(0.5, 0.5, 1), GAD_ADSORPTION, false));
    EXPECT_EQ(p, 0.3);
}

// Three cycles up to 0.9 and down to 0.1: rows 0-8, 8-16 (shared turning points), 16-24.
std::vector<std::pair<double, double>> GADThreeCycles() {
    std::vector<std::pair<double, double>> rows;
    const double up[] = {0.1, 0.3, 0.5, 0.7, 0.9};
    const double down[] = {0.7, 0.5, 0.3, 0.1};
    for (int cycle = 0; cycle < 3; ++cycle) {
        for (int i = cycle == 0 ? 0 : 1; i < 5; ++i) rows.emplace_back(up[i], 100.0 * cycle + i);
        for (double p : down) rows.emplace_back(p, 100.0 * cycle + 50.0);
    }
    return rows;
}

TEST(GADTest, CyclesAreIndexedFromTheTurningPoints) {
    TestSample sample;
    sample.adsorptionCount = 5;
    sample.desorptionCount = 5;  // the first cycle's turning point counted in both
    sample.SetRows(GADThreeCycles());
    ASSERT_EQ(sample.collected->GetCount(), 25);
    GAD gad(&sample);
    sample.FillDataSet(gad);
    EXPECT_TRUE(gad.HasFurtherCycles());
    EXPECT_EQ(gad.GetCycleCount(), 3u);
    EXPECT_EQ(gad.points.GetCount(), 9);  // cut back to the first cycle
    EXPECT_EQ(gad.fullPoints.GetCount(), 25);
    EXPECT_EQ(gad.cycleAdsorptionEnds, (std::vector<std::uint32_t>{4, 12, 20}));
    EXPECT_EQ(gad.cycleDesorptionEnds, (std::vector<std::uint32_t>{8, 16, 24}));

    GADPointTable relative;
    GADPointTable absolute;
    gad.GetCyclePoints(relative, absolute, 1, 0);
    EXPECT_EQ(GADXs(relative), (std::vector<double>{0.1, 0.3, 0.5, 0.7, 0.9}));
    EXPECT_DOUBLE_EQ(absolute[4].X(), 90.0);
    gad.GetCyclePoints(relative, absolute, 2, 1);
    EXPECT_EQ(GADXs(relative), (std::vector<double>{0.9, 0.7, 0.5, 0.3, 0.1}));
    gad.GetCyclePoints(relative, absolute, 2, 2);
    EXPECT_EQ(relative.GetCount(), 9);
    gad.GetCyclePoints(relative, absolute, 2, 7);  // any other part is the adsorption
    EXPECT_EQ(relative.GetCount(), 5);
    for (std::uint32_t outside : {0u, 3u}) {
        gad.GetCyclePoints(relative, absolute, outside, 0);
        EXPECT_EQ(relative.GetCount(), 0) << outside;
    }
    gad.GetFullTablePoints(relative, absolute);
    EXPECT_EQ(relative.GetCount(), 25);

    // One cycle: no full table, no cycle entries, count 1, empty outputs.
    auto first = GADThreeCycles();
    first.resize(9);
    sample.SetRows(first);
    sample.FillDataSet(gad);
    EXPECT_FALSE(gad.HasFurtherCycles());
    EXPECT_EQ(gad.GetCycleCount(), 1u);
    EXPECT_TRUE(gad.cycleAdsorptionEnds.empty());
    gad.GetFullTablePoints(relative, absolute);
    EXPECT_EQ(relative.GetCount(), 0);
    gad.GetCyclePoints(relative, absolute, 1, 0);
    EXPECT_EQ(relative.GetCount(), 0);
}

TEST(GADTest, ExclusionBitIsTheKindsPositionAmongPointSelectionKinds) {
    // Registration order; 101 takes no point selection and has no bit.
    TestSample sample({{100, true}, {101, false}, {103, true}, {105, true}, {107, true}});
    sample.SetRows(GADNineRows());
    GAD gad(&sample);
    gad.adsorptionCount = 5;
    gad.desorptionCount = 4;
    gad.CopyPoints(*sample.collected);
    GADFlagVector flags;
    flags.Resize(3);
    const struct {
        ReportID id;
        std::uint16_t first, second, third;
    } writes[] = {{100, 1, 0, 0}, {101, 1, 1, 1}, {103, 0, 1, 0}, {105, 0, 0, 1}, {107, 1, 0, 1}};
    for (const auto& w : writes) {
        flags[0] = w.first;
        flags[1] = w.second;
        flags[2] = w.third;
        gad.ApplyBranchExclusionFlags(true, w.id, flags);
    }
    const std::uint32_t golden[] = {0b1001, 0b0010, 0b1100, 0, 0, 0, 0, 0, 0};
    for (std::uint16_t r = 0; r < 9; ++r) {
        EXPECT_EQ(gad.points.GetRow(r).AssignedMask, golden[r]) << r;
        EXPECT_EQ(sample.collected->GetRow(r).AssignedMask, golden[r]) << r;
    }
    gad.GetExclusionFlags(true, 107, flags);
    ASSERT_EQ(flags.GetCount(), 5u);
    EXPECT_EQ((std::vector<std::uint16_t>(flags.begin(), flags.end())), (std::vector<std::uint16_t>{1, 0, 1, 0, 0}));
    gad.GetExclusionFlags(false, 101, flags);
    EXPECT_EQ((std::vector<std::uint16_t>(flags.begin(), flags.end())), (std::vector<std::uint16_t>{0, 0, 0, 0}));

    // Committing copies one kind's bit of every row and leaves the other kinds' bits.
    gad.points.GetRow(6).SetAssigned(2, true);
    gad.points.GetRow(0).SetAssigned(3, false);
    gad.CommitExclusions(105);
    EXPECT_EQ(sample.collected->GetRow(6).AssignedMask, 0b0100u);
    EXPECT_EQ(sample.collected->GetRow(0).AssignedMask, 0b1001u);
}

TEST(GADTest, TheDefaultEntryHasNoSampleAndChangesNothing) {
    GADList list;
    GAD& entry = list.GetAt(0);
    EXPECT_EQ(entry.GetSample(), nullptr);
    EXPECT_EQ(&list.GetAt(5), &entry);
    EXPECT_EQ(entry.FindReportType(103), nullptr);
    EXPECT_TRUE(entry.GetSampleFile().GetFullPath().IsEmpty());
    EXPECT_FALSE(entry.IsBehindCollectedData());
    entry.adsorptionCount = 3;
    double change = 1.0;
    EXPECT_EQ(entry.EvaluateGasModelAtLastPoint(&change), 0.0);
    EXPECT_EQ(change, 0.0);
    GADFlagVector flags;
    flags.Resize(2);
    entry.ApplyBranchExclusionFlags(true, 103, flags);
    entry.CommitExclusions(103);
    GADPointTable out;
    entry.CollectPointsForReport(out, 1, 103, CPressureRange(), GAD_BOTH, true);
    EXPECT_EQ(out.GetCount(), 0);

    TestSample sample;
    ASSERT_TRUE(list.Append(std::make_unique<GAD>(&sample)));
    ASSERT_TRUE(list.InsertAt(0, std::make_unique<GAD>(nullptr)));
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetAt(1).GetSample(), &sample);
    EXPECT_EQ(&list.GetAt(2), &list.GetDefaultEntry());  // an index equal to the length
    EXPECT_EQ(list.GetAt(1).GetDataSetLabel().Str(), u"run {%0-v%} 7 : pellets");
}

TEST(GADTest, DisplayLetterFromTheCollectedByte) {
    GAD gad(nullptr);
    const std::pair<std::uint8_t, char16_t> cases[] = {{0, u'A'}, {3, u'D'}, {31, u'`'}, {32, u' '}, {66, u'B'}, {126, u'~'},
                                                       {127, u'Z'}, {255, u'Z'}};
    for (const auto& [byte, letter] : cases) {
        gad.SetDisplayLetter(byte);
        EXPECT_EQ(gad.displayLetter, letter) << int(byte);
    }
}

} // namespace
