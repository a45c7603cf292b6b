/*
 * Checks unit conversion, label building and the registry of unit selections against fixed numbers
 * and texts. A test sets a choice number on a shared selection, and units that depend on it
 * convert and label by that choice, unless the call brings its own map of choices. Combined units
 * pass a value through their simple units one after another. The selections, listeners and dialog
 * rows outlive a single test, so state set in one test could reach the next.
 */
#include "foundation/CUnitSelection.h"
#include "foundation/CUnitSelectionChangeNotify.h"
#include "foundation/CUnits.h"
#include "foundation/UnitCatalogue.h"
#include "resources/ids/Foundation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

class UnitsTest : public ::testing::Test {
protected:
    // Built anew for each test and destroyed after its body, so its scope spans the SetCurrent
    // calls, which write to selections shared through global getters.
    ScopedUnitChoices m_restoreChoices;
};

// Value, label and factor must come from the same entry, or a number would appear under the wrong
// unit. Here 100 × 0.133322 = 13.3322 goes with kPa although choice 35 is current.
TEST_F(UnitsTest, ChoiceWithoutEntryFallsBackToFirstEntryForValueAndLabel) {
    GetUnitSelectionGasPressure()->SetCurrent(35);  // atm: the vacuum level has no atm entry
    EXPECT_DOUBLE_EQ(UT_GasVacLevel().ToDisplay(100.0), 13.3322);
    EXPECT_EQ(UT_GasVacLevel().GetLabel(), CStr(u"kPa"));
    EXPECT_DOUBLE_EQ(UT_GasVacLevel().GetFactor(), 0.133322);
}

TEST_F(UnitsTest, CelsiusOffsetIsTheWidenedSinglePrecisionValue) {
    GetUnitSelectionAbsTemp()->SetCurrent(53);
    const double shown = UT_AbsTemp().ToDisplay(300.0);
    // In single precision 273.15 is 273.149993896484375, and 300 minus that is exactly this
    // number. A double constant would give about 26.85000000000002, so the comparison is exact on
    // purpose.
    EXPECT_EQ(shown, 26.850006103515625);
    EXPECT_EQ(UT_AbsTemp().ToInternal(shown, {}), 300.0);
}

TEST_F(UnitsTest, ChoiceMapOverridesTheCurrentChoiceForOneCall) {
    auto pressure = GetUnitSelectionGasPressure();
    pressure->SetCurrent(37);
    // The key is the selection itself, so the map replaces the choice of that one selection. For
    // 760, choice 32 gives about 101.325, while the current choice 37 gives 14.696 once the map is
    // empty.
    const NBaseUnit::ChoiceMap kPa{{pressure, 32}};
    EXPECT_DOUBLE_EQ(UT_GasPressure().ToDisplay(760.0, kPa), 760.0 * 0.1333224);
    EXPECT_DOUBLE_EQ(UT_GasPressure().ToInternal(760.0 * 0.1333224, kPa), 760.0);
    EXPECT_DOUBLE_EQ(UT_GasPressure().ToDisplay(760.0, {}), 14.696);
    EXPECT_EQ(pressure->GetCurrent(), 37);
}

TEST_F(UnitsTest, CompoundLabelsJoinWithMiddleDotExceptAfterSlashAndSkipHiddenParts) {
    GetUnitSelectionLength()->SetCurrent(1);
    GetUnitSelectionGasPressureSym()->SetCurrent(38);
    struct Case {
        CUnits units;
        const char16_t* label;
    };
    // A part that is hidden or has no text takes its separator with it, so no row ends in a stray
    // dot.
    const Case cases[] = {
        {UT_SurfaceArea().Combine(UT_SmallLength()), u"m²/g·Å"},
        {UT_freeSpaceVolume().Combine(UT_SmallLength_Inv()), u"cm³/Å"},  // a per-unit label joins without the dot
        {UT_Mass().Combine(UT_GasPressureSym()), u"g"},      // label flag off
        {UT_Mass().Combine(UT_InvalidUnits()), u"g"},        // empty label text
        {UT_GasPressureSym(), u"P"},                         // a single part shows whatever its flag
        {CUnits(), u""},
        {GetNoUnits(), u""},
    };
    for (const auto& c : cases) EXPECT_EQ(c.units.GetLabel(), CStr(c.label)) << c.units.GetLabel().ToUtf8();
}

TEST_F(UnitsTest, IdentityComparisons) {
    EXPECT_TRUE(GetNoUnits().IsEqual(GetNoUnits()));
    EXPECT_FALSE(GetNoUnits().IsEqual(UT_Mass()));
    const CUnits copy = UT_GasPressure();
    EXPECT_TRUE(copy.IsEqual(UT_GasPressure()));
    const CUnits a = UT_Mass(), b = UT_Volume();
    // Equality compares the simple units by identity and in order, while SharesUnitWith needs just
    // one in common, wherever it stands.
    EXPECT_FALSE(a.Combine(b).IsEqual(b.Combine(a)));
    EXPECT_TRUE(a.Combine(b).SharesUnitWith(b));
    EXPECT_FALSE(a.SharesUnitWith(b));
    EXPECT_FALSE(a.SharesUnitWith(CUnits()));
    // Same contents, different simple unit: not equal.
    EXPECT_FALSE(MakeSingleChoiceUnitType("UT_Mass", res::IDS_UNIT_MASS).IsEqual(UT_Mass()));
}

TEST_F(UnitsTest, EmptyUnitsConvertNothing) {
    const CUnits none;
    EXPECT_EQ(none.ToDisplay(12.5), 12.5);
    EXPECT_EQ(none.ToInternal(12.5), 12.5);
    EXPECT_EQ(none.GetFactor(), 1.0);
}

TEST_F(UnitsTest, ConversionsApplyEverySimpleUnitInOrderBothWays) {
    GetUnitSelectionGasPressure()->SetCurrent(32);
    GetUnitSelectionAbsTemp()->SetCurrent(53);
    // (x × 0.1333224) then − T on the way out; the same order, not reversed, on the way in.
    const CUnits odd = UT_GasPressure().Combine(UT_AbsTemp());
    // 100 becomes 13.33224 and then about -259.82. On the way in, that is divided first and offset
    // afterwards, which gives about -1675.64 and not 100.
    const double shown = odd.ToDisplay(100.0);
    EXPECT_DOUBLE_EQ(shown, 100.0 * 0.1333224 - static_cast<double>(273.15f));
    EXPECT_DOUBLE_EQ(odd.ToInternal(shown), (shown / 0.1333224) + static_cast<double>(273.15f));
    // The factor covers the scaling alone; the temperature offset does not enter it.
    EXPECT_DOUBLE_EQ(odd.GetFactor(), 0.1333224);
}

TEST_F(UnitsTest, SelectionChoicesAndLabels) {
    auto selection = CUnitSelection::Create(u"Twins", {{5, res::IDS_UNITCHOICE_KPA}, {6, res::IDS_UNITCHOICE_KPA},
                                                       {7, res::IDS_UNITCHOICE_BAR}});
    // The first choice passed to Create is current from the start.
    EXPECT_EQ(selection->GetCurrent(), 5);
    selection->SelectByLabel(u"bar");
    EXPECT_EQ(selection->GetCurrent(), 7);
    selection->SelectByLabel(u"kPa");  // the first of two choices sharing the text
    EXPECT_EQ(selection->GetCurrent(), 5);
    // A text that no choice carries leaves the current choice alone.
    selection->SelectByLabel(u"Torr");
    EXPECT_EQ(selection->GetCurrent(), 5);
    selection->SetCurrent(99);  // accepted unchecked
    EXPECT_EQ(selection->GetCurrent(), 99);
    EXPECT_TRUE(selection->GetChoiceLabel().IsEmpty());
}

TEST_F(UnitsTest, RegistryListsLiveSelectionsByAddressAndForgetsDestroyedOnes) {
    auto a = CUnitSelection::Create(u"A", {{1, 0}});
    auto b = CUnitSelection::Create(u"B", {{1, 0}});
    std::vector<CUnitSelection*> seen;
    ForEachUnitSelection(u"arg", [&](const CStr& argument, std::shared_ptr<CUnitSelection> selection) {
        EXPECT_EQ(argument, CStr(u"arg"));
        // Raw pointers are kept on purpose: a shared_ptr in this list would keep b alive after its
        // reset below, and the last check would fail.
        seen.push_back(selection.get());
    });
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end(), std::less<>()));
    EXPECT_NE(std::find(seen.begin(), seen.end(), a.get()), seen.end());
    // Kept for comparing addresses and not dereferenced, since the selection is gone after the
    // reset.
    CUnitSelection* gone = b.get();
    b.reset();
    bool found = false;
    ForEachUnitSelection(u"", [&](const CStr&, std::shared_ptr<CUnitSelection> s) { found |= s.get() == gone; });
    EXPECT_FALSE(found);
}

// Constructing the base is enough to be notified, and destruction ends it. The log is held by
// reference and must outlive the recorder.
struct Recorder : CUnitSelectionChangeNotify {
    Recorder(std::vector<int>& log, int id) : log(log), id(id) {}
    void OnUnitSelectionChanged() override { log.push_back(id); }
    std::vector<int>& log;
    int id;
};

TEST(UnitChangeListeners, NotifiedOldestFirstAndRemovedWhenDestroyed) {
    std::vector<int> log;
    Recorder first(log, 1);
    {
        Recorder second(log, 2);
        NotifyUnitSelectionChanged();
    }
    NotifyUnitSelectionChanged();
    EXPECT_EQ(log, (std::vector<int>{1, 2, 1}));
}

TEST(UnitDialogRows, StartEmptyAndAreReplacedByCopies) {
    std::vector<SUnitDialogRow> rows{{GetUnitSelectionGasPressure(), 630, {32, 33, 34}}};
    SetUnitDialogRows(rows);
    rows.clear();
    ASSERT_EQ(GetUnitDialogRows().size(), 1u);
    EXPECT_EQ(GetUnitDialogRows()[0].choices, (std::vector<int32_t>{32, 33, 34}));
    // Empties the shared list again for whatever test runs next.
    SetUnitDialogRows({});
}

// A positive volume loses 2.77, so 10 gives 7.23 and 1 gives -1.77: the excess may be negative.
// Zero and negative volumes give 0 instead, and NaN stays NaN.
TEST(PortVolume, ExcessOverThePort) {
    const std::pair<double, double> cases[] = {{0.0, 0.0}, {-1.0, 0.0}, {1.0, -1.77}, {10.0, 7.23}};
    for (auto [volume, excess] : cases) EXPECT_DOUBLE_EQ(PortVolumeExcess(volume), excess) << volume;
    EXPECT_TRUE(std::isnan(PortVolumeExcess(std::nan(""))));
}

} // namespace
