// The shipped examples on a started program: the example isotherm (examples/, made by
// tools/example_isotherm.py) read through the isotherm text import into the sample template,
// and the illustrative DFT model and the adsorptive library the build writes beside the program,
// installed in "DFTModels" and "param".
// BET, t-plot, BJH and the DFT pore-size kind compute on it with their default settings, and
// the BET area is the one the generator states for its model.

#include "program/tests/ProgramStartFixture.h"
#include "adsorptive/CGasAdsAdsorptiveData.h"
#include "conditions/CGasCollPressTable.h"
#include "datafiles/CFileSubsystem.h"
#include "foundation/CFileSpec.h"
#include "platform/sys/ProgramFolder.h"
#include "report/model/CReportListBase.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "report/model/CTableColumnInfo.h"
#include "report/model/tests/ReportTableText.h"
#include "reporttypes/dft/calc/CDFTCalc.h"
#include "reporttypes/dft/models/CDFTModelList.h"
#include "reporttypes/dft/models/IllustrativeDFTModel.h"
#include "reporttypes/dft/report/CDFTReportType.h"
#include "reporttypes/mesopore/bjh/CBJHBaseReportType.h"
#include "reporttypes/mesopore/bjh/CBJHCalc.h"
#include "reporttypebase/GAD.h"
#include "reporttypebase/GADList.h"
#include "reporttypes/surface/bet/CBETReportType.h"
#include "reporttypes/surface/tplot/CTPlotReportType.h"
#include "sample/CReportOptionsSubset.h"
#include "sampledocument/CGasAdsCollectedData.h"
#include "sampledocument/CGasAdsSample.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

namespace {

// The generator's figures (tools/example_isotherm.py): the BET line of its points over 0.05 to
// 0.30, within 1%, and the log-normal's median diameter (Å), which the BJH desorption peak finds
// within 15%.
constexpr double kStatedBETArea = 408.5;
constexpr double kMedianDiameter = 60.0;
// The model's pore volume (cm3/g liquid) and its walls' and outer surface's area (m2/g), which
// the illustrative model's fit finds within 5%.
constexpr double kPoreVolume = 0.60;
constexpr double kGeometricArea = 444.5;
constexpr int kExamplePoints = 64;

class ExampleIsothermTest : public ProgramStartFixture {
protected:
    ExampleIsothermTest() : ProgramStartFixture("[private]\n", {"DFTModels"}) {}
    ~ExampleIsothermTest() override { CDFTModelList::Instance().clear(); }

    template <class Kind>
    Kind* OwnKind(CGasAdsSample& sample, ReportID id) {
        return dynamic_cast<Kind*>(sample.GetReportOptions()->GetReportList().FindById(id));
    }
    // The model file and the adsorptive library as the build wrote them, installed as a user
    // would: the model in "DFTModels", the gases in "param", where "Library gas" lists them.
    void InstallExampleFiles() {
        const std::filesystem::path built = sys::ProgramFolder() + "examples/Illustrative-N2-77K-cylinders.dft";
        ASSERT_TRUE(std::filesystem::exists(built)) << built;
        std::filesystem::copy_file(built, IniFolder() + "/DFTModels/" + built.filename().string());
        for (const char* gas : {"N2.ADP", "Ar.ADP"}) {
            const std::filesystem::path library = sys::ProgramFolder() + "adsorptives/" + gas;
            ASSERT_TRUE(std::filesystem::exists(library)) << library;
            std::filesystem::copy_file(library, IniFolder() + "/param/" + gas);
        }
    }
    // Nitrogen chosen from the library ("Library gas" takes the document's record over), then
    // the example imported: the README's first report up to its Save.
    static void ImportExample(CGasAdsSample& sample, const std::string& iniFolder) {
        CGasAdsAdsorptiveData* gas = sample.GetAdsorptiveData();
        ASSERT_NE(gas, nullptr);
        const CGasAdsAdsorptiveData nitrogen(CFileSpec(CStr::FromUtf8(iniFolder + "/param/N2.ADP")), 2, 320, u"N2");
        ASSERT_TRUE(nitrogen.IsOpen());
        gas->CopyValuesFrom(nitrogen);
        const std::string example = std::string(DRAVELIN_SOURCE_DIR) + "/examples/N2-77K-mesoporous.TXT";
        std::ifstream in(example, std::ios::binary);
        ASSERT_TRUE(in) << example;
        const CFileSpec source(CStr::FromUtf8(example));
        ASSERT_EQ(sample.GetGasAdsCollectedData()->ImportIsothermText(in, &source), kExamplePoints);
    }
};

// DescribeTable, and the columns of a table without a header row (the DFT pore summary) as
// " [|cell|...]", which it leaves out.
std::string ExampleDescribe(const CReportTableData& table) {
    std::string text = DescribeTable(table);
    const auto& columns = table.GetColumns();
    if (table.IsShowColumnHeaders() || columns.size() == 2) return text;
    for (const auto& column : columns) {
        text += " [";
        for (std::size_t row = 0; row < column->data->GetRowCount(); ++row) text += "|" + column->GetCellText(row).ToUtf8();
        text += "]";
    }
    return text;
}

std::string ExampleRun(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
        pclose(pipe);
    }
    return out;
}

// The committed example is what its generator writes.
TEST(ExampleIsothermFileTest, TheCommittedFileIsTheGeneratorsOutput) {
    const std::string source = DRAVELIN_SOURCE_DIR;
    const std::string made = ExampleRun(std::string(DRAVELIN_PYTHON) + " '" + source + "/tools/example_isotherm.py'");
    std::ifstream in(source + "/examples/N2-77K-mesoporous.TXT", std::ios::binary);
    const std::string committed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(made.empty());
    EXPECT_EQ(made, committed);
}

TEST_F(ExampleIsothermTest, BETTPlotBJHAndTheIllustrativeModelComputeOnTheExample) {
    InstallExampleFiles();
    if (HasFatalFailure()) return;

    CTestApp app;
    ASSERT_TRUE(app.InitInstance());
    const CDFTModelList& models = CDFTModelList::Instance();
    ASSERT_EQ(models.size(), 1u);
    ASSERT_TRUE(models[0]->m_headerRead);
    EXPECT_EQ(models[0]->m_identifier, MakeIllustrativeDFTModel().header.m_identifier);
    EXPECT_EQ(models[0]->m_type, eDFTTypeOther);

    auto* sample = dynamic_cast<CGasAdsSample*>(GetFileSubsystem()->GetTypeSubset(CGasAdsSample::kSectionId));
    ASSERT_NE(sample, nullptr);
    ImportExample(*sample, IniFolder());
    if (HasFatalFailure()) return;
    // Every value the reports need comes with the library's nitrogen.
    const CGasAdsAdsorptiveData* gas = sample->GetAdsorptiveData();
    EXPECT_EQ(gas->GetSecondName(), u"N2");
    EXPECT_TRUE(gas->UsesNonIdealityCorrection());
    EXPECT_DOUBLE_EQ(gas->GetData().DensityConversionFactor.Get(), 0.0015468);
    EXPECT_DOUBLE_EQ(gas->GetCrossSectionalArea(), 0.162);
    EXPECT_DOUBLE_EQ(gas->GetData().MolecularWeight.Get(), 28.0134);
    CGasAdsCollectedData& collected = *sample->GetGasAdsCollectedData();
    ASSERT_EQ(collected.GetPortData().GetRowCount(), kExamplePoints);
    EXPECT_EQ(collected.GetPortData().m_adsorptionCount, 42);

    GADList list;
    auto dataSet = std::make_unique<GAD>(sample);
    ASSERT_EQ(sample->FillDataSet(*dataSet), 0);
    EXPECT_DOUBLE_EQ(dataSet->densityFactor, 0.0015468);
    EXPECT_DOUBLE_EQ(dataSet->crossSectionalArea, 0.162);
    list.Append(std::move(dataSet));

    auto* bet = OwnKind<CBETReportType>(*sample, CBETReportType::kReportId);
    ASSERT_NE(bet, nullptr);
    ASSERT_TRUE(bet->DoPlotReport(list, 1));
    const CBETResults& betResult = bet->GetResults(0);
    EXPECT_NEAR(betResult.surfaceArea, kStatedBETArea, 0.01 * kStatedBETArea);
    EXPECT_GT(betResult.C, 0.0);

    auto* tplot = OwnKind<CTPlotReportType>(*sample, CTPlotReportType::kReportId);
    ASSERT_NE(tplot, nullptr);
    ASSERT_TRUE(tplot->DoPlotReport(list, 1));
    const CTPlotCalc& t = tplot->GetCalc(0);
    EXPECT_EQ(t.m_Status, CTPlotCalc::Fitted);
    EXPECT_TRUE(std::isfinite(t.m_ExternalArea) && t.m_ExternalArea > 0.0);
    // No micropores in the model: the intercept is a small share of the monolayer.
    EXPECT_LT(std::fabs(t.m_MicroporeVolume), 0.02);

    auto* bjh = OwnKind<CBJHBaseReportType>(*sample, 107);
    ASSERT_NE(bjh, nullptr);
    ASSERT_TRUE(bjh->DoPlotReport(list, 1));
    const CBJHCalc& walk = bjh->GetResult(0);
    ASSERT_EQ(walk.m_status, CBJHCalc::eComputed);
    CNumVector<double> diameters, perLogDiameter;
    walk.GetAverageDiameters(diameters);
    ASSERT_TRUE(walk.GetVolumeLogDerivative(perLogDiameter, false));
    ASSERT_EQ(diameters.GetCount(), perLogDiameter.GetCount());
    ASSERT_GT(diameters.GetCount(), 0u);
    const auto peak = std::max_element(perLogDiameter.begin(), perLogDiameter.end()) - perLogDiameter.begin();
    const double peakDiameter = diameters[static_cast<std::uint32_t>(peak)];
    EXPECT_NEAR(peakDiameter, kMedianDiameter, 0.15 * kMedianDiameter);

    auto* dft = OwnKind<CDFTReportType>(*sample, 118);
    ASSERT_NE(dft, nullptr);
    static_cast<CDFTModelSpecBase&>(dft->m_model).Assign(*models[0]);
    ASSERT_TRUE(dft->DoPlotReport(list, 1));
    const auto fit = dft->GetCalc(0);
    ASSERT_TRUE(fit);
    EXPECT_EQ(fit->GetStatus(), 0);
    EXPECT_TRUE(std::isfinite(fit->GetTotalVolume()) && fit->GetTotalVolume() > 0.0);
    EXPECT_TRUE(std::isfinite(fit->GetTotalArea()) && fit->GetTotalArea() > 0.0);
    EXPECT_TRUE(std::isfinite(fit->GetFitDeviation()));

    // The kernel is the generator's model: the fit finds its pore volume and wall plus outer area.
    EXPECT_NEAR(fit->GetTotalVolume(), kPoreVolume, 0.05 * kPoreVolume);
    EXPECT_NEAR(fit->GetTotalArea(), kGeometricArea, 0.05 * kGeometricArea);

    // The figures examples/README.md states, as the report pages print them: the BJH kind with
    // its tabular part ticked, the DFT kind with the illustrative model chosen.
    bjh->reportParts[0] = 1;
    auto model = MakeReportModel(CStr(u"example"));
    std::string pages;
    for (CReportType* kind : std::initializer_list<CReportType*>{bet, tplot, bjh, dft}) {
        const bool ok = kind->DoPlotReport(list, kind->GetSampleCount(list));
        CReportPageData* page = model->AddPage(kind->GetReportName());
        CReportDataItemBase* last = nullptr;
        for (int part = 0; part < (ok ? kind->GetPartCount() : 1); ++part) last = kind->MakeReportPart(part, *model, *page, list, last);
        for (auto item = page->ItemsBegin(); item != page->ItemsEnd(); ++item)
            if (const auto* table = dynamic_cast<const CReportTableData*>(item->get())) pages += ExampleDescribe(*table) + "\n";
    }
    for (const char* figure : {"[BET surface area:=408.5242 \u00b1 1.0610 m\u00b2/g]", "[C:=144.607362 ]",
                               "[External surface area:=377.7595 m\u00b2/g]", "[Micropore volume:=0.012542 cm\u00b3/g]",
                               // BJH desorption: the largest increment and the cumulative volume of the last row.
                               "|62.0 - 58.4|", "|60.1|", "|0.101164|", "|0.675760]",
                               "[=Fit standard deviation: 0.089880 mmol/g]", "| 0.59673 cm\u00b3/g|", "| 444.383 m\u00b2/g]"})
        EXPECT_NE(pages.find(figure), std::string::npos) << figure << "\n" << pages;
    app.ExitInstance();
}

// Every row of a label/value table whose label reads "label: value" in the other kinds' results
// (a label before a value); empty labels and sub-headings without a value do not count.
std::vector<std::string> LabelsWithoutColon(const CReportPageData& page) {
    std::vector<std::string> missing;
    for (auto item = page.ItemsBegin(); item != page.ItemsEnd(); ++item) {
        const auto* table = dynamic_cast<const CReportTableData*>(item->get());
        if (!table || table->IsShowColumnHeaders() || table->GetColumns().size() != 2) continue;
        const auto& columns = table->GetColumns();
        for (std::size_t row = 0; row < columns[0]->data->GetRowCount(); ++row) {
            const CStr label = columns[0]->GetCellText(row), value = columns[1]->GetCellText(row);
            if (!CStr(label).Trim().IsEmpty() && !CStr(value).Trim().IsEmpty() && label.Str().back() != u':')
                missing.push_back(table->GetTitleText().ToUtf8() + ": " + label.ToUtf8());
        }
    }
    return missing;
}

// The kinds' pages of the README's first report, ticked all: each result row reads "label:
// value" as its neighbours do, whichever kind made it (the summary shows several kinds' rows
// side by side); a check named after a result row stands without the colon; the dispersion
// constants carry their unit; the MP table is titled as its part; the DFT summary's columns,
// which have no headings, show no header row; the tube's row names what it shows.
TEST_F(ExampleIsothermTest, TheKindsPagesReadTheirRowsAlike) {
    InstallExampleFiles();
    if (HasFatalFailure()) return;
    CTestApp app;
    ASSERT_TRUE(app.InitInstance());
    auto* sample = dynamic_cast<CGasAdsSample*>(GetFileSubsystem()->GetTypeSubset(CGasAdsSample::kSectionId));
    ASSERT_NE(sample, nullptr);
    ImportExample(*sample, IniFolder());
    if (HasFatalFailure()) return;
    GADList list;
    auto dataSet = std::make_unique<GAD>(sample);
    ASSERT_EQ(sample->FillDataSet(*dataSet), 0);
    list.Append(std::move(dataSet));
    CReportListBase& kinds = sample->GetReportOptions()->GetReportList();
    ASSERT_EQ(CDFTModelList::Instance().size(), 1u);
    auto* dft = dynamic_cast<CDFTReportType*>(kinds.FindById(118));
    ASSERT_NE(dft, nullptr);
    static_cast<CDFTModelSpecBase&>(dft->m_model).Assign(*CDFTModelList::Instance()[0]);
    auto* bjh = dynamic_cast<CBJHBaseReportType*>(kinds.FindById(107));
    ASSERT_NE(bjh, nullptr);
    bjh->reportParts[0] = 1;

    auto model = MakeReportModel(CStr(u"example"));
    std::string pages;
    const auto describe = [&pages](const CReportPageData& page) {
        for (auto item = page.ItemsBegin(); item != page.ItemsEnd(); ++item)
            if (const auto* table = dynamic_cast<const CReportTableData*>(item->get())) pages += ExampleDescribe(*table) + "\n";
    };
    // The summary last: it reads the others' results.
    const ReportID results[] = {103, 104, 105, 113, 114, 107, 108, 109, 110, 118, 100};
    for (ReportID id : results) {
        auto* kind = dynamic_cast<CReportType*>(kinds.FindById(id));
        ASSERT_NE(kind, nullptr) << id;
        const bool ok = kind->DoPlotReport(list, kind->GetSampleCount(list));
        CReportPageData* page = model->AddPage(kind->GetReportName());
        CReportDataItemBase* last = nullptr;
        for (int part = 0; part < (ok ? kind->GetPartCount() : 1); ++part) last = kind->MakeReportPart(part, *model, *page, list, last);
        EXPECT_EQ(LabelsWithoutColon(*page), std::vector<std::string>()) << kind->GetReportName().ToUtf8();
        describe(*page);
        // The checks of the kinds that name them after their results.
        if (id == 103 || id == 113 || id == 114) {
            CReportPageData* checks = model->AddPage(kind->GetReportName());
            kind->AppendValidationDetails(*checks, *model, list, nullptr);
            describe(*checks);
        }
    }
    auto* options = dynamic_cast<CReportType*>(kinds.FindById(101));
    ASSERT_NE(options, nullptr);
    CReportPageData* settings = model->AddPage(options->GetReportName());
    options->MakeReportPart(0, *model, *settings, list, nullptr);
    describe(*settings);

    const char* const rows[] = {
        "[Correlation coefficient:=0.9999703",  // BET
        "[Freundlich constant K:=1.5990 \u00b1 0.1367 mmol/g]", "[Freundlich exponent n:=2.1353 \u00b1 0.1580",
        "[Correlation coefficient:=0.905719", "[RT/B:=0.172490 \u00b1 0.021885 kJ/mol per mmol/g]",
        "[Temkin constant K:=0.4211 \u00b1 0.3069 kPa]", "[Correlation coefficient:=0.779935",
        // The checks, named after those rows.
        "[Correlation coefficient=Passed]", "[Freundlich exponent n=Passed]", "[Temkin constant K=",
        "[Heat of adsorption=Passed]",
        "[Adsorbate dispersion constant:=7.777e-59 erg\u00b7cm\u2076]", "[Adsorbent dispersion constant:=6.036e-59 erg\u00b7cm\u2076]",
        "[MP surface area:=558.6516 m\u00b2/g]",
        "[Pore Width window:=17.000 to 3000.000 \u00c5]", "[Kelvin constant:=9.53000 \u00c5]",
        "[Fraction of pores open at both ends:=0.00",
        // The options report's tube: its name under a label that says so.
        "[Tube name=Sample tube]", "[Sample:="};
    for (const char* row : rows) EXPECT_NE(pages.find(row), std::string::npos) << row << "\n" << pages;
    // The MP tabular part's first table reads "Tabular Report" under its tab's longer title.
    const std::string mpTitle = "\nTabular Report [";
    EXPECT_NE(pages.find(mpTitle), std::string::npos) << mpTitle;
    // The DFT pore summary, in its report and in the summary: columns without headings, so no
    // header row (whose rules would underline nothing).
    int summaries = 0;
    for (auto page = model->PagesBegin(); page != model->PagesEnd(); ++page)
        for (auto item = (*page)->ItemsBegin(); item != (*page)->ItemsEnd(); ++item)
            if (const auto* table = dynamic_cast<const CReportTableData*>(item->get());
                table && !table->GetColumns().empty() && table->GetColumns()[0]->data->GetRowCount() > 0 &&
                table->GetColumns()[0]->GetCellText(0).ToUtf8() == "Total pore volume in pores") {
                ++summaries;
                EXPECT_FALSE(table->IsShowColumnHeaders());
            }
    EXPECT_EQ(summaries, 2);
    app.ExitInstance();
}

} // namespace
