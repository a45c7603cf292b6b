// The options report kind: its stored versions (with the old report record and name list), its
// identity and member table, its one part (the first sample's settings) and, through the
// program's report of a sample file, the page it makes.
#include "reporttypes/summary/COptionsReportType.h"

#include "datafiles/CFileSubsystem.h"
#include "samplereport/SampleReport.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/Application.h"
#include "platform/ui/MdiFrameWindow.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TestKit.h"
#include "report/model/ReportStyle.h"
#include "reportwindows/CReportModelFrame.h"
#include "reportwindows/ReportItemViews.h"
#include "foundation/NMeta.h"
#include "foundation/tests/TestBytes.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportTableData.h"
#include "report/model/CReportTextData.h"
#include "report/model/CReportDest.h"
#include "resources/ids/Degas.h"
#include "resources/ids/OptionsReport.h"
#include "resources/ids/Sample.h"
#include "resources/ids/SampleReport.h"
#include "sample/CGasAdsSmpInfo.h"
#include "sampledocument/CGasAdsReportGen.h"
#include "sampledocument/tests/SampleReportFixture.h"
#include "degas/CDegasCond.h"
#include "foundation/CUnitSelection.h"
#include "foundation/UnitCatalogue.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CTableColumnInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

// An old narrow name field: 80 bytes, the text cut at its first zero.
std::string OptNarrow(const std::string& text) { return text + std::string(80 - text.size(), '\0'); }

std::string OptTagged(const std::u16string& text) {
    std::ostringstream out;
    CStr(text).Write(out);
    return out.str();
}

// The old report record: two texts, then 4, 2 and 2 bytes.
std::string OptLegacyRecord() { return OptNarrow("Options") + OptNarrow("") + std::string(8, '\x05'); }

// The old name list: a byte, the count n, a 16-bit value, then n + 1 names.
std::string OptNameList(std::uint16_t count, const std::vector<std::string>& names) {
    std::string bytes = Bytes({1u, count & 0xFFu, static_cast<unsigned>(count >> 8), 0u, 0u});
    for (const std::string& name : names) bytes += name;
    return bytes;
}

// Each item of a page as its kind and text, in order.
std::vector<std::string> OptItems(const CReportPageData& page) {
    std::vector<std::string> items;
    for (auto it = page.ItemsBegin(); it != page.ItemsEnd(); ++it) {
        if (const auto* text = dynamic_cast<const CReportTextData*>(it->get()))
            items.push_back("text " + text->GetTextCell().GetText().ToUtf8());
        else if (const auto* table = dynamic_cast<const CReportTableData*>(it->get()))
            items.push_back("table " + table->GetTitleText().ToUtf8());
        else {
            const CReportDataItemBase& item = **it;
            items.push_back(typeid(item).name());
        }
    }
    return items;
}

class COptionsRecord : public ::testing::Test {
protected:
    COptionsRecord() : owner(338, CFileSpec(), 0), kind(&owner) {}

    bool Read(const std::string& record) {
        std::istringstream in(record);
        return kind.ReadFromStream(in);
    }
    std::string Written() const {
        std::ostringstream out;
        EXPECT_TRUE(kind.WriteToStream(out));
        return out.str();
    }

    TestObject owner;
    COptionsReportType kind;
};

TEST_F(COptionsRecord, VersionThreeIsTheFlagAlone) {
    EXPECT_EQ(kind.flags[0], 1);
    EXPECT_EQ(Written(), Bytes({3, 1, 0}));
    ASSERT_TRUE(Read(Bytes({3, 0, 0})));
    EXPECT_EQ(kind.flags[0], 0);
    EXPECT_EQ(Written(), Bytes({3, 0, 0}));
}

TEST_F(COptionsRecord, OlderVersionsSkipTheirObsoleteBlocks) {
    struct Case {
        const char* what;
        std::string record;
        bool ok;
    };
    const std::string names = OptTagged(u"Isotherm") + OptNarrow("BET") + OptTagged(u"");
    const Case cases[] = {
        {"v2 narrow record", Bytes({2}) + OptLegacyRecord() + Bytes({0, 0}), true},
        {"v2 tagged record", Bytes({2}) + OptTagged(u"Options") + OptTagged(u"") + std::string(8, '\0') + Bytes({0, 0}),
         true},
        {"v1 whole list", Bytes({1}) + OptLegacyRecord() + OptNameList(2, {names}) + Bytes({0, 0}), true},
        // The list promises a third name the record does not hold: the flag stays unread.
        {"v1 list ends early", Bytes({1}) + OptLegacyRecord() + OptNameList(3, {names}) + Bytes({0, 0}), false},
        // A count the rest of the record cannot hold is refused before any name is read.
        {"v1 count too large", Bytes({1}) + OptLegacyRecord() + OptNameList(60000, {names}) + Bytes({0, 0}), false},
        {"v2 record cut short", Bytes({2}) + OptNarrow("Options"), false},
        {"v3 short flag", Bytes({3, 0}), false},
        {"v4 newer", Bytes({4, 0, 0}), false},
    };
    for (const Case& c : cases) {
        kind.flags[0] = 7;
        EXPECT_EQ(Read(c.record), c.ok) << c.what;
        // A record read whole carries flag 0; a failed one is reset to 1.
        EXPECT_EQ(kind.flags[0], c.ok ? 0 : 1) << c.what;
        EXPECT_EQ(Written(), Bytes({3, static_cast<unsigned>(kind.flags[0]), 0})) << c.what;
    }
}

TEST_F(COptionsRecord, IdentityAndMemberTable) {
    EXPECT_EQ(kind.GetSubsetId(), 305);
    EXPECT_EQ(kind.GetReportId(), 101);
    EXPECT_EQ(kind.GetOptionsDialogId(), 0);
    EXPECT_EQ(kind.GetClassName(), u"COptionsReportType");
    EXPECT_EQ(kind.GetReportName(), CStr(res::IDS_OPTIONS_REPORT_SECOND_TEXT));
    EXPECT_EQ(kind.GetInteractiveCaptionText(), u"Options Report");
    EXPECT_FALSE(kind.CreateOptionsEditor(nullptr));
    std::unique_ptr<CReportTypeBase> clone(kind.Clone(&owner));
    ASSERT_NE(dynamic_cast<COptionsReportType*>(clone.get()), nullptr);

    RegisterOptionsReportTypeDescriptor();
    kind.flags[0] = 0;
    const NMeta::STypeValue tree = Describe(kind);
    std::string text = "[" + FindTypeDescriptor(typeid(COptionsReportType)).Label().ToUtf8() + "]";
    for (const auto& node : tree.Values) {
        text += "{" + node.Label.ToUtf8();
        for (const auto& child : node.Values) text += "|" + child.Label.ToUtf8() + "=" + child.Literal.ToUtf8();
        text += "}";
    }
    EXPECT_EQ(text, "[Report options]{Report types|Tabular report=No}");
    EXPECT_EQ(GetOptionsReportLabel(1), u"(none)");
}

class COptionsReport : public SampleReportTest {};

TEST_F(COptionsReport, ThePartListsOnlyTheFirstSamplesSettings) {
    auto first = Make(dir / "first.SMP");
    auto second = Make(dir / "second.SMP");
    second->GetGasAdsSampleInformation()->SetComment(u"second sample");
    COptionsReportType kind(first->GetReportOptions());
    GADList list;
    list.Append(std::make_unique<GAD>(first.get()));
    list.Append(std::make_unique<GAD>(second.get()));
    ASSERT_TRUE(kind.DoPlotReport(list, 2));
    EXPECT_FALSE(kind.Validate(list));

    CReportModel model(u"options");
    CReportPageData* page = model.AddPage(u"part");
    kind.MakeReportPart(0, model, *page, list, nullptr);
    CReportPageData* expected = model.AddPage(u"expected");
    first->AddConditionsToOptionsReport(expected, &model, nullptr);
    EXPECT_EQ(OptItems(*page), OptItems(*expected));
    EXPECT_GT(page->GetItemCount(), 4u);

    // No sample: the internal error with the class name, and no part.
    GADList empty;
    EXPECT_FALSE(kind.DoPlotReport(empty, 0));
    EXPECT_EQ(kind.GetErrorTexts().back(),
              u"1001-  INTERNAL ERROR: No sample data items passed to class COptionsReportType");
    CReportPageData* none = model.AddPage(u"none");
    EXPECT_EQ(kind.MakeReportPart(0, model, *none, empty, nullptr), nullptr);
    EXPECT_EQ(none->GetItemCount(), 0u);
}

// The value cell beside every row labelled `label` on the page, as drawn now.
std::vector<std::string> OptValuesOf(const CReportPageData& page, const CStr& label) {
    std::vector<std::string> values;
    for (auto it = page.ItemsBegin(); it != page.ItemsEnd(); ++it) {
        const auto* table = dynamic_cast<const CReportTableData*>(it->get());
        if (!table || table->GetColumnCount() != 2) continue;
        const auto labels = table->GetColumn(0);
        const auto cells = table->GetColumn(1);
        for (std::size_t r = 0; r < labels->GetColumnDataSet()->GetRowCount(); ++r)
            if (labels->GetCellText(r) == label) values.push_back(cells->GetCellText(r).ToUtf8());
    }
    return values;
}

// The page prints the degas set-point as it was set: its display style once had no decimals,
// and 1.33e-03 kPa, what the unit was sent, read 1e-03 kPa.
TEST_F(COptionsReport, TheVacuumSetPointReadsAsItWasSet) {
    ScopedUnitChoices units;
    GetUnitSelectionGasPressure()->SetCurrent(32);  // kPa
    auto sample = WithPoints(dir / "setpoint.SMP", 3);
    CDegasCond* degas = sample->GetDegasConditions();
    ASSERT_NE(degas, nullptr);
    COptionsReportType kind(sample->GetReportOptions());
    GADList list;
    list.Append(std::make_unique<GAD>(sample.get()));
    ASSERT_TRUE(kind.DoPlotReport(list, 1));
    struct Case {
        const char* typed;  // in kPa, as the degas editor takes it; none: the default 0.01 mmHg
        const char* shown;
    };
    const Case cases[] = {
        {"1.33e-03", "1.33e-03 kPa"},
        // A digit more than the field shows is a digit the user set.
        {"1.335e-03", "1.335e-03 kPa"},
        {"5e-01", "5.00e-01 kPa"},
        // The default is set in mmHg: in kPa it has no short form, and shows the field's digits.
        {nullptr, "1.33e-03 kPa"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed ? c.typed : "default");
        degas->m_vacSetPoint.Set(degas->m_vacSetPoint.GetDesc().defaultValue);
        if (c.typed) degas->m_vacSetPoint.FromText(CStr::FromUtf8(c.typed));
        CReportModel model(u"options");
        CReportPageData* page = model.AddPage(u"part");
        kind.MakeReportPart(0, model, *page, list, nullptr);
        const std::vector<std::string> values = OptValuesOf(*page, CStr(res::IDS_DEGAS_RPT_VACUUM));
        ASSERT_FALSE(values.empty());
        for (const std::string& value : values) EXPECT_EQ(value, c.shown);
    }
}

// The program's report of a sample file with the options report selected: one page, the
// sample's sections each under its heading; shown in a report window for the picture.
TEST_F(COptionsReport, TheProgramsSampleReportPrintsTheSettings) {
    ui::Application::Instance();
    // The file subsystem releases its list when it goes, while the release is installed.
    struct ReleaseGuard {
        ReleaseGuard() {
            CFileSubsystem::SetReportListRelease([](CReportListBase* list) {
                for (std::uint16_t i = 0; i < list->GetCount(); ++i) delete list->GetAt(i);
                delete list;
            });
        }
        ~ReleaseGuard() { CFileSubsystem::SetReportListRelease(nullptr); }
    } guard;
    CFileSubsystem files(u"Dravelin");
    CScopedFileSubsystem scope(&files);
    static TestObject prototypeOwner(338, CFileSpec(), 0);
    auto* kinds = new CReportListBase;
    kinds->Append(new COptionsReportType(&prototypeOwner));
    ASSERT_TRUE(files.RegisterReportList(300, kinds));
    SetOptionFlag(0);
    {
        auto sample = WithPoints(dir / "settings.SMP", 3);
        sample->GetGasAdsSampleInformation()->SetComment(u"Options report sample");
        ASSERT_EQ(sample->GetReportOptions()->GetReportList().GetCount(), 1);
        sample->GetReportOptions()->AddReportId(101);
        sample->SetStatus(1);
        ASSERT_EQ(sample->SaveAs(CFileSpec()), 1);
    }
    std::shared_ptr<CReportModel> shown;
    SetReportPresenter([&](std::int32_t, const std::shared_ptr<CReportModel>& model, const CStr&, const SReportDestination&,
                           const CFileSpec&) { shown = model; });
    ProcessSampleFile(Spec(dir / "settings.SMP"), SReportDestination{}, false);
    SetReportPresenter(nullptr);
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(Titles(*shown), std::vector<std::string>{"Options Report"});
    const std::vector<std::string> items = OptItems(**shown->PagesBegin());
    for (unsigned heading : {res::IDS_SMP_RPT_INFORMATION, res::IDS_TUBE_DEFAULT_NAME, res::IDS_DEGAS_DEFAULT_COMMENT,
                             res::IDS_SMP_RPT_CONDITIONS, res::IDS_SMP_RPT_ADSORPTIVE})
        EXPECT_NE(std::find(items.begin(), items.end(), "text " + CStr(heading).ToUtf8()), items.end()) << heading;

    ScopedReportStyle style;
    RegisterReportItemViews();
    ui::MdiFrameWindow main;
    ASSERT_TRUE(main.CreateFrame(u"Station", {0, 0, 900, 1000}));
    main.ShowWindow(ui::SW_SHOW);
    const ui::HWND previousMain = ui::Application::Instance().GetMainWindow();
    ui::Application::Instance().SetMainWindow(main.GetHandle());
    ShowReportModel(0, shown, CReportDest(), CFileSpec());
    ui::test::ProcessPending();
    EXPECT_EQ(GetOpenReportFrameCount(), 1u);
    const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(ui::test::GrabPng(main.GetHandle(), (folder / "OptionsReport.png").string()));
    CloseAllReportFrames();
    ui::test::ProcessPending();
    ui::Application::Instance().SetMainWindow(previousMain);
    main.DestroyWindow();
}

} // namespace
