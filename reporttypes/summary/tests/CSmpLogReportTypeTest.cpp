// The sample-log kind: its record in both versions, its parts by flag, its names by the audit
// option, and its one part on a real sample with and without a log.
#include "reporttypes/summary/CSmpLogReportType.h"

#include "datafiles/CSampleLog.h"
#include "foundation/COptionKeyNotify.h"
#include "foundation/CTimeStamp.h"
#include "foundation/NMeta.h"
#include "foundation/tests/TestBytes.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "resources/ids/IsothermPeriphery.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/Application.h"
#include "platform/ui/MdiFrameWindow.h"
#include "platform/ui/TestKit.h"
#include "report/model/CReportDest.h"
#include "report/model/ReportStyle.h"
#include "reportwindows/CReportModelFrame.h"
#include "reportwindows/ReportItemViews.h"
#include "reporttypes/surface/tests/SurfaceTestSupport.h"
#include "sampledocument/tests/SampleReportFixture.h"

#include <filesystem>

#include <gtest/gtest.h>

#include <sstream>

namespace {

// The owner is declared before the kind because the kind is built with its address, and so it is
// also destroyed after it.
class CSmpLogRecord : public ::testing::Test {
protected:
    CSmpLogRecord() : owner(338, CFileSpec(), 0), kind(&owner) {}
    bool Read(const std::string& record) {
        std::istringstream in(record);
        return kind.ReadFromStream(in);
    }

    CScopedOptionFlags flags;
    TestObject owner;
    CSmpLogReportType kind;
};

// Version 2 is a version byte and a 16-bit flag, low byte first. Version 1 has a block of 80 + 80
// + 8 = 168 bytes between the two, which must be skipped for the flag to be read correctly.
TEST_F(CSmpLogRecord, TheFlagGivesOnePartOrNoneInBothVersions) {
    EXPECT_EQ(kind.flags[0], 1);
    EXPECT_EQ(kind.GetPartCount(), 1);
    std::ostringstream out;
    ASSERT_TRUE(kind.WriteToStream(out));
    // Writing gives version 2, with the flag at its initial value of 1.
    EXPECT_EQ(out.str(), Bytes({2, 1, 0}));
    const std::string legacy = std::string(80, 'L') + std::string(80, '\0') + std::string(8, '\x05');
    const struct {
        const char* name;
        std::string bytes;
        std::int16_t flag;
        std::uint16_t parts;
    } cases[] = {{"v2 clear", Bytes({2, 0, 0}), 0, 0},
                 {"v1 clear", Bytes({1}) + legacy + Bytes({0, 0}), 0, 0},
                 {"v2 set", Bytes({2, 1, 0}), 1, 1},
                 {"v1 set", Bytes({1}) + legacy + Bytes({1, 0}), 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // 7 occurs in none of the records, so a read that left the flag untouched would be
        // noticed.
        kind.flags[0] = 7;
        ASSERT_TRUE(Read(c.bytes));
        EXPECT_EQ(kind.flags[0], c.flag);
        EXPECT_EQ(kind.GetPartCount(), c.parts);
    }
    // A body that ends early resets the flag.
    kind.flags[0] = 0;
    // Just one of the flag's two bytes follows the version. The flag was put to 0 beforehand so
    // that its return to 1 can be seen.
    EXPECT_FALSE(Read(Bytes({2, 0})));
    EXPECT_EQ(kind.flags[0], 1);
}

TEST_F(CSmpLogRecord, IdentityNamesFollowTheAuditOption) {
    EXPECT_EQ(kind.GetReportId(), 112);
    EXPECT_EQ(kind.GetSubsetId(), 323);
    EXPECT_EQ(kind.GetClassName(), u"SmpLogReportType");
    EXPECT_EQ(kind.GetOptionsDialogId(), 0);
    EXPECT_EQ(kind.HasOptions(), 0);
    EXPECT_FALSE(kind.HasValidation());
    EXPECT_FALSE(kind.CreateOptionsEditor(nullptr));
    // The plain name has to be tested first, as nothing in the loop clears option 7 again once it
    // is set.
    for (bool audited : {false, true}) {
        if (audited) SetOptionFlag(7);
        const CStr expected(audited ? 3724u : 3313u);
        EXPECT_EQ(kind.GetReportName(), expected) << audited;
        EXPECT_EQ(kind.GetInteractiveCaptionText(), expected) << audited;
    }
    // The descriptor is registered before Describe and FindTypeDescriptor are called for the kind.
    RegisterSmpLogReportTypeDescriptor();
    const NMeta::STypeValue tree = Describe(kind);
    EXPECT_EQ(FindTypeDescriptor(typeid(CSmpLogReportType)).Label(), CStr(res::IDS_SMPLOG_CLASS));
    ASSERT_EQ(tree.Values.size(), 1u);
    ASSERT_EQ(tree.Values[0].Values.size(), 1u);
    EXPECT_EQ(tree.Values[0].Values[0].Label, CStr(3567u));
    // The literal belongs to a flag of 1, which this test never changes.
    EXPECT_EQ(tree.Values[0].Values[0].Literal, CStr(10348u));
    EXPECT_EQ(GetSmpLogReportLabel(1), CStr(3433u));
}

class CSmpLogReport : public SampleReportTest {};

// Covers three lists: a sample with a log, one without, and no sample at all. In the last two
// MakeReportPart must return the item it was given as the previous one.
TEST_F(CSmpLogReport, ThePartIsTheFirstSamplesLogOrNothing) {
    auto sample = Make(dir / "logged.SMP");
    CSmpLogReportType kind(sample->GetReportOptions());
    CReportModel model(u"log");
    CReportPageData* page = model.AddPage(u"part");
    GADList list;
    list.Append(std::make_unique<GAD>(sample.get()));
    ASSERT_TRUE(kind.DoPlotReport(list, 1));
    // Stands for the item already on the page, to tell a part that was made from one that was not.
    CReportDataItemBase* anchor = page->AddTextItem();
    ASSERT_NE(sample->GetSampleLog(), nullptr);
    sample->AddLogEntry(CTimeStamp(), u"degassed");
    // The cast also rules out the anchor: a text item handed back would give null here.
    auto* table = dynamic_cast<CReportTableData*>(kind.MakeReportPart(0, model, *page, list, anchor));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetTitleText(), CStr(3313u));
    // A data set whose sample keeps no log: the previous item back, nothing added.
    TestSample logless;
    GADList other;
    other.Append(std::make_unique<GAD>(&logless));
    // Counted after the table was added, so the comparison below covers the logless call alone.
    const std::size_t items = page->GetItemCount();
    EXPECT_EQ(kind.MakeReportPart(0, model, *page, other, anchor), anchor);
    EXPECT_EQ(page->GetItemCount(), items);
    // An empty list: error 1001 and the fallback entry, which has no sample.
    GADList empty;
    EXPECT_FALSE(kind.DoPlotReport(empty, 0));
    EXPECT_EQ(kind.GetErrorTexts().back(), u"1001-  INTERNAL ERROR: No sample data items passed to class SmpLogReportType");
    // Even after DoPlotReport has refused the list, asking for the part must be harmless and give
    // the anchor back.
    EXPECT_EQ(kind.MakeReportPart(0, model, *page, empty, anchor), anchor);
}

// A sample's log page in a report window, as "screenshots/SampleLogReport.png".
TEST_F(CSmpLogReport, TheLogPageInAReportWindow) {
    ui::Application::Instance();
    auto sample = Make(dir / "shown.SMP");
    ASSERT_TRUE(sample->CreateSampleLog());
    for (const char16_t* text : {u"Sample weighed: 0.1534 g", u"Degas started on port 2", u"Degas finished",
                                 u"Analysis started", u"Analysis complete"})
        sample->AddLogEntry(CTimeStamp(), text);
    CSmpLogReportType kind(sample->GetReportOptions());
    GADList list;
    list.Append(std::make_unique<GAD>(sample.get()));
    // Shared, because the report window is handed the model as a shared pointer.
    auto model = std::make_shared<CReportModel>(u"Sample log");
    ASSERT_TRUE(kind.DoPlotReport(list, 1));
    CReportPageData* page = model->AddPage(kind.GetPartTitle(0));
    // With no previous item, the log table is the first thing on the page.
    ASSERT_NE(kind.MakeReportPart(0, *model, *page, list, nullptr), nullptr);

    ScopedReportStyle style;
    RegisterReportItemViews();
    ui::MdiFrameWindow main;
    ASSERT_TRUE(main.CreateFrame(u"Station", {0, 0, 900, 600}));
    main.ShowWindow(ui::SW_SHOW);
    // The application's main window is process-wide state, so the old handle is kept and put back
    // at the end for the tests that follow.
    const ui::HWND previousMain = ui::Application::Instance().GetMainWindow();
    ui::Application::Instance().SetMainWindow(main.GetHandle());
    ShowReportModel(0, model, CReportDest(), CFileSpec());
    // Lets the pending window messages run before the frames are counted and the picture is taken.
    ui::test::ProcessPending();
    EXPECT_EQ(GetOpenReportFrameCount(), 1u);
    // The folder lies beside the program folder's parent, two levels up from the program folder
    // itself.
    const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(ui::test::GrabPng(main.GetHandle(), (folder / "SampleLogReport.png").string()));
    // The report frames go first, then the old main window is restored, and the frame is destroyed
    // last, so the application is not left with the handle of a destroyed window.
    CloseAllReportFrames();
    ui::test::ProcessPending();
    ui::Application::Instance().SetMainWindow(previousMain);
    main.DestroyWindow();
}

} // namespace
