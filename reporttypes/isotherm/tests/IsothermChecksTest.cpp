// The isotherm kind's data checks on a sample document (free space ratio, Po stability, order
// of the points, hysteresis closure against numpy: tools/isotherm_checks_reference.py), the
// tolerance table by feature, the validation rows and the settings listing by flag.
#include "reporttypes/isotherm/tests/IsothermSampleFixture.h"

#include "adsorptive/CPsatVsTDC.h"
#include "conditions/CGasCollFreespace.h"
#include "datafiles/CSubsetOptions.h"
#include "report/model/CLabelValueTable.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "report/model/CTableColumnInfo.h"
#include "reporttypes/isotherm/tests/IsothermChecksReference.inc"
#include "resources/ids/FreeSpace.h"
#include "resources/ids/IsothermReport.h"
#include "sample/CGasAdsSmpInfo.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

constexpr unsigned kChkPassed = 10022;

// The first column's texts of every table on the page, one string a table ("|" between rows).
std::vector<std::string> ChkLabels(const CReportPageData& page, std::size_t column = 0) {
    std::vector<std::string> tables;
    for (auto it = page.ItemsBegin(); it != page.ItemsEnd(); ++it) {
        const auto* table = dynamic_cast<const CReportTableData*>(it->get());
        if (!table || table->GetColumnCount() <= column) continue;
        const CTableColumnInfo& info = *table->GetColumn(column);
        std::string text;
        for (std::size_t r = 0; r < info.GetColumnDataSet()->GetRowCount(); ++r)
            text += (r ? "|" : "") + info.GetCellText(r).ToUtf8();
        tables.push_back(text);
    }
    return tables;
}

std::string T(unsigned id) { return CStr(id).ToUtf8(); }

std::vector<SIsoRow> ChkRows() { return {{0.1, 10.0, 10}, {0.2, 12.0, 25}, {0.3, 14.0, 40}}; }

class IsothermChecks : public IsothermSampleTest {
protected:
    void SetUp() override {
        IsothermSampleTest::SetUp();
        // A saturation-pressure range wide enough for every reading below.
        CPsatVsTDC& psat = sample->GetAdsorptiveData()->GetPsatVsT();
        psat.Clear();
        psat.Add(50.0, 60.0);
        psat.Add(1000.0, 90.0);
    }
    void UseFeatures(std::initializer_list<std::int32_t> enabled) {
        auto set = std::make_shared<CSubsetOptions>();
        for (std::int32_t id : enabled) set->options[id] = 1;
        const CStr name = CStr::FromUtf8("IsoChecks" + std::to_string(++featureSets));
        RegisterSubsetOptions(name, set);
        sample->SetFeatureSetByName(name);
    }
    std::string Rows(bool (CIsothermReportType::*check)(GADList&, CLabelValueTable*) const) {
        CReportModel model(u"checks");
        CReportPageData* page = model.AddPage(u"checks");
        CLabelValueTable table(page, CTableCellText(), 75, 775);
        (kind->*check)(*list, &table);
        table.GetItem(nullptr);
        const std::vector<std::string> labels = ChkLabels(*page, 1);
        return labels.empty() ? std::string() : labels.front();
    }

    ScopedSubsetOptionsRegistry registry;
    int featureSets = 0;
};

TEST(IsothermClosureTolerance, TheFirstEnabledFeatureInTableOrderChooses) {
    const struct {
        std::vector<std::int32_t> enabled;
        SIsoClosureTolerance expected;
    } cases[] = {
        {{1057}, {0.039, 0.167, 0.039}}, {{1056}, {0.15, 0.5, 0.15}},  {{1055}, {0.006, 0.026, 0.006}},
        {{1054}, {0.05, 0.3, 0.15}},     {{1058}, {0.05, 0.3, 0.15}},  {{1058, 1056}, {0.15, 0.5, 0.15}},
        {{1054, 1055}, {0.006, 0.026, 0.006}}, {{}, {0, 0, 0}},       {{8207}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        CSubsetOptions set;
        for (std::int32_t id : c.enabled) set.options[id] = 1;
        const SIsoClosureTolerance t = GetIsoClosureTolerance(set);
        EXPECT_EQ(t.a, c.expected.a);
        EXPECT_EQ(t.b, c.expected.b);
        EXPECT_EQ(t.c, c.expected.c);
    }
}

// Each desorption row alone against the adsorption branch, feature 1055, 0.25 g: the verdicts of
// numpy's differences just inside and just outside the allowance; rows at 0.4 and above are not
// compared.
TEST_F(IsothermChecks, HysteresisClosureAgainstNumpy) {
    using namespace isochkref;
    UseFeatures({1055});
    sample->GetGasAdsSampleInformation()->massInfo.sampleMass.Set(kMass);
    std::vector<SIsoRow> adsorption;
    for (std::size_t i = 0; i < std::size(kAdsX); ++i) adsorption.push_back({kAdsX[i], kAdsQ[i], 0});
    for (std::size_t i = 0; i < std::size(kDesX); ++i) {
        SCOPED_TRACE(i);
        std::vector<SIsoRow> rows = adsorption;
        rows.push_back({kDesX[i], kDesQ[i], 0});
        SetRows(rows, static_cast<std::uint16_t>(adsorption.size()));
        ASSERT_DOUBLE_EQ(list->GetAt(0).points.GetRow(static_cast<std::uint16_t>(adsorption.size())).GetPointValue(3), kDesP[i]);
        EXPECT_EQ(kind->CheckHysteresisClosure(*list, nullptr), kClosureFails[i] != 0);
    }
    // Without desorption rows: no row, no problem.
    SetRows(adsorption, static_cast<std::uint16_t>(adsorption.size()));
    EXPECT_FALSE(kind->CheckHysteresisClosure(*list, nullptr));
    EXPECT_EQ(Rows(&CIsothermReportType::CheckHysteresisClosure), "");
    // No feature enabled: nothing is allowed.
    UseFeatures({});
    sample->GetGasAdsSampleInformation()->massInfo.sampleMass.Set(1.0);
    std::vector<SIsoRow> rows = adsorption;
    rows.push_back({0.3, kAdsQ[5] - 1e-9, 0});
    SetRows(rows, static_cast<std::uint16_t>(adsorption.size()));
    EXPECT_TRUE(kind->CheckHysteresisClosure(*list, nullptr));
    EXPECT_EQ(Rows(&CIsothermReportType::CheckHysteresisClosure), T(res::IDS_ISO_CHECK_CLOSURE) + "|" + T(res::IDS_ISO_CHECK_CLOSURE_ADVICE) + "| ");
    rows.back().quantity = kAdsQ[5];
    SetRows(rows, static_cast<std::uint16_t>(adsorption.size()));
    EXPECT_FALSE(kind->CheckHysteresisClosure(*list, nullptr));
    EXPECT_EQ(Rows(&CIsothermReportType::CheckHysteresisClosure), T(kChkPassed) + "|| ");
}

// The readings' deviation from their mean against numpy's, and the range of the adsorptive's
// saturation-pressure table; a reading that is not a number is out of range, and a mean of 0
// makes any other reading a variation.
TEST_F(IsothermChecks, PoStabilityAgainstNumpyAndTheRange) {
    using namespace isochkref;
    SetRows(ChkRows(), 3);
    std::size_t first = 0;
    for (std::size_t s = 0; s < std::size(kPoCounts); ++s) {
        SCOPED_TRACE(s);
        std::vector<SIsoReading> readings;
        for (int i = 0; i < kPoCounts[s]; ++i) readings.push_back({kPoReadings[first + static_cast<std::size_t>(i)], static_cast<std::uint16_t>(10 * i)});
        first += static_cast<std::size_t>(kPoCounts[s]);
        SetReadings(readings);
        EXPECT_EQ(kind->CheckPoStability(*list, nullptr), kPoVaries[s] != 0);
    }
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* what;
        std::vector<SIsoReading> readings;
        double lowest;
        std::string rows;
    } cases[] = {
        {"100, 100, 102", {{100, 0}, {100, 1}, {102, 2}}, 50.0, T(res::IDS_ISO_CHECK_PO_VARIES) + "|" + T(res::IDS_ISO_CHECK_PO_VARIES_ADVICE) + "| "},
        {"steady", {{760, 0}, {760, 1}}, 50.0, T(kChkPassed) + "|| "},
        {"below the table", {{40, 0}, {40, 1}}, 50.0, T(res::IDS_ISO_CHECK_PO_RANGE) + "|| "},
        {"not a number", {{760, 0}, {nan, 1}}, 50.0, T(res::IDS_ISO_CHECK_PO_RANGE) + "|| "},
        {"mean 0", {{-1, 0}, {1, 1}}, -5.0, T(res::IDS_ISO_CHECK_PO_VARIES) + "|" + T(res::IDS_ISO_CHECK_PO_VARIES_ADVICE) + "| "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sample->GetAdsorptiveData()->GetPsatVsT().SetPressure(0, c.lowest);
        SetReadings(c.readings);
        EXPECT_EQ(Rows(&CIsothermReportType::CheckPoStability), c.rows);
    }
    // No readings at all (entered Po without a table): passed.
    sample->GetGasAdsCollectedData()->GetPoAndTSection().m_poSource = 0;
    EXPECT_FALSE(kind->CheckPoStability(*list, nullptr));
}

// Cold over warm free space: 3.0 and 3.4 times pass, 2.99 and 3.41 times fail with their own
// texts; entered data are not judged; with feature 8207 the check is neither run nor listed.
TEST_F(IsothermChecks, FreeSpaceRatioAtItsLimits) {
    SetRows(ChkRows(), 3);
    CGasAdsCollectedData& data = *sample->GetGasAdsCollectedData();
    data.GetFreeSpaceSection().m_type = FreeSpaceEntered;
    const struct {
        double ratio;
        std::string rows;
    } cases[] = {
        {3.0, T(kChkPassed) + "|| "},
        {3.4, T(kChkPassed) + "|| "},
        {2.99, T(res::IDS_ISO_CHECK_FS_LOW) + "|" + T(res::IDS_ISO_CHECK_FS_LOW_ADVICE) + "| "},
        {3.41, T(res::IDS_ISO_CHECK_FS_HIGH) + "|" + T(res::IDS_ISO_CHECK_FS_HIGH_ADVICE) + "| "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ratio);
        data.GetFreeSpaceSection().SetEnteredFreeSpace(10.0 * c.ratio, 10.0);
        double warm = 0, cold = 0;
        data.GetFreeSpaceValues(warm, cold, true);
        ASSERT_DOUBLE_EQ(warm, 10.0);
        ASSERT_DOUBLE_EQ(cold, 10.0 * c.ratio);
        EXPECT_EQ(Rows(&CIsothermReportType::CheckFreeSpaceRatio), c.rows);
    }
    // Entered data: their amounts were typed, no free space went into them; the section's
    // values, however far apart, are not judged.
    sample->GetGasAdsSampleInformation()->collectedDataType = Entered;
    data.GetFreeSpaceSection().SetEnteredFreeSpace(1.0, 1.0);
    EXPECT_EQ(Rows(&CIsothermReportType::CheckFreeSpaceRatio), T(kChkPassed) + "|| ");
    sample->GetGasAdsSampleInformation()->collectedDataType = Measured;
    SetReadings({{760, 0}});
    ASSERT_TRUE(kind->Validate(*list));
    UseFeatures({8207});
    CReportModel model(u"validation");
    CReportPageData* page = model.AddPage(u"validation");
    kind->AppendValidationDetails(*page, model, *list, nullptr);
    const std::vector<std::string> labels = ChkLabels(*page);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].find(T(res::IDS_FSR_TITLE)), std::string::npos);
}

// Rising then falling pressures with quantities that follow them pass; the turning row only
// switches the phase; a quantity that falls on the way up or rises on the way down fails.
TEST_F(IsothermChecks, MonotonicByTable) {
    const struct {
        const char* what;
        std::vector<double> pressures;
        std::vector<double> quantities;
        bool problem;
    } cases[] = {
        {"1 2 3 2 1", {1, 2, 3, 2, 1}, {1, 2, 3, 2.5, 1}, false},
        {"desorption rises", {1, 2, 3, 2, 1.5, 1}, {1, 2, 3, 2.5, 2, 2.2}, true},
        {"adsorption falls", {1, 2, 3}, {1, 2, 1.5}, true},
        {"desorption pressure rises", {1, 2, 3, 2, 1, 1.5}, {1, 2, 3, 2.5, 2, 1}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<SIsoRow> rows;
        for (std::size_t i = 0; i < c.pressures.size(); ++i) rows.push_back({c.pressures[i] / 10.0, c.quantities[i], 0});
        SetRows(rows, 3);
        EXPECT_EQ(kind->CheckMonotonic(*list, nullptr), c.problem);
    }
}

// The listing's main table by flag (labels), and one axis table a plot that is on.
TEST_F(IsothermChecks, SettingsListingByFlag) {
    const std::string head = T(res::IDS_ISO_ROW_TIME) + "|" + T(res::IDS_ISO_ROW_ELAPSED) + "|";
    const std::string parts = T(res::IDS_ISO_ROW_TABULAR) + "|" + T(res::IDS_ISO_ROW_LINEAR) + "|" + T(res::IDS_ISO_ROW_LOG) +
                              "|" + T(res::IDS_ISO_ROW_ABS_LINEAR) + "|" + T(res::IDS_ISO_ROW_COMPOSITION);
    const std::string branches = T(res::IDS_ISO_ROW_ADSORPTION) + "|" + T(res::IDS_ISO_ROW_DESORPTION) + "|";
    const std::string mode = T(res::IDS_ISO_ROW_QUANTITY) + "| |";
    const struct {
        const char* what;
        std::array<std::int16_t, 6> parts;
        std::array<std::int16_t, 3> tabular;
        std::int16_t quantityMode;
        std::string rows;
        std::size_t tables;
    } cases[] = {
        {"composition plot only", {0, 0, 0, 0, 0, 1}, {0, 0, 0}, 0, head + mode + parts, 2},
        {"log absolute plot only", {0, 0, 0, 0, 1, 0}, {0, 0, 0}, 0, head + branches + mode + parts, 2},
        {"composition column, entered area", {1, 0, 0, 0, 0, 0}, {0, 0, 1}, 2,
         head + branches + T(res::IDS_ISO_ROW_QUANTITY) + "|" + mode + parts, 1},
        {"every part", {1, 1, 1, 1, 1, 1}, {1, 1, 0}, 1, head + branches + mode + parts, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        kind->partFlags = c.parts;
        kind->tabularOptions = c.tabular;
        kind->volumeAdsMode = c.quantityMode;
        CReportModel model(u"listing");
        CReportPageData* page = model.AddPage(u"listing");
        kind->AppendOptionsItems(page, 0, nullptr, nullptr);
        const std::vector<std::string> labels = ChkLabels(*page);
        ASSERT_EQ(labels.size(), c.tables);
        EXPECT_EQ(labels[0], c.rows);
    }
}

} // namespace
