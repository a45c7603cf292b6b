// The program's start-up lists the DFT model files of the folder "DFTModels" beside the
// settings file, headers only.

#include "program/tests/ProgramStartFixture.h"
#include "program/tests/SlitModelFixture.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/Application.h"
#include "datafiles/CFileSubsystem.h"
#include "report/model/CReportListBase.h"
#include "report/model/CReportTypeBase.h"
#include "reporttypes/dft/models/CDFTModelList.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TestKit.h"
#include "report/model/CBaseReportList.h"
#include "report/model/CReportGraphCurve.h"
#include "report/model/CReportGraphData.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "reporttypes/dft/report/CDFTReportType.h"
#include "reporttypes/dft/report/CDFTResultGraph.h"
#include "reporttypes/surface/tests/SurfaceTestSupport.h"
#include "reporttypes/dft/models/DFTModelFileWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

namespace {

// Runs the program's start-up against a temporary settings folder and checks what it leaves in
// shared objects: the DFT model list and the file subsystem's report list. Two of the tests write
// a model file first, because start-up is what fills the list, so a file written after
// InitInstance would not be found there. The last test goes on from the listed model to a cloned
// report kind, its calculation, its report parts and a graph's settings dialog. ExitInstance comes
// last, once the checks are done.
class DFTModelStartUpTest : public ProgramStartFixture {
protected:
    DFTModelStartUpTest() : ProgramStartFixture("[private]\n", {"DFTModels"}) {}
    // The model list is one object shared by the whole process, so entries left by one test could
    // upset the next one's check for exactly one model.
    ~DFTModelStartUpTest() override { CDFTModelList::Instance().clear(); }
};

TEST_F(DFTModelStartUpTest, ModelFilesBesideTheSettingsAreListed) {
    CDFTModelSpecBase header;
    header.Set(eDFTPoreSize, eDFTTypeDFT, eDFTCylinder, 77.35, u"N2", u"Start-up model");
    const std::string file = IniFolder() + "/DFTModels/cylinder.DFT";
    // The smallest consistent model: a 1 by 1 kernel to go with the two one-element vectors passed
    // to the writer.
    CNumMatrix kernel(1, 1);
    kernel(0, 0) = 1.0;
    ASSERT_TRUE(WriteDFTModelFile(CStr::FromUtf8(file), 2, header, 0.5, CNumVector<double>(1), CNumVector<double>(1), kernel));

    CTestApp app;
    ASSERT_TRUE(app.InitInstance());
    const CDFTModelList& list = CDFTModelList::Instance();
    // Fatal on failure, because the checks below index element 0.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->m_identifier, u"Start-up model");
    EXPECT_TRUE(list[0]->m_headerRead);
    // The 2 is the second argument given to WriteDFTModelFile above, read back from the file.
    EXPECT_EQ(list[0]->m_listTag, 2);
    EXPECT_EQ(list[0]->m_modelFile, CStr::FromUtf8(file));
    app.ExitInstance();
}

// The sample's report list offers the three DFT kinds.
TEST_F(DFTModelStartUpTest, SampleReportListOffersTheDFTKinds) {
    CTestApp app;
    ASSERT_TRUE(app.InitInstance());
    CFileSubsystem* files = GetFileSubsystem();
    ASSERT_NE(files, nullptr);
    const CReportListBase* kinds = files->GetReportList(300);
    ASSERT_NE(kinds, nullptr);
    const struct {
        std::uint16_t id;
        const char16_t* className;
    } cases[] = {{118, u"CDFTPoreSizeReportType"}, {119, u"CDFTSurfaceEnergyReportType"}, {125, u"CDFTDualModelReportType"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_NE(kinds->FindById(c.id), nullptr);
        EXPECT_EQ(kinds->FindById(c.id)->GetClassName(), CStr(c.className));
    }
    app.ExitInstance();
}

// A slit-pore model installed beside the settings and an isotherm made from a known log-normal
// distribution: the pore-size kind of start-up's list, made for a sample's report options,
// computes the distribution back (total pore volume within 1%), makes every part of its report
// and opens a result graph's settings.
TEST_F(DFTModelStartUpTest, AStartedProgramComputesThePoreSizeReport) {
    SSlitModelData model;
    ASSERT_TRUE(WriteKnownSlitModel(IniFolder() + "/DFTModels", model));
    const auto& rows = model.rows;
    const CDFTModelSpecBase& header = model.header;
    const double trueVolume = model.trueVolume;

    CTestApp app;
    ASSERT_TRUE(app.InitInstance());
    ASSERT_EQ(CDFTModelList::Instance().size(), 1u);
    const CReportListBase* kinds = GetFileSubsystem()->GetReportList(300);
    ASSERT_NE(kinds, nullptr);
    // A dynamic_cast of null gives null, so the one check below catches both a missing kind 118
    // and a kind of another class.
    const auto* prototype = dynamic_cast<const CDFTReportType*>(kinds->FindById(118));
    ASSERT_NE(prototype, nullptr);
    {
        // Declared first in the block and so destroyed last: the clone is built on its options and
        // the data set on the sample itself. The block ends before ExitInstance, so all of them
        // are gone by then.
        TestSample sample{std::initializer_list<std::pair<ReportID, bool>>{}};
        std::unique_ptr<CReportTypeBase> made(prototype->Clone(&sample.options));
        auto* kind = dynamic_cast<CDFTReportType*>(made.get());
        ASSERT_NE(kind, nullptr);
        // The unique_ptr still owns the kind; the sample's list is emptied by hand at the end of
        // the block.
        sample.kinds.Append(kind);
        static_cast<CDFTModelSpecBase&>(kind->m_model).Assign(header);
        // Two steps are needed: the value goes into the user slot, and m_index then selects that
        // slot.
        kind->m_regularization.m_values[CDFTRegularization::eRegUserValue] = CDFTRegularization::DRegParam(1e-4);
        kind->m_regularization.m_index = CDFTRegularization::eRegUserValue;
        sample.SetRows(rows);
        sample.adsorptionCount = static_cast<std::uint16_t>(rows.size());
        GADList list;
        auto dataSet = std::make_unique<GAD>(&sample);
        sample.FillDataSet(*dataSet);
        // Set after FillDataSet, so that filling cannot overwrite these two values.
        dataSet->gasName = u"N2";
        dataSet->analysisTemperature = 77.0;
        list.Append(std::move(dataSet));
        ASSERT_TRUE(kind->DoPlotReport(list, 1));
        const auto calc = kind->GetCalc(0);
        ASSERT_TRUE(calc->IsOk()) << calc->GetStatus();
        // The tolerance is relative: a true volume of 0.4 would accept 0.396 to 0.404.
        EXPECT_NEAR(calc->GetTotalVolume(), trueVolume, 0.01 * trueVolume);
        EXPECT_EQ(kind->GetPartCount(), 12);
        // Every part has its item: tables with rows, graphs with the distribution drawn.
        auto model = MakeReportModel(CStr(u"DFT"));
        // From here `model` is the report model and hides the slit-pore data of the same name.
        CReportPageData* page = model->AddPage(CStr(u"p"));
        CReportDataItemBase* last = nullptr;
        for (int part = 0; part < kind->GetPartCount(); ++part) {
            CReportDataItemBase* item = kind->MakeReportPart(part, *model, *page, list, last);
            // A part that adds nothing would hand back `last`. For part 0 `last` is null, so a
            // null result fails there too.
            ASSERT_NE(item, last) << part;
            if (auto* graph = dynamic_cast<CReportGraphData*>(item)) {
                ASSERT_FALSE(graph->GetCurves().empty()) << part;
                EXPECT_FALSE(graph->GetCurve(0)->IsEmpty(false)) << part;
            }
            last = item;
        }
        // A result graph's settings dialog, with the axis groups start-up's editors provide.
        auto* graph = dynamic_cast<CDFTResultGraph*>(kind->GetSubReports().GetAt(6));
        ASSERT_NE(graph, nullptr);
        ui::test::ModalScript script([](const std::string& m) { ADD_FAILURE() << m; });
        // The answer is queued before EditSettings, since a modal call returns only after its
        // dialog has closed.
        script.AnswerDialog([&](ui::Dialog& d) {
            EXPECT_NE(graph->m_xAxisOptions.subEditor, nullptr);
            EXPECT_NE(graph->m_yAxisOptions.subEditor, nullptr);
            ui::test::Click(ui::test::Control(d, ui::IDCANCEL));
        });
        EXPECT_FALSE(graph->EditSettings(nullptr, nullptr));
        // Without this, an EditSettings that returned false and opened no dialog would pass the
        // check above.
        EXPECT_TRUE(script.Done());
        // The clone is destroyed before the sample, so its pointer must leave the list first.
        sample.kinds.RemoveAll();
    }
    app.ExitInstance();
}

} // namespace
