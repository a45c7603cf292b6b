// Isotherms as a laboratory records them, imported as text into the sample of a started program
// and reported with every kind the sample offers, the summary last. For each kind and isotherm
// the table says what the laboratory gets: the kind's figures, each a finite number, or its
// refusal with a reason true of those data, and then no figure of that kind on its page or in
// the summary, where the kind's row reads "label: reason".

#include "program/tests/ProgramStartFixture.h"
#include "program/tests/SlitModelFixture.h"
#include "adsorptive/CGasAdsAdsorptiveData.h"
#include "datafiles/CFileSubsystem.h"
#include "foundation/AnalysisQuantityTypes.h"
#include "foundation/CFileSpec.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CLabelValueTable.h"
#include "report/model/CReportListBase.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "report/model/CTableColumnInfo.h"
#include "reporttypebase/CReportType.h"
#include "reporttypebase/GAD.h"
#include "reporttypebase/GADList.h"
#include "reporttypes/dft/calc/CDFTCalc.h"
#include "reporttypes/dft/models/CDFTModelList.h"
#include "reporttypes/dft/report/CDFTReportType.h"
#include "reporttypes/mesopore/bjh/BJHReportText.h"
#include "reporttypes/mesopore/bjh/CBJHBaseReportType.h"
#include "reporttypes/summary/CSummaryPassFail.h"
#include "reporttypes/surface/alphas/CAlphaSReportType.h"
#include "reporttypes/surface/tplot/CTPlotReportType.h"
#include "resources/ids/AlphaSFPlotReport.h"
#include "resources/ids/BETReport.h"
#include "resources/ids/BJHReport.h"
#include "resources/ids/DFTReport.h"
#include "resources/ids/DubininReport.h"
#include "resources/ids/FreundlichReport.h"
#include "resources/ids/HKReport.h"
#include "resources/ids/LangmuirReport.h"
#include "resources/ids/MPReport.h"
#include "resources/ids/SummaryReport.h"
#include "resources/ids/TPlotReport.h"
#include "sample/CReportOptionsSubset.h"
#include "sampledocument/CGasAdsCollectedData.h"
#include "sampledocument/CGasAdsSample.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using LabRows = std::vector<std::pair<double, double>>;

// The instrument's export: relative pressures to 7 decimals, amounts to 4, in cm3 STP/g.
std::string LabExport(const LabRows& rows) {
    std::string text = "Relative Pressure (P/Po)\tQuantity Adsorbed (cm3/g STP)\n";
    char line[64];
    for (const auto& [p, q] : rows) {
        std::snprintf(line, sizeof line, "%.7f\t%.4f\n", p, q);
        text += line;
    }
    return text;
}

// The points of an export as they were written.
LabRows LabReadBack(const std::string& text) {
    LabRows rows;
    std::istringstream in(text);
    std::string header;
    std::getline(in, header);
    double p = 0.0, q = 0.0;
    while (in >> p >> q) rows.emplace_back(p, q);
    return rows;
}

// A zeolite measured from P/Po 0.01: the micropores filled below the first point, a plateau near
// 148 cm3 STP/g that a small free-space error tilts down by 0.27 % between 0.10 and 0.275.
std::string LabZeolite() {
    LabRows rows;
    for (double x : {0.01, 0.02, 0.03, 0.05, 0.075, 0.10, 0.125, 0.15, 0.175, 0.20, 0.225, 0.25, 0.275})
        rows.emplace_back(x, 148.5 * 2e4 * x / (1.0 + 2e4 * x) - 2.5 * x);
    return LabExport(rows);
}

// An activated carbon measured from P/Po 1e-5 to 0.99: wider micropores, and a plateau that keeps
// rising slightly with the outer surface's film.
std::string LabCarbon() {
    LabRows rows;
    for (double x : {1e-5, 3e-5, 1e-4, 3e-4, 1e-3, 3e-3, 0.01, 0.02, 0.05, 0.1, 0.15, 0.2, 0.25, 0.3, 0.4, 0.5, 0.6, 0.7,
                     0.8, 0.9, 0.95, 0.99})
        rows.emplace_back(x, 420.0 * 3000.0 * x / (1.0 + 3000.0 * x) + 25.0 * x);
    return LabExport(rows);
}

// A plateau that the instrument records as one amount from P/Po 0.05 on.
std::string LabFlatPlateau() {
    LabRows rows = {{0.01, 146.9}, {0.02, 147.6}, {0.03, 147.85}};
    for (double x : {0.05, 0.075, 0.10, 0.125, 0.15, 0.175, 0.20, 0.225, 0.25, 0.275}) rows.emplace_back(x, 148.0);
    return LabExport(rows);
}

// A second zeolite: its micropores fill below P/Po 1e-4, and a small free-space error tilts its
// plateau down by 0.9 % by P/Po 0.3. The whole branch, measured from P/Po 1e-6, holds the filling;
// measured from P/Po 0.02, as a routine surface-area run does, every point lies on the plateau
// (146.25 ... 144.97 cm3 STP/g).
LabRows LabZeoliteRows(bool wholeBranch) {
    LabRows rows;
    if (wholeBranch)
        for (double x : {1e-6, 3e-6, 1e-5, 3e-5, 1e-4, 3e-4, 1e-3, 3e-3, 0.01}) rows.emplace_back(x, 0.0);
    for (double x : {0.02, 0.03, 0.05, 0.075, 0.10, 0.125, 0.15, 0.175, 0.20, 0.225, 0.25, 0.275, 0.30}) rows.emplace_back(x, 0.0);
    for (auto& [x, q] : rows) q = 146.35 * 1e6 * x / (1.0 + 1e6 * x) - 4.6 * x;
    return rows;
}
std::string LabZeoliteFromPlateau() { return LabExport(LabZeoliteRows(false)); }

// A tube that took up nothing (its sample lost, or no pores and a surface too small to measure):
// every amount 0 over the pressures of a micropore run.
std::string LabNothingAdsorbed() {
    LabRows rows = LabZeoliteRows(true);
    for (auto& row : rows) row.second = 0.0;
    return LabExport(rows);
}

// The README's example.
std::string LabMesoporous() {
    std::ifstream in(std::string(DRAVELIN_SOURCE_DIR) + "/examples/N2-77K-mesoporous.TXT", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A nonporous solid (type II): the BET isotherm of a monolayer of 25 cm3 STP/g and C = 80, whose
// area with nitrogen's 0.162 nm2 is 25 x 0.162e-18 x 6.02214129e23 / 22414 = 108.81 m2/g.
constexpr double kNonporousArea = 25.0 * 0.162e-18 * 6.02214129e23 / 22414.0;
std::string LabNonporous() {
    LabRows rows;
    for (double x : {0.01, 0.02, 0.03, 0.05, 0.075, 0.1, 0.15, 0.2, 0.25, 0.3, 0.35, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9})
        rows.emplace_back(x, 25.0 * 80.0 * x / ((1.0 - x) * (1.0 - x + 80.0 * x)));
    return LabExport(rows);
}

enum ELabIsotherm { kZeolite, kCarbon, kFlatPlateau, kMesoporous, kNonporous, kZeoliteFromPlateau, kNothingAdsorbed };

// Every (label, value) row of the label-value tables of a page; other tables' cells as values.
struct SLabPage {
    std::vector<std::pair<std::string, std::string>> rows;
    std::vector<std::string> cells;
    std::vector<std::string> figures;  // cells of the tables without column headings: no points tables
    std::vector<std::pair<std::string, std::string>> notComputed;  // the summary's table of them

    explicit SLabPage(const CReportPageData& page) {
        for (auto item = page.ItemsBegin(); item != page.ItemsEnd(); ++item) {
            const auto* table = dynamic_cast<const CReportTableData*>(item->get());
            if (!table) continue;
            const auto& columns = table->GetColumns();
            for (const auto& column : columns)
                for (std::size_t r = 0; r < column->GetColumnDataSet()->GetRowCount(); ++r) {
                    cells.push_back(column->GetCellText(r).ToUtf8());
                    if (!table->IsShowColumnHeaders()) figures.push_back(cells.back());
                }
            if (columns.size() != 2 || table->IsShowColumnHeaders()) continue;
            const bool failures = table->GetTitleText() == CStr(res::IDS_SUM_NOT_COMPUTED);
            for (std::size_t r = 0; r < columns[0]->GetColumnDataSet()->GetRowCount(); ++r)
                (failures ? notComputed : rows).emplace_back(columns[0]->GetCellText(r).ToUtf8(), columns[1]->GetCellText(r).ToUtf8());
        }
    }
    const std::string* NotComputed(const std::string& label) const {
        for (const auto& [l, v] : notComputed)
            if (l == label) return &v;
        return nullptr;
    }
    // The value beside the first row of that label, or nothing.
    const std::string* Value(const std::string& label) const {
        for (const auto& [l, v] : rows)
            if (l == label) return &v;
        return nullptr;
    }
    std::string At(const std::string& label) const {
        const std::string* value = Value(label);
        return value ? *value : std::string("(no row)");
    }
    bool Has(const std::string& text) const { return std::find(cells.begin(), cells.end(), text) != cells.end(); }
    std::string Text() const {
        std::string all;
        for (const auto& [l, v] : rows) all += "[" + l + "=" + v + "] ";
        for (const auto& [l, v] : notComputed) all += "[" + l + "=" + v + "] ";
        return all;
    }
};

// The numbers a value shows ("455.2178 ± 12.8740 m²/g": two); none when it starts with no number.
std::vector<double> LabNumbers(const std::string& value) {
    std::vector<double> numbers;
    const char* at = value.c_str();
    for (;;) {
        while (*at == ' ') ++at;
        char* end = nullptr;
        const double v = std::strtod(at, &end);
        if (end == at) break;
        numbers.push_back(v);
        at = end;
        while (*at == ' ') ++at;
        if (std::string(at).rfind("\u00b1", 0) != 0) break;
        at += std::string("\u00b1").size();
    }
    return numbers;
}

// The first number a value shows; NaN when it shows none.
double LabFirst(const std::string& value) {
    const std::vector<double> numbers = LabNumbers(value);
    return numbers.empty() ? std::numeric_limits<double>::quiet_NaN() : numbers[0];
}

// A cell of the page shows that text, either with or without the blanks around it.
bool LabShows(const SLabPage& page, const std::string& text) {
    const auto trimmed = [](const std::string& t) {
        const std::size_t first = t.find_first_not_of(' '), last = t.find_last_not_of(' ');
        return first == std::string::npos ? std::string() : t.substr(first, last - first + 1);
    };
    return std::any_of(page.cells.begin(), page.cells.end(),
                       [&](const std::string& cell) { return trimmed(cell) == trimmed(text); });
}

bool LabIsFiniteFigure(const std::string* value) {
    if (!value) return false;
    const std::vector<double> numbers = LabNumbers(*value);
    return !numbers.empty() && std::all_of(numbers.begin(), numbers.end(), [](double v) { return std::isfinite(v); });
}

// A cell that is a number of 0 and nothing else but its unit ("0.0000", "0.000000 cm³/g").
bool LabIsZeroFigure(const std::string& cell) {
    const std::vector<double> numbers = LabNumbers(cell);
    return !numbers.empty() && std::all_of(numbers.begin(), numbers.end(), [](double v) { return v == 0.0; });
}

// What a kind shows when it computes: rows of its page, rows of the summary, and the labels the
// summary names it by in its table of figures not computed.
struct SLabKindRows {
    std::vector<std::string> page;
    std::vector<unsigned> summary;
    std::vector<unsigned> notComputed;
};

unsigned LabFigure(CSummaryPassFail::EPassFailType figure) { return res::IDS_SUM_KIND_FIRST + figure; }

const std::map<ReportID, SLabKindRows>& LabKindRows() {
    using P = CSummaryPassFail;
    static const std::map<ReportID, SLabKindRows> rows = {
        {103, {{"BET surface area:", "C:", "Qm:"}, {res::IDS_SUM_BET_AREA}, {LabFigure(P::BetArea)}}},
        {104, {{"Langmuir surface area:", "Qm:"}, {res::IDS_SUM_LANGMUIR_AREA}, {LabFigure(P::LangmuirArea)}}},
        {105,
         {{"Micropore volume:", "External surface area:", "Slope:", "Y-intercept:", "Correlation coefficient:"},
          {res::IDS_SUM_TPLOT_EXTERNAL_AREA, res::IDS_SUM_TPLOT_MICRO_VOLUME},
          {LabFigure(P::TPlotMicroporeArea), LabFigure(P::TPlotExternalArea), LabFigure(P::TPlotMicroporeVolume)}}},
        {113, {{"Freundlich constant K:", "Freundlich exponent n:", "Correlation coefficient:"}, {7216, 7214}, {res::IDS_SUM_FREUNDLICH}}},
        {114, {{"RT/B:", "Temkin constant K:", "Correlation coefficient:"}, {7244, 7251}, {res::IDS_SUM_TEMKIN}}},
        {116, {{"Slope:", "Y-Intercept:", "Correlation Coefficient:", "Pore Volume:"}, {8154}, {res::IDS_SUM_ALPHA_S}}},
        {117, {{}, {}, {}}},
        {106, {{}, {res::IDS_SUM_BJH_ADS_AREA, res::IDS_SUM_BJH_ADS_VOLUME},
               {LabFigure(P::BjhAdsArea), LabFigure(P::BjhAdsVolume), LabFigure(P::BjhAdsPoreSize)}}},
        {107, {{}, {res::IDS_SUM_BJH_DES_AREA, res::IDS_SUM_BJH_DES_VOLUME},
               {LabFigure(P::BjhDesArea), LabFigure(P::BjhDesVolume), LabFigure(P::BjhDesPoreSize)}}},
        {120, {{}, {res::IDS_SUM_DH_ADS_AREA, res::IDS_SUM_DH_ADS_VOLUME},
               {LabFigure(P::DhAdsArea), LabFigure(P::DhAdsVolume), LabFigure(P::DhAdsPoreSize)}}},
        {121, {{}, {res::IDS_SUM_DH_DES_AREA, res::IDS_SUM_DH_DES_VOLUME},
               {LabFigure(P::DhDesArea), LabFigure(P::DhDesVolume), LabFigure(P::DhDesPoreSize)}}},
        {108, {{"Maximum pore volume:", "Median pore width:"}, {res::IDS_SUM_HK_WIDTH},
               {LabFigure(P::HkPoreVolume), LabFigure(P::HkPoreWidth)}}},
        {109, {{"Micropore volume:", "Characteristic energy:"}, {res::IDS_SUM_MICROPORE_VOLUME},
               {LabFigure(P::DaMicroporeArea), LabFigure(P::DaMicroporeVolume)}}},
        {110, {{"MP surface area:"}, {res::IDS_SUM_MP_LENGTH},
               {LabFigure(P::MpSurfaceArea), LabFigure(P::MpPoreVolume), LabFigure(P::MpPoreLength)}}},
        {118, {{}, {}, {res::IDS_SUM_DFT_PORE_SIZE}}},
        {119, {{}, {}, {res::IDS_SUM_DFT_SURFACE_ENERGY}}},
        {125, {{}, {}, {res::IDS_SUM_DFT_DUAL_MODEL}}},
        {128, {{}, {}, {}}},
    };
    return rows;
}

struct SLabCase {
    const char* name;
    std::string (*text)();
    // A DFT model of slit pores down to micropores is installed and chosen for the pore-size
    // kinds (the illustrative model's narrowest pores, 17 A, are no zeolite's).
    bool dftModel = false;
};

const SLabCase kLabCases[] = {
    {"ZeoliteFallingPlateau", LabZeolite},
    {"CarbonRisingPlateau", LabCarbon},
    {"FlatPlateau", LabFlatPlateau},
    {"MesoporousExample", LabMesoporous},
    {"Nonporous", LabNonporous},
    {"ZeoliteFromItsPlateau", LabZeoliteFromPlateau, true},
    {"NothingAdsorbed", LabNothingAdsorbed, true},
};

class LaboratoryIsothermTest : public ProgramStartFixture, public ::testing::WithParamInterface<int> {
protected:
    LaboratoryIsothermTest() : ProgramStartFixture("[private]\n", {"DFTModels"}) {}
    ~LaboratoryIsothermTest() override { CDFTModelList::Instance().clear(); }

    // The kind's pages as the report generator makes them: one page of part 0 when its run
    // fails, else every part.
    static SLabPage ReportKind(CReportType& kind, GADList& list, CReportModel& model) {
        const bool ok = kind.DoPlotReport(list, kind.GetSampleCount(list));
        CReportPageData* page = model.AddPage(kind.GetReportName());
        CReportDataItemBase* last = nullptr;
        for (int part = 0; part < (ok ? kind.GetPartCount() : 1); ++part) last = kind.MakeReportPart(part, model, *page, list, last);
        return SLabPage(*page);
    }
};

// The reason each kind gives where it cannot compute, by isotherm; a kind not named gives its
// figures.
std::map<ReportID, CStr> LabRefusals(ELabIsotherm isotherm, CReportListBase& kinds) {
    const auto bjh = [&](ReportID id, unsigned reason) {
        const auto* kind = dynamic_cast<const CBJHBaseReportType*>(kinds.FindById(id));
        return kind ? BJHFormat(reason, kind->GetMethodName(), kind->GetBranchName()) : CStr();
    };
    // Every isotherm is an adsorption branch alone, no reference sample is chosen for the f-plot
    // and no DFT model is installed.
    std::map<ReportID, CStr> refused = {
        {107, bjh(107, res::IDS_BJH_ERR_TOO_FEW)},
        {121, bjh(121, res::IDS_BJH_ERR_TOO_FEW)},
        {117, CStr(u"No reference file is set.")},
        {118, CStr(u"No DFT models are installed.")},
        {119, CStr(u"No DFT models are installed.")},
        {125, CStr(u"No DFT models are installed.")},
        {128, CStr(u"The data set holds no hysteresis scans: the difference-hysteresis report needs at least one "
                   u"scanning curve besides the desorption branch.")},
    };
    switch (isotherm) {
    case kZeolite:
        // Above the micropores' filling the amounts lie on the plateau: no mesopore volume.
        refused[106] = bjh(106, res::IDS_BJH_ERR_PLATEAU);
        refused[120] = bjh(120, res::IDS_BJH_ERR_PLATEAU);
        break;
    case kFlatPlateau:
        refused[106] = bjh(106, res::IDS_BJH_ERR_AMOUNTS_FLAT);
        refused[120] = bjh(120, res::IDS_BJH_ERR_AMOUNTS_FLAT);
        // The Temkin line of a plateau rises so little that exp(A/B) passes every number.
        refused[114] = CStr(res::IDS_TEMKIN_NOT_FINITE);
        break;
    case kMesoporous:
        refused.erase(107);
        refused.erase(121);
        break;
    case kNonporous:
        // Its t-plot rises from the origin as one straight line: no micropore to distribute.
        refused[110] = CStr(u"Too few usable points in the data set, or none whose t-plot rises from the origin: no MP "
                            u"results were computed.");
        break;
    case kZeoliteFromPlateau:
        // The plateau holds the micropores' volume (DFT, HK, the t-plot's intercept) but no
        // mesopore and no slope of the t-plot to divide among pore sizes; the Dubinin line of a
        // plateau has no energy; the alpha-s range (0.2 to 0.4, P/Po 0.01 to 0.03) holds the
        // point at 0.02 alone.
        refused[116] = CStr(res::IDS_ALPHAS_TOO_FEW_IN_RANGE);
        refused[106] = bjh(106, res::IDS_BJH_ERR_PLATEAU);
        refused[120] = bjh(120, res::IDS_BJH_ERR_PLATEAU);
        refused[109] = CStr(res::IDS_DUB_AMOUNTS_DO_NOT_RISE);
        refused[110] = CStr(res::IDS_MP_PLATEAU_ONLY);
        refused.erase(118);
        refused.erase(125);
        refused[119] = CStr(res::IDS_DFT_NO_MODEL_CHOSEN);
        break;
    case kNothingAdsorbed:
        refused[103] = CStr(res::IDS_BET_REASON_NO_AMOUNT);
        refused[104] = CStr(res::IDS_LANGMUIR_NO_AMOUNT);
        refused[105] = CStr(res::IDS_TPLOT_NO_AMOUNT);
        refused[113] = CStr(res::IDS_FREUNDLICH_NO_FIT);
        refused[114] = CStr(res::IDS_TEMKIN_NO_AMOUNT);
        refused[116] = CStr(res::IDS_ALPHAS_NO_AMOUNT);
        refused[106] = bjh(106, res::IDS_BJH_ERR_NO_AMOUNT);
        refused[120] = bjh(120, res::IDS_BJH_ERR_NO_AMOUNT);
        refused[108] = CStr(res::IDS_HK_NO_AMOUNT);
        refused[109] = CStr(res::IDS_DUB_NO_AMOUNT);
        refused[110] = CStr(res::IDS_MP_NO_AMOUNT);
        refused[118] = CStr(res::IDS_DFT_NO_AMOUNT);
        refused[125] = CStr(res::IDS_DFT_NO_AMOUNT);
        refused[119] = CStr(res::IDS_DFT_NO_MODEL_CHOSEN);
        break;
    case kCarbon: break;
    }
    return refused;
}

TEST_P(LaboratoryIsothermTest, EveryKindGivesItsFiguresOrATrueReason) {
    const SLabCase& c = kLabCases[GetParam()];
    const auto isotherm = static_cast<ELabIsotherm>(GetParam());
    CopyAdsorptiveLibrary();
    CDFTModelSpecBase micropores;
    if (c.dftModel) ASSERT_TRUE(WriteMicroporeSlitModel(IniFolder() + "/DFTModels", micropores));
    CTestApp app;
    ASSERT_TRUE(app.InitInstance());
    auto* sample = dynamic_cast<CGasAdsSample*>(GetFileSubsystem()->GetTypeSubset(CGasAdsSample::kSectionId));
    ASSERT_NE(sample, nullptr);
    const CGasAdsAdsorptiveData nitrogen(CFileSpec(CStr::FromUtf8(IniFolder() + "/param/N2.ADP")), 2, 320, u"N2");
    ASSERT_TRUE(nitrogen.IsOpen());
    sample->GetAdsorptiveData()->CopyValuesFrom(nitrogen);
    const std::string text = c.text();
    std::istringstream in(text);
    ASSERT_GT(sample->GetGasAdsCollectedData()->ImportIsothermText(in, nullptr), 0);
    GADList list;
    auto dataSet = std::make_unique<GAD>(sample);
    ASSERT_EQ(sample->FillDataSet(*dataSet), 0);
    const double density = dataSet->densityFactor;
    list.Append(std::move(dataSet));

    CReportListBase& kinds = sample->GetReportOptions()->GetReportList();
    if (c.dftModel) {
        ASSERT_EQ(CDFTModelList::Instance().size(), 1u);
        for (ReportID id : {118, 125}) {
            auto* dft = dynamic_cast<CDFTReportType*>(kinds.FindById(id));
            ASSERT_NE(dft, nullptr);
            static_cast<CDFTModelSpecBase&>(dft->m_model).Assign(*CDFTModelList::Instance()[0]);
        }
    }
    // The alpha-s reference a laboratory keeps: its nonporous standard, alpha-s = n / n(0.4),
    // and the standard's area.
    auto* alphaS = dynamic_cast<CAlphaSReportType*>(kinds.FindById(CAlphaSReportType::kReportId));
    ASSERT_NE(alphaS, nullptr);
    const auto standard = [](double x) { return 80.0 * x / ((1.0 - x) * (1.0 - x + 80.0 * x)); };
    alphaS->m_ReferenceCurve.SetSize(40);
    for (std::uint16_t i = 0; i < 40; ++i) {
        const double x = i < 10 ? 1e-6 * std::pow(10.0, 0.4 * i) : 0.025 * (i - 9);
        alphaS->m_ReferenceCurve[i] = CVHPoint(x, standard(x) / standard(0.4));
    }
    alphaS->m_ReferenceArea = DSurfaceArea0(kNonporousArea);

    const std::map<ReportID, CStr> refused = LabRefusals(isotherm, kinds);
    auto model = MakeReportModel(CStr(u"laboratory"));
    for (const auto& [id, rows] : LabKindRows()) {
        SCOPED_TRACE(id);
        auto* kind = dynamic_cast<CReportType*>(kinds.FindById(id));
        ASSERT_NE(kind, nullptr);
        const SLabPage page = ReportKind(*kind, list, *model);
        const auto reason = refused.find(id);
        if (reason == refused.end()) {
            for (const std::string& label : rows.page) EXPECT_TRUE(LabIsFiniteFigure(page.Value(label))) << label << "\n" << page.Text();
            continue;
        }
        EXPECT_TRUE(page.Has(reason->second.ToUtf8())) << reason->second.ToUtf8() << "\n" << page.Text();
        for (const std::string& label : rows.page) EXPECT_EQ(page.Value(label), nullptr) << label << "\n" << page.Text();
        // A points table shows the amounts as measured, all 0 where nothing was adsorbed.
        for (const std::string& cell : isotherm == kNothingAdsorbed ? page.figures : page.cells)
            EXPECT_FALSE(LabIsZeroFigure(cell)) << cell << "\n" << page.Text();
    }

    auto* summaryKind = dynamic_cast<CReportType*>(kinds.FindById(100));
    ASSERT_NE(summaryKind, nullptr);
    const SLabPage summary = ReportKind(*summaryKind, list, *model);
    for (const auto& [id, rows] : LabKindRows()) {
        SCOPED_TRACE(id);
        const auto reason = refused.find(id);
        if (reason == refused.end()) {
            for (unsigned label : rows.summary) {
                const std::string* value = summary.Value(CStr(label).ToUtf8());
                // The pore distributions' rows are headings before their window's figure.
                if (value && *value == " ") continue;
                EXPECT_TRUE(LabIsFiniteFigure(value)) << CStr(label).ToUtf8() << "\n" << summary.Text();
            }
            for (unsigned label : rows.notComputed)
                EXPECT_EQ(summary.NotComputed(LabelWithColon(CStr(label)).ToUtf8()), nullptr) << summary.Text();
            continue;
        }
        for (unsigned label : rows.summary) EXPECT_EQ(summary.Value(CStr(label).ToUtf8()), nullptr) << summary.Text();
        for (unsigned label : rows.notComputed) {
            const std::string* value = summary.NotComputed(LabelWithColon(CStr(label)).ToUtf8());
            EXPECT_TRUE(value && *value == reason->second.ToUtf8()) << CStr(label).ToUtf8() << "\n" << summary.Text();
        }
    }

    if (isotherm == kZeoliteFromPlateau) {
        // The plateau holds the pores' volume: the DFT fit finds what it finds from the whole
        // branch, as the kind's page and the summary show it.
        auto* dft = dynamic_cast<CDFTReportType*>(kinds.FindById(118));
        const SLabPage page = ReportKind(*dft, list, *model);
        const double fromPlateau = dft->GetCalc(0)->GetTotalVolume();
        const std::string shown = DDFTPoreVolume(fromPlateau).FormatWithUnit().ToUtf8();
        EXPECT_TRUE(LabShows(page, shown)) << shown << "\n" << page.Text();
        EXPECT_TRUE(LabShows(summary, shown)) << shown << "\n" << summary.Text();
        std::istringstream whole(LabExport(LabZeoliteRows(true)));
        ASSERT_GT(sample->GetGasAdsCollectedData()->ImportIsothermText(whole, nullptr), 0);
        GADList wholeList;
        auto wholeSet = std::make_unique<GAD>(sample);
        ASSERT_EQ(sample->FillDataSet(*wholeSet), 0);
        wholeList.Append(std::move(wholeSet));
        ASSERT_TRUE(dft->DoPlotReport(wholeList, 1));
        ASSERT_TRUE(dft->GetCalc(0)->IsOk());
        const double fromWholeBranch = dft->GetCalc(0)->GetTotalVolume();
        ASSERT_GT(fromWholeBranch, 0.0);
        EXPECT_NEAR(fromPlateau, fromWholeBranch, 0.01 * fromWholeBranch);
        app.ExitInstance();
        return;
    }

    // Figures with an independent reference.
    const SLabPage bet = ReportKind(*dynamic_cast<CReportType*>(kinds.FindById(103)), list, *model);
    const SLabPage tplot = ReportKind(*dynamic_cast<CReportType*>(kinds.FindById(CTPlotReportType::kReportId)), list, *model);
    if (isotherm == kMesoporous) {
        // examples/README.md.
        EXPECT_EQ(bet.At("BET surface area:"), "408.5242 \u00b1 1.0610 m\u00b2/g");
        EXPECT_EQ(tplot.At("External surface area:"), "377.7595 m\u00b2/g");
        EXPECT_EQ(tplot.At("Micropore volume:"), "0.012542 cm\u00b3/g");
    }
    if (isotherm == kNonporous) EXPECT_NEAR(LabFirst(bet.At("BET surface area:")), kNonporousArea, 1e-3 * kNonporousArea);
    if (isotherm == kFlatPlateau) {
        // Points on one amount: a line of slope 0 through them, whose correlation is 0 as the
        // product of the variances is; the micropore volume is that amount as liquid.
        EXPECT_EQ(LabNumbers(tplot.At("Slope:")), (std::vector<double>{0.0, 0.0})) << tplot.Text();
        EXPECT_EQ(LabNumbers(tplot.At("Correlation coefficient:")), std::vector<double>{0.0}) << tplot.Text();
        EXPECT_NEAR(LabFirst(tplot.At("Micropore volume:")), density * 148.0, 1e-6) << tplot.Text();
    }
    if (isotherm == kZeolite) {
        // The micropore volume from the intercept of the least-squares line over the points of
        // 3.5 to 5 Å (Harkins and Jura), as the laboratory would compute it from its export.
        double n = 0.0, sx = 0.0, sy = 0.0;
        std::vector<std::pair<double, double>> fitted;
        for (const auto& [p, q] : LabReadBack(text)) {
            const double t = std::sqrt(13.99 / (0.034 - std::log10(p)));
            if (t >= 3.5 && t <= 5.0) fitted.emplace_back(t, q);
        }
        ASSERT_EQ(fitted.size(), 8u);
        for (const auto& [t, q] : fitted) {
            n += 1.0;
            sx += t;
            sy += q;
        }
        double sxy = 0.0, sxx = 0.0;
        for (const auto& [t, q] : fitted) {
            sxy += (t - sx / n) * (q - sy / n);
            sxx += (t - sx / n) * (t - sx / n);
        }
        const double intercept = sy / n - sxy / sxx * sx / n;
        const double volume = density * intercept;
        ASSERT_GT(volume, 0.2);
        const std::string* onPage = tplot.Value("Micropore volume:");
        ASSERT_TRUE(LabIsFiniteFigure(onPage)) << tplot.Text();
        EXPECT_NEAR(LabFirst(*onPage), volume, 1e-6) << tplot.Text();
        const std::string* inSummary = summary.Value(CStr(res::IDS_SUM_TPLOT_MICRO_VOLUME).ToUtf8());
        ASSERT_TRUE(LabIsFiniteFigure(inSummary)) << summary.Text();
        EXPECT_NEAR(LabFirst(*inSummary), volume, 1e-6) << summary.Text();
    }
    app.ExitInstance();
}

INSTANTIATE_TEST_SUITE_P(Isotherms, LaboratoryIsothermTest, ::testing::Range(0, static_cast<int>(std::size(kLabCases))),
                         [](const ::testing::TestParamInfo<int>& info) { return std::string(kLabCases[info.param].name); });

} // namespace
