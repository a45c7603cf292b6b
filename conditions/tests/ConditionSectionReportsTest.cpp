// The report blocks of the analysis-condition sections on a real page: cell texts by features
// and values, with the pressure unit and the number locale pinned.

#include "conditions/CGasAdsAnalysisCond.h"

#include "adsorptive/tests/AdsorptiveFixture.h"
#include "conditions/tests/SectionReportText.h"
#include "datafiles/tests/SectionFixture.h"
#include "foundation/CUnitSelection.h"
#include "foundation/UnitCatalogue.h"
#include "foundation/tests/LocaleScope.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

namespace {

using Tables = std::vector<std::string>;

// Key of the mmHg choice in the gas-pressure selection. SetUp makes it current, and the expected
// cells are spelled for it except in the kilopascal test.
constexpr std::int32_t kMmHg = 34;
// Used by one test, where an entered Po of 760 mmHg must come out as 101.3250 kPa, with four
// decimals instead of the three shown in mmHg.
constexpr std::int32_t kKPa = 32;

// Builds a conditions document per case and compares the report page with literal text. Units and
// locale are fixed for the whole test, so a cell that differs points at the report code or at a
// section default: many cases print values the test does not set.
class SectionReportsTest : public AdsorptiveFixture {
protected:
    // The base fixture is set up first and the unit choices are made on top of it. A test may
    // replace a choice before it builds its report, as the kilopascal test does.
    void SetUp() override {
        AdsorptiveFixture::SetUp();
        GetUnitSelectionGasPressure()->SetCurrent(kMmHg);
        // Two temperature selections are in play. This one prints the ambient temperature, so a
        // stored 300.15 K reads 27.00 °C, while the analysis one on the next line leaves the bath
        // temperature in kelvin, as in 87.300 K.
        GetUnitSelectionAbsTemp()->SetCurrent(53);      // °C
        GetUnitSelectionAbsAnlTemp()->SetCurrent(57);   // K
        // With 38 the labels write the saturation pressure as Po; the kilopascal test switches to
        // 39 and gets p° in titles and labels alike.
        GetUnitSelectionGasPressureSym()->SetCurrent(38);
        GetUnitSelectionGasAdsorbed()->SetCurrent(27);  // cm³/g STP
    }

    // Conditions of a document whose feature set has exactly `features` on.
    std::unique_ptr<CGasAdsAnalysisCond> Conditions(std::initializer_list<std::int32_t> features) {
        // The counter gives each call its own feature-set name (set1, set2 and so on), so the
        // cases of one test, which differ in their features, do not reuse a name.
        const std::u16string name = std::u16string(u"set") + CStr::FromUtf8(std::to_string(++m_sets)).GetText();
        UseFeatures(name.c_str(), features);
        // The document receives a bare pointer to this root, so the root must outlive it. The
        // fixture keeps the owner: a document held by the test body is destroyed before the
        // fixture's members are. Growth of the vector moves the owning pointers, not the roots
        // themselves.
        m_roots.push_back(std::make_unique<TestObject>(300, CFileSpec(), 0));
        return std::make_unique<CGasAdsAnalysisCond>(m_roots.back().get());
    }

    ScopedUnitChoices m_units;
    // The expected numbers have a point as decimal separator, which a locale with a decimal comma
    // would change.
    LocaleScope m_locale{"C.UTF-8"};
    std::vector<std::unique_ptr<TestObject>> m_roots;
    int m_sets = 0;
};

} // namespace

// Each expected list has two strings because the preparation block adds two tables, the second one
// even when it has no rows; it then reads as an empty string. The second table carries no title,
// so its text starts with a space.
TEST_F(SectionReportsTest, PreparationRowsFollowTheFeatures) {
    struct Case {
        const char* name;
        // An initializer_list only refers to its numbers. They live as long as `cases` because
        // Case is an aggregate filled from braces; with a constructor taking the list, the numbers
        // would be gone before the loop reads them.
        std::initializer_list<std::int32_t> features;
        std::function<void(CGasAdsAnalysisPrep&)> set;
        Tables expected;
    };
    // How features shape the rows: 1036 and 1039 together bring the rate, the unrestricted
    // evacuation and the vacuum set-point. 1030 prints the rate as 300.0 mmHg/min instead of 5.0
    // mmHg/s and drops the fast-evacuation row. 1033 brings the timed step, whose duration shows
    // only while the step is on. 1041 replaces the set-point by the target vacuum and adds the
    // backfill gas, port heating and elevator rows.
    const Case cases[] = {
        {"none", {}, [](CGasAdsAnalysisPrep&) {}, {"Preparation [Fast evacuation=No] [Evacuation time=0.10 h]", ""}},
        {"rate and pressure", {1036, 1039}, [](CGasAdsAnalysisPrep&) {},
         {"Preparation [Fast evacuation=No] [Evacuation rate=5.0 mmHg/s] [Unrestricted evacuation from=5.0 mmHg]"
          " [Vacuum set-point=10 mmHg] [Evacuation time=0.10 h]",
          ""}},
        {"fast evacuation jumps to the vacuum row", {1036, 1039},
         [](CGasAdsAnalysisPrep& p) { p.m_fastEvacuation = 1; },
         {"Preparation [Fast evacuation=Yes] [Vacuum set-point=10 mmHg] [Evacuation time=0.10 h]", ""}},
        {"per-minute rate, timed step on", {1030, 1036, 1039, 1033},
         [](CGasAdsAnalysisPrep& p) { p.m_timedStep = 1; },
         {"Preparation [Evacuation rate=300.0 mmHg/min] [Unrestricted evacuation from=5.0 mmHg]"
          " [Vacuum set-point=10 mmHg] [Evacuation time=0.10 min]",
          " [Timed step=Yes] [Timed step duration=120 s]"}},
        {"timed step off, extra option", {1033, 1037}, [](CGasAdsAnalysisPrep& p) { p.m_extraOption = 1; },
         {"Preparation [Fast evacuation=No] [Evacuation time=0.10 h]", " [Timed step=No] [Extra option=Yes]"}},
        {"port heating off", {1041, 1030, 1036, 1037, 1039},
         [](CGasAdsAnalysisPrep& p) {
             p.m_fastEvacuation = 1;  // no fast-evacuation row with 1041: the rate rows stay
             // The limit row belongs to the 1041 layout. 1037 is on here too, yet no extra-option
             // row is expected, because 1041 leaves it out.
             p.m_extendedVacuumLimit = 1;
             p.m_elevator = CGasAdsAnalysisPrep::ElevatorOperation1;
         },
         {"Preparation [Backfill gas=Helium 5.0] [Evacuation rate=300.0 mmHg/min] [Unrestricted evacuation from=5.0 mmHg]"
          " [Target vacuum=5.0e-02 mmHg] [Evacuation time=0.10 min] [Extended vacuum limit=Yes] [Heat sample on port=No]",
          " [Elevator=Raised at start]"}},
        {"port heating on, three steps", {1041},
         [](CGasAdsAnalysisPrep& p) {
             // Heating on adds three rows to the first table and puts the step table at the front
             // of the second, before the elevator row.
             p.m_heating = 1;
             p.m_heatTarget.Set(150);
             p.m_holdPressure.Set(250);
             for (std::uint16_t i = 0; i < 3; ++i) {
                 CDegasTableEntry step;
                 // Gives soak temperatures of 100, 150 and 200 for the three steps. Ramp rate and
                 // soak time stay at the step's defaults, 10.0 °C/min and 10 min.
                 step.m_soakTemp.Set(100.0 + 50 * i);
                 // An ASSERT inside a lambda leaves only the lambda. If an insert failed, the loop
                 // below would still go on to build the report and would then fail on the cells as
                 // well.
                 ASSERT_TRUE(p.m_stepTable.InsertRow(step, i));
             }
             // Value 3 has no text of its own: the elevator row must remain, with an empty value.
             p.m_elevator = static_cast<CGasAdsAnalysisPrep::EElevatorOperation>(3);
         },
         {"Preparation [Backfill gas=Helium 5.0] [Target vacuum=5.0e-02 mmHg] [Evacuation time=0.10 h]"
          " [Extended vacuum limit=No] [Heat sample on port=Yes] [Evacuation temperature=150 °C]"
          " [Evacuation ramp rate=10.0 °C/min] [Hold pressure=250 mmHg]",
          " [Step|1|2|3] [Temperature (°C)|100|150|200] [Ramp rate (°C/min)|10.0|10.0|10.0] [Soak time (min)|10|10|10]",
          " [Elevator=]"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto conditions = Conditions(c.features);
        // The gas name is set on the document's adsorptive record, not on the preparation section,
        // so the backfill cell proves that the section looks it up there. Cases without 1041 have
        // the name too but must not print it.
        conditions->GetPrepBackfillAdsorptive().SetName(u"Helium 5.0");
        CGasAdsAnalysisPrep& prep = conditions->m_preparation;
        // Runs on a freshly built section, so each case states just its differences from the
        // defaults.
        c.set(prep);
        CReportPageData page(u"Conditions");
        // The null second argument means that no table comes before this block. The answered table
        // is what a caller hands to the next block to continue the chain.
        CReportTableData* last = prep.AddToReport(&page, nullptr, true);
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(SectionPageText(page), c.expected);
        // The last item on the page must be the one answered; were the first table returned
        // instead, the following section would be chained to the wrong table.
        EXPECT_EQ(last, (page.ItemsEnd() - 1)->get()) << "the second table is answered";
    }
}

// With the last argument false the title becomes a dash and the label a blank, while the value
// stays. For value 1 the second table therefore reads "- [ =Raised at start]".
TEST_F(SectionReportsTest, PreparationElevatorTextsAndHiddenLabels) {
    auto conditions = Conditions({1041});
    CGasAdsAnalysisPrep& prep = conditions->m_preparation;
    // Slot 3 holds the text for the value 3 and slot 4 the one for -1, which cannot index the
    // array itself. Both are empty.
    const char* texts[] = {"Raised automatically", "Raised at start", "Operated by hand", "", ""};
    for (std::int32_t value : {0, 1, 2, 3, -1}) {
        prep.m_elevator = static_cast<CGasAdsAnalysisPrep::EElevatorOperation>(value);
        CReportPageData page(u"Conditions");
        prep.AddToReport(&page, nullptr, false);
        const Tables tables = SectionPageText(page);
        ASSERT_EQ(tables.size(), 2u);
        EXPECT_EQ(tables[1], std::string("- [ =") + texts[value < 0 ? 4 : value] + "]") << value;
    }
    // Without a page there is nothing to add to, and the call answers null rather than a table.
    EXPECT_EQ(prep.AddToReport(nullptr, nullptr, true), nullptr);
}

// Feature 1029 selects between two forms: with it, a method row and the one detail that belongs to
// the method; without it, a table of intervals by pressure. The detail of method 0 is the interval
// of the first row, padded to five characters.
TEST_F(SectionReportsTest, EquilibrationMethodRowsAndPressureModes) {
    struct Case {
        const char* name;
        std::initializer_list<std::int32_t> features;
        std::uint16_t method;
        bool absolute;
        Tables expected;
    };
    // The same stored 0.05 prints as 0.050000000 in the relative table and as 50.000000 mmHg in
    // the absolute one, a thousand times the stored number. The high-pressure delay is a second
    // table that appears for relative pressures only.
    const Case cases[] = {
        {"method 0", {1029}, 0, false, {"Equilibration [Equilibration method=By interval] [Equilibration interval=   45 s]"}},
        {"method 3: the fixed time", {1029}, 3, true,
         {"Equilibration [Equilibration method=By fixed time] [Fixed equilibration time=25 min]"}},
        {"relative rows and the delay", {}, 0, false,
         {"Equilibration intervals [|1|2|3] [Relative pressure (P/Po)|0.050000000|0.500000000|0.995000000]"
          " [Equilibration interval (s)|45|90|120]",
          " [Equilibration delay at high P/Po=900 s]"}},
        {"absolute rows, no delay", {}, 0, true,
         {"Equilibration intervals [|1|2|3] [Absolute pressure (mmHg)|50.000000|500.000000|995.000000]"
          " [Equilibration interval (s)|45|90|120]"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto conditions = Conditions(c.features);
        CGasAdsAnalysisEquil& equil = conditions->m_equilibration;
        // Set in every case, but without 1029 the method must have no influence on the page.
        equil.m_method = static_cast<CGasAdsAnalysisEquil::EnumAnalysisMethod>(c.method);
        equil.m_fixedTime = 25;
        equil.m_rowCount = 3;
        equil.m_rows[0] = {45, 0.05};
        equil.m_rows[1] = {90, 0.5};
        equil.m_rows[2] = {120, 0.995};
        equil.m_rows[3] = {7, 0.25};  // past the count
        equil.m_highPressureDelay = 900;
        CReportPageData page(u"Conditions");
        // The pressure mode is an argument and not a field of this section; a caller with a whole
        // document passes the document's own flag, as ReportAllBlocks does.
        EXPECT_NE(equil.AddToReport(&page, nullptr, true, c.absolute), nullptr);
        EXPECT_EQ(SectionPageText(page), c.expected);
    }
}

// Feature 1046 changes three things: the title, the loss of the sample row, and the source of the
// gas name. In both forms the gas row depends on the terminal backfill alone.
TEST_F(SectionReportsTest, BackfillGasByFeature) {
    struct Case {
        const char* name;
        std::initializer_list<std::int32_t> features;
        std::int16_t backfill, terminal;
        Tables expected;
    };
    const Case cases[] = {
        {"stored name", {}, 1, 1, {"Backfill [Backfill sample=Yes] [Backfill at end of analysis=Yes] [Backfill gas=Ar]"}},
        {"full name of the adsorptive", {1046}, 0, 1,
         {"Terminal backfill [Backfill at end of analysis=Yes] [Backfill gas=Argon 6.0]"}},
        {"terminal backfill off: no gas", {}, 0, 0, {"Backfill [Backfill sample=No] [Backfill at end of analysis=No]"}},
        {"terminal backfill off with 1046", {1046}, 1, 0, {"Terminal backfill [Backfill at end of analysis=No]"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto conditions = Conditions(c.features);
        // The record says "Argon 6.0" and the section "Ar", so the printed text tells which of the
        // two was read: the section's own name by default, the record's with 1046.
        conditions->GetTermBackfillAdsorptive().SetName(u"Argon 6.0");
        CGasAdsAnalysisBackf& backfill = conditions->m_backfill;
        backfill.m_gasName = u"Ar";
        backfill.m_backfill = c.backfill;
        backfill.m_terminalBackfill = c.terminal;
        CReportPageData page(u"Conditions");
        backfill.AddToReport(&page, nullptr, true);
        EXPECT_EQ(SectionPageText(page), c.expected);
    }
}

// The block is assembled from optional groups. 1034 adds the low-pressure group with its switch.
// With 1046 as well, the first-dose and low-pressure switch rows go and the range rows appear
// without being switched on.
TEST_F(SectionReportsTest, PressureOptionsGroups) {
    struct Case {
        const char* name;
        std::initializer_list<std::int32_t> features;
        bool absolute;
        std::int16_t firstOn, volumeOn, secondOn;
        Tables expected;
    };
    const std::string kHead = "Pressure options [First low-pressure dose=No] [Maximum volume increment=No]";
    const std::string kTolerance = " [Pressure tolerance=7.2% or 2.500 mmHg]";  // 7.25 rounds to even
    // 0.125 is exact in binary, so it is a true tie and goes to the even digit, 0.12, just like
    // the tolerance above.
    const std::string kRange = " [Range minimum=0.12 h] [Range maximum=600.00 h]";
    const Case cases[] = {
        {"plain, groups off", {}, false, 0, 0, 0, {kHead + kTolerance}},
        {"plain, first dose and volume on", {}, false, 1, 1, 0,
         {"Pressure options [First low-pressure dose=Yes] [First dose amount=0.2500 cm³/g STP]"
          " [Maximum volume increment=Yes] [Volume increment limit=12.50000 cm³/g STP]" + kTolerance}},
        {"second group off", {1034}, false, 0, 0, 0, {kHead + kTolerance + " [Low-pressure dose=No]"}},
        {"second group on", {1034}, false, 0, 0, 1,
         {kHead + kTolerance + " [Low-pressure dose=Yes] [Dose amount=0.5000 cm³/g STP]" + kRange + " [Maximum decants=4]"}},
        {"ranges, relative: the delay", {1034, 1046}, false, 1, 0, 0,
         {"Pressure options [Maximum volume increment=No]" + kTolerance + " [Equilibration delay at high P/Po=600 s]" +
          kRange}},
        {"ranges, absolute: no delay, decants", {1034, 1046}, true, 0, 0, 1,
         {"Pressure options [Maximum volume increment=No]" + kTolerance + kRange + " [Maximum decants=4]"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto conditions = Conditions(c.features);
        CGasAdsPressureOpt& options = conditions->m_pressureOptions;
        options.m_firstDoseOn = c.firstOn;
        // The amounts and limits are filled in whatever the switches say, so a case with a switch
        // off proves that the value is held back and not merely absent.
        options.m_firstDoseAmount = 0.25;
        options.m_maxVolumeIncOn = c.volumeOn;
        options.m_maxVolumeInc = 12.5;
        options.m_absTolerance = 2.5;
        options.m_relTolerancePercent = 7.25;
        options.m_secondDoseOn = c.secondOn;
        options.m_secondDoseAmount = 0.5;
        options.m_rangeMin = 0.125;
        options.m_rangeMax = 600;
        options.m_maxDecants.Set(4);
        // The delay is not set in this loop: the 600 s in the relative 1046 case is the section's
        // default.
        CReportPageData page(u"Conditions");
        options.AppendReportSettings(&page, nullptr, true, c.absolute);
        EXPECT_EQ(SectionPageText(page), c.expected);
    }
}

// The entries form one table with a column per entry, and the low-pressure group is a second,
// titled table that needs feature 1034. The first case turns the dose on without the feature and
// must show no trace of it.
TEST_F(SectionReportsTest, DosingEntriesAndLowPressureGroup) {
    struct Case {
        const char* name;
        std::initializer_list<std::int32_t> features;
        std::int16_t lowOn;
        Tables expected;
    };
    // The increment blank for the parameter entry, the parameter blank for the increment one.
    const std::string kEntries =
        "Dosing [Start pressure (P/Po)|0.050000000|0.300000000] [Dose increment (cm³/g STP)|2.5000| ]"
        " [Dose parameter| |12.35]";
    const Case cases[] = {
        {"no group", {}, 1, {kEntries}},
        {"group, dose off", {1034}, 0, {kEntries, "Dosing options [Low-pressure dose=No]"}},
        {"group, dose on", {1034}, 1,
         {kEntries, "Dosing options [Low-pressure dose=Yes] [Dose amount=0.7500 cm³/g STP] [Range minimum=1.50 h]"
                    " [Range maximum=3.00 h]"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto conditions = Conditions(c.features);
        CGasAdsDoseOpt& dosing = conditions->m_dosing;
        CGasAdsDoseOptEntry increment;
        increment.m_startPressure.Set(0.05);
        increment.m_doseIncrement.Set(2.5);
        increment.m_doseParameter = 12.345;
        // The copy keeps the increment 2.5 and the parameter 12.345, so both entries hold both
        // values and the blank cells can come only from the dose type. 12.345 has no exact double
        // and is not a tie, hence 12.35.
        CGasAdsDoseOptEntry parameter = increment;
        parameter.m_startPressure.Set(0.3);
        parameter.m_doseType = CGasAdsDoseOptEntry::DoseByParameter;
        ASSERT_TRUE(dosing.InsertEntry(increment, 0));
        ASSERT_TRUE(dosing.InsertEntry(parameter, 1));
        dosing.m_lowPressureDose = c.lowOn;
        dosing.m_lowPressureAmount = 0.75;
        dosing.m_rangeMin = 1.5;
        dosing.m_rangeMax = 3;
        CReportPageData page(u"Conditions");
        dosing.AppendReportSettings(&page, nullptr, true);
        EXPECT_EQ(SectionPageText(page), c.expected);
    }
}

// Ten entries fill the section. Even indexes dose by increment and print the default 1.0000, odd
// ones by parameter, so the blanks must alternate in the two rows.
TEST_F(SectionReportsTest, DosingTenEntries) {
    auto conditions = Conditions({});
    CGasAdsDoseOpt& dosing = conditions->m_dosing;
    for (std::uint16_t i = 0; i < 10; ++i) {
        CGasAdsDoseOptEntry entry;
        entry.m_startPressure.Set(0.05 + 0.09 * i);
        entry.m_doseType = i % 2 ? CGasAdsDoseOptEntry::DoseByParameter : CGasAdsDoseOptEntry::DoseByIncrement;
        // The eighth is exact in binary, so each parameter is a tie at two decimals and goes to
        // the even digit: entry 3 holds 3.125 and prints 3.12.
        entry.m_doseParameter = i + 0.125;
        ASSERT_TRUE(dosing.InsertEntry(entry, i));
    }
    CReportPageData page(u"Conditions");
    dosing.AppendReportSettings(&page, nullptr, true);
    EXPECT_EQ(SectionPageText(page),
              Tables{"Dosing [Start pressure (P/Po)|0.050000000|0.140000000|0.230000000|0.320000000|0.410000000|0.500000000"
                     "|0.590000000|0.680000000|0.770000000|0.860000000]"
                     " [Dose increment (cm³/g STP)|1.0000| |1.0000| |1.0000| |1.0000| |1.0000| ]"
                     " [Dose parameter| |1.12| |3.12| |5.12| |7.12| |9.12]"});
}

// Each Po option has its own text and some have one detail row: entered value, interval, tube gas
// or single measured value. The temperature option follows and adds the bath temperature when
// entered, or the ambient temperature in the case with feature 1050.
TEST_F(SectionReportsTest, PoAndTOptions) {
    struct Case {
        std::uint16_t po, temperature;
        std::initializer_list<std::int32_t> features;
        Tables expected;
    };
    // Left open after the option label on purpose; each case closes the bracket with its own text.
    const std::string kTitle = "Po and temperature [Po option";
    const std::string kBath = " [Temperature option=Entered] [Bath temperature=87.300 K]";
    // Feature 1032 changes the text of option 1 and removes its interval row. The last case uses
    // values beyond both lists, 9 and 2, which must print as (none) without any detail.
    const Case cases[] = {
        {0, 0, {}, {kTitle + "=Entered] [Entered Po=750.000 mmHg]" + kBath}},
        {1, 0, {}, {kTitle + "=Measured at interval] [Measurement interval=   90 min]" + kBath}},
        {1, 0, {1032}, {kTitle + "=Measured during the analysis]" + kBath}},
        // The tube gas record's own name, not the section's copy.
        {2, 1, {1050}, {kTitle + "=From the saturation-pressure tube] [Tube gas=Krypton (tube)]"
                                 " [Temperature option=Calculated from Po] [Ambient temperature=27.00 °C]"}},
        {3, 0, {}, {kTitle + "=Measured series]" + kBath}},
        {4, 0, {}, {kTitle + "=Single measured value] [Measured Po=745.500 mmHg]" + kBath}},
        {5, 1, {}, {kTitle + "=Measured series (second)] [Temperature option=Calculated from Po]"}},
        {6, 0, {}, {kTitle + "=Measured and adjusted]" + kBath}},
        {7, 0, {}, {kTitle + "=Calculated from the bath temperature]" + kBath}},
        {8, 0, {}, {kTitle + "=Measured series (third)]" + kBath}},
        {9, 2, {}, {kTitle + "=(none)] [Temperature option=(none)]"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Po option " << c.po << ", temperature option " << c.temperature);
        auto conditions = Conditions(c.features);
        conditions->GetPsatAdsorptive().SetName(u"Krypton (tube)");
        PoAndTDC& section = conditions->m_poAndT;
        section.m_poOption = static_cast<PoEnum>(c.po);
        section.m_tempOption = static_cast<TempEnum>(c.temperature);
        section.m_longName = u"section copy";
        // The two pressures differ so that option 0 is seen to print the entered one and option 4
        // the second one, 745.500.
        section.m_enteredPo.Set(750);
        section.m_secondPo.Set(745.5);
        section.m_interval.Set(90);
        section.m_bathTemperature.Set(87.3);
        section.m_ambient.Set(300.15);
        CReportPageData page(u"Conditions");
        section.AddToReport(&page, nullptr, true);
        EXPECT_EQ(SectionPageText(page), c.expected);
    }
}

TEST_F(SectionReportsTest, PoAndTWithoutTubeRecordAndInKilopascal) {
    GetUnitSelectionGasPressure()->SetCurrent(kKPa);
    GetUnitSelectionGasPressureSym()->SetCurrent(39);
    auto conditions = Conditions({});
    // The second argument is the tube gas record, null here, unlike in the section that belongs to
    // the document.
    PoAndTDC orphan(conditions.get(), nullptr);
    orphan.m_poOption = PoFromPsatTube;
    orphan.m_tempOption = TempFromPo;
    CReportPageData page(u"Conditions");
    CReportTableData* first = orphan.AddToReport(&page, nullptr, true);
    PoAndTDC& entered = conditions->m_poAndT;
    // Passing the first block's table chains the second block after it, and both land on one page.
    // This section is untouched, so its cells show the defaults.
    entered.AddToReport(&page, first, true);
    // Without a tube record option 2 has no detail row.
    EXPECT_EQ(SectionPageText(page),
              (Tables{"p° and temperature [p° option=From the saturation-pressure tube] [Temperature option=Calculated from p°]",
                      "p° and temperature [p° option=Entered] [Entered p°=101.3250 kPa] [Temperature option=Entered]"
                      " [Bath temperature=77.300 K]"}));
}

namespace {

// Every block of this share, chained in the order the conditions report puts them.
Tables ReportAllBlocks(CGasAdsAnalysisCond& c) {
    CReportPageData page(u"Conditions");
    // Each block receives the table answered by the one before. A block that answered the wrong
    // table would show up as a "(not chained)" entry in the page text, which the last test counts.
    CReportTableData* last = c.m_preparation.AddToReport(&page, nullptr, true);
    last = c.m_equilibration.AddToReport(&page, last, true, c.m_absolutePressures != 0);
    last = c.m_backfill.AddToReport(&page, last, true);
    last = c.m_poAndT.AddToReport(&page, last, true);
    last = c.m_pressureOptions.AppendReportSettings(&page, last, true, c.m_absolutePressures != 0);
    c.m_dosing.AppendReportSettings(&page, last, true);
    return SectionPageText(page);
}

} // namespace

TEST_F(SectionReportsTest, SavedDocumentReportsTheSameCells) {
    // The feature set bears the same name that is registered for application 302 below, the number
    // the document is created with.
    UseFeatures(u"Dravelin", {1041, 1033, 1034, 1050, 1036, 1039});
    RegisterAnalysisCondDocument();
    manager->RegisterApplicationName(302, u"Dravelin");
    const auto path = Data() / "report.ANC";
    Tables before;
    {
        // The document is opened exclusively and is owned by this inner block, so it is closed
        // before the same file is opened again below.
        std::unique_ptr<CCoordSubset> made(CreateDataObject(302, Spec(path), VHI_EXCLUSIVE, false));
        auto* doc = dynamic_cast<CGasAdsAnalysisCond*>(made.get());
        ASSERT_NE(doc, nullptr);
        doc->GetPrepBackfillAdsorptive().SetName(u"Helium 5.0");
        doc->GetTermBackfillAdsorptive().SetName(u"Argon 6.0");
        doc->GetPsatAdsorptive().SetName(u"Nitrogen (tube)");
        doc->m_preparation.m_heating = 1;
        doc->m_preparation.m_timedStep = 1;
        doc->m_preparation.m_elevator = CGasAdsAnalysisPrep::ElevatorOperation2;
        doc->m_equilibration.m_rowCount = 2;
        doc->m_equilibration.m_rows[1] = {30, 0.4};
        doc->m_backfill.m_terminalBackfill = 1;
        doc->m_poAndT.m_poOption = PoFromPsatTube;
        doc->m_poAndT.m_tempOption = TempFromPo;
        doc->m_pressureOptions.m_secondDoseOn = 1;
        doc->m_dosing.m_lowPressureDose = 1;
        CGasAdsDoseOptEntry entry;
        entry.m_startPressure.Set(0.2);
        ASSERT_TRUE(doc->m_dosing.InsertEntry(entry, 0));
        // Taken from the live document before the save, so the comparison sets values never
        // written to disk against values read back from it.
        before = ReportAllBlocks(*doc);
        EXPECT_EQ(doc->SaveAs(CFileSpec()), 1);
    }
    // Eight is the least the settings above can give: two tables from preparation, one or more
    // from equilibration, one each from backfill, Po and pressure options, and two from dosing.
    ASSERT_GE(before.size(), 8u);
    // Guards the final comparison: two reports that both lacked their contents would also be
    // equal.
    EXPECT_NE(before[0].find("Helium 5.0"), std::string::npos);
    CGasAdsAnalysisCond reread(Spec(path), VHI_EXCLUSIVE);
    ASSERT_TRUE(reread.IsOpen());
    EXPECT_EQ(ReportAllBlocks(reread), before);
}

// Values from files may be anything a double holds; the equilibration rows stop at ten
// whatever count the section was given.
TEST_F(SectionReportsTest, AnyStoredValueFormats) {
    // 4e9 lies outside the signed 32-bit range but inside the unsigned one, and 1e300 fits no
    // integer type and needs 301 digits in fixed notation. Both strain code that rounds through an
    // integer or prints into a buffer of fixed size.
    const double values[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(), 1e300, -1e300, 4e9};
    for (bool featuresOn : {false, true}) {
        for (double v : values) {
            SCOPED_TRACE(testing::Message() << v << (featuresOn ? " features on" : " features off"));
            // The two lists lead down different branches. The full one takes the 1041 and 1046
            // layouts and the equilibration method row; the short one gives the older rows and the
            // table of intervals.
            auto c = featuresOn ? Conditions({1029, 1030, 1033, 1034, 1036, 1037, 1039, 1041, 1046, 1050})
                                : Conditions({1033, 1034, 1036, 1037, 1039});
            CGasAdsAnalysisPrep& prep = c->m_preparation;
            // Fast evacuation would skip the rate rows, and the odd values would never reach them.
            prep.m_fastEvacuation = 0;
            prep.m_evacuationRate = prep.m_evacuationPressure = prep.m_evacuationTime = v;
            prep.m_evacuationRatePerMinute = v;
            prep.m_vacuumSetPoint.Set(v);
            prep.m_targetVacuum.Set(v);
            prep.m_heating = prep.m_timedStep = prep.m_extraOption = 1;
            prep.m_heatTarget.Set(v);
            prep.m_elevator = static_cast<CGasAdsAnalysisPrep::EElevatorOperation>(-7);
            // The section has ten rows, so a loop that trusted this count would run past the
            // array.
            c->m_equilibration.m_rowCount = 500;
            for (auto& row : c->m_equilibration.m_rows) row.pressure = v;
            c->m_equilibration.m_method = static_cast<CGasAdsAnalysisEquil::EnumAnalysisMethod>(0xFFFF);
            CGasAdsPressureOpt& options = c->m_pressureOptions;
            options.m_firstDoseOn = options.m_maxVolumeIncOn = options.m_secondDoseOn = 1;
            options.m_firstDoseAmount = options.m_maxVolumeInc = options.m_absTolerance = v;
            options.m_relTolerancePercent = options.m_secondDoseAmount = options.m_rangeMin = options.m_rangeMax = v;
            options.m_maxDecants.Set(v);
            options.m_highPressureDelay.Set(v);
            CGasAdsDoseOptEntry entry;
            entry.m_startPressure.Set(v);
            entry.m_doseIncrement.Set(v);
            entry.m_doseParameter = v;
            ASSERT_TRUE(c->m_dosing.InsertEntry(entry, 0));
            // A dose type outside the enumeration, so the column must be built for an entry that
            // is of neither known kind.
            entry.m_doseType = static_cast<CGasAdsDoseOptEntry::EnumDoseType>(9);
            ASSERT_TRUE(c->m_dosing.InsertEntry(entry, 1));
            c->m_dosing.m_lowPressureDose = 1;
            c->m_dosing.m_lowPressureAmount = c->m_dosing.m_rangeMin = v;
            PoAndTDC& po = c->m_poAndT;
            po.m_enteredPo.Set(v);
            po.m_bathTemperature.Set(v);
            po.m_ambient.Set(v);
            const Tables tables = ReportAllBlocks(*c);
            EXPECT_EQ(std::count(tables.begin(), tables.end(), "(not chained)"), 0);
            // The second pass takes the absolute-pressure branches. Its text is discarded; what
            // counts is that formatting gets through.
            c->m_absolutePressures = 1;
            (void)ReportAllBlocks(*c);
            // The interval table exists only without 1029, which the short feature list leaves
            // out.
            if (!featuresOn) {
                CReportPageData page(u"Conditions");
                c->m_equilibration.AddToReport(&page, nullptr, true, false);
                const std::string rows = SectionPageText(page)[0];
                // The closing bracket and space right after 10 show that no eleventh column
                // follows.
                EXPECT_NE(rows.find(" [|1|2|3|4|5|6|7|8|9|10] "), std::string::npos) << rows;
            }
        }
    }
}
