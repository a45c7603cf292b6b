// The report generator: the status-8 options report, overlays in slot order, the remark and
// error pages, kinds left out or failing; and the page header's rows.

#include "conditions/CGasAdsAnalysisCond.h"
#include "conditions/CGasCollFreespace.h"
#include "datafiles/CSubsetFile.h"
#include "datafiles/CSubsetOptions.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CReportHeaderData.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportTableData.h"
#include "report/model/CReportTextData.h"
#include "report/model/CTableColumnInfo.h"
#include "platform/sys/VersionInfo.h"
#include "resources/ids/FreeSpace.h"
#include "resources/ids/SampleReport.h"
#include "resources/ids/SurfaceReports.h"
#include "sample/CGasAdsSmpInfo.h"
#include "sampledocument/CGasAdsReportGen.h"
#include "sampledocument/ReportHeaderText.h"
#include "sampledocument/tests/SampleReportFixture.h"

#include <gtest/gtest.h>

namespace {

// Every text of a table, column by column.
std::vector<std::string> GenTableTexts(const CReportTableData* table) {
    std::vector<std::string> texts;
    if (!table) return texts;
    for (const auto& column : table->GetColumns())
        for (const CTableCellText& cell : column->GetColumnDataSet()->GetCells()) texts.push_back(cell.GetText().ToUtf8());
    return texts;
}

bool GenHas(const std::vector<std::string>& texts, const CStr& text) {
    return std::find(texts.begin(), texts.end(), text.ToUtf8()) != texts.end();
}

// A sample saved at `status` with the kinds installed and selected.
class ReportGenTest : public SampleReportTest {
protected:
    std::unique_ptr<CGasAdsSample> MakeReported(const std::filesystem::path& p, std::uint16_t status,
                                                const std::vector<SGenKindSpec>& kinds, const std::vector<ReportID>& selected) {
        auto s = Make(p);
        EXPECT_TRUE(s && s->IsComplete());
        s->SetStatus(status);
        EXPECT_EQ(s->SaveAs(CFileSpec()), 1);
        InstallKinds(*s, kinds);
        for (ReportID id : selected) s->GetReportOptions()->AddReportId(id);
        return s;
    }
    static std::vector<ReportID> Selected(const CGasAdsSample& s) {
        const auto& ids = s.GetReportOptions()->GetSelectedIds();
        return {ids.begin(), ids.begin() + s.GetReportOptions()->GetSelectedCount()};
    }
};

// A new sample holds no data: only its options are reported, and each other kind ticked says
// on the error page, by the name it was ticked by, that it has none (once it vanished unsaid).
TEST_F(ReportGenTest, NewSampleReportsOnlyItsOptionsAndKeepsItsSelection) {
    const std::vector<SGenKindSpec> kinds{{101, 1, 1, true}, {102, 2, 1, true}, {103, 3, 1, true}, {104, 4, 1, true}};
    auto s = MakeReported(dir / "new.SMP", 8, kinds, {101, 102, 103, 104});
    ClearOptionFlag(4);
    ASSERT_EQ(s->GetSubsetFile()->GetAttribute(3), u"8");
    for (bool withModel : {true, false}) {
        CReportModel model(u"r");
        std::vector<std::string> messages;
        {
            CGasAdsReportGen gen(*s, withModel ? &model : nullptr);
            for (const CStr& message : gen.GetMessages()) messages.push_back(message.ToUtf8());
        }
        const auto noData = [](const char* kind) {
            return CStr(res::IDS_GEN_NO_PARTS).ToUtf8() + "  The " + kind + " has no data to report: the sample holds no isotherm yet."
                   + " Enter or import its points in the sample's Isotherm view.";
        };
        // 104 is not offered (its option flag is off); the options report prints.
        EXPECT_EQ(messages, (std::vector<std::string>{noData("Kind 102 Report"), noData("Kind 103 Report")})) << withModel;
        const std::vector<std::string> pages = {"Error Report", "Page 101/0"};
        EXPECT_EQ(Titles(model), withModel ? pages : std::vector<std::string>{}) << withModel;
        EXPECT_EQ(Selected(*s), (std::vector<ReportID>{101, 102, 103, 104})) << withModel;
    }
}

TEST_F(ReportGenTest, KindsByAvailabilityPartsAndInitialisation) {
    // 102 has its flag cleared; 103 fails to initialise; 104 has no parts; 105 has two.
    const std::vector<SGenKindSpec> kinds{{102, 2, 1, true}, {103, 3, 3, false}, {104, 4, 0, true}, {105, 5, 2, true}};
    auto s = MakeReported(dir / "kinds.SMP", 1, kinds, {102, 103, 104, 105});
    ClearOptionFlag(2);
    CReportModel model(u"r");
    {
        CGasAdsReportGen gen(*s, &model);
        ASSERT_EQ(gen.GetMessages().size(), 1u);
        // The kind without parts by the whole name it is ticked by, not its shorter report name,
        // and what to change so that it prints.
        const std::u16string& message = gen.GetMessages()[0].Str();
        EXPECT_NE(message.find(u"The Kind 104 Report has nothing to print"), std::u16string::npos) << gen.GetMessages()[0].ToUtf8();
        EXPECT_NE(message.find(CStr(res::IDS_SURF_TICK_A_PART).Str()), std::u16string::npos) << gen.GetMessages()[0].ToUtf8();
    }
    EXPECT_EQ(Titles(model), (std::vector<std::string>{"Error Report", "Kind 103", "Page 105/0", "Page 105/1"}));
    // The page is headed as its tab reads.
    const CReportTableData* errors = nullptr;
    const CReportPageData& first = **model.PagesBegin();
    for (auto it = first.ItemsBegin(); it != first.ItemsEnd() && !errors; ++it)
        errors = dynamic_cast<const CReportTableData*>(it->get());
    ASSERT_NE(errors, nullptr);
    EXPECT_EQ(errors->GetTitleText().ToUtf8(), "Error Report");
    EXPECT_EQ(*log, (std::vector<std::string>{"make 103.0 on \"Kind 103\" sets 1", "make 105.0 on \"Page 105/0\" sets 1",
                                              "make 105.1 on \"Page 105/1\" sets 1"}));
    // Every page has its header.
    for (auto it = model.PagesBegin(); it != model.PagesEnd(); ++it) EXPECT_NE((*it)->GetHeader(), nullptr);
}

TEST_F(ReportGenTest, OverlaysInSlotOrderAndMissingOnesOnTheErrorPage) {
    for (const char* name : {"ov1.SMP", "ov2.SMP"}) {
        auto o = Make(dir / name);
        o->GetGasAdsSampleInformation()->SetComment(CStr::FromUtf8(name));
        ASSERT_EQ(o->SaveAs(CFileSpec()), 1);
    }
    auto s = MakeReported(dir / "main.SMP", 1, {{102, 2, 1, true}}, {102});
    OverlayList& overlays = s->GetReportOptions()->GetOverlayList();
    overlays.SetName(0, u"ov1.SMP");  // relative to the sample's folder
    overlays.SetName(2, CStr::FromUtf8((dir / "ov2.SMP").string()));
    overlays.SetName(3, u"gone-a.SMP");
    overlays.SetName(5, u"gone-b.SMP");
    s->GetGasAdsSampleInformation()->notes = u"1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7";
    CReportModel model(u"r");
    CGasAdsReportGen gen(*s, &model);
    ASSERT_EQ(gen.GetCount(), 3);
    EXPECT_EQ(gen.GetAt(1).GetSample(), static_cast<IGADSample*>(gen.GetOverlaySample(0)));
    EXPECT_EQ(gen.GetAt(2).GetSample(), static_cast<IGADSample*>(gen.GetOverlaySample(2)));
    ASSERT_EQ(gen.GetMessages().size(), 2u);
    EXPECT_NE(gen.GetMessages()[0].ToUtf8().find("gone-a.SMP"), std::string::npos);
    EXPECT_NE(gen.GetMessages()[1].ToUtf8().find("gone-b.SMP"), std::string::npos);
    EXPECT_EQ(Titles(model), (std::vector<std::string>{CStr(res::IDS_GEN_REMARK_PAGE).ToUtf8(), "Error Report", "Page 102/0"}));
    EXPECT_EQ(log->back(), "make 102.0 on \"Page 102/0\" sets 3");
}

TEST_F(ReportGenTest, RemarkPageFromSevenLinesOn) {
    struct Case {
        const char16_t* remark;
        bool page;
    };
    for (const Case& c : {Case{u"1\r\n2\r\n3\r\n4\r\n5\r\n6", false}, Case{u"1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7", true}}) {
        log->clear();
        auto s = MakeReported(dir / "remark.SMP", 1, {{102, 2, 1, true}}, {102});
        s->GetGasAdsSampleInformation()->notes = c.remark;
        CReportModel model(u"r");
        { CGasAdsReportGen gen(*s, &model); }
        ASSERT_FALSE(model.IsEmpty());
        EXPECT_EQ((*model.PagesBegin())->GetTitle() == CStr(res::IDS_GEN_REMARK_PAGE), c.page);
        // The header shows the remark only when it has no page of its own.
        const CReportHeaderData* header = (*(model.PagesEnd() - 1))->GetHeader();
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(header->GetCommentItem()->GetTextCell().GetText().IsEmpty(), c.page);
    }
}

// The field rows of a header written for the sample.
std::vector<std::string> GenHeaderFields(CGasAdsSample& s, bool longRemark = false) {
    CReportHeaderData header;
    ReportHeaderText(s).Write(header, longRemark);
    return GenTableTexts(header.GetFieldTable());
}

TEST_F(ReportGenTest, HeaderFreeSpaceEquilibrationAndModelRows) {
    auto s = MakeReported(dir / "hdr.SMP", 1, {}, {});
    CGasAdsAnalysisCond& conditions = *s->GetAnalysisConditions();
    CGasCollFreespace& freeSpace = s->GetGasAdsCollectedData()->GetFreeSpaceSection();
    freeSpace.m_type = FreeSpaceEntered;
    freeSpace.SetEnteredFreeSpace(0.0, 0.0);
    // No free space: text 6690 twice and no port volume, whatever 8210 says.
    auto fields = GenHeaderFields(*s);
    EXPECT_EQ(std::count(fields.begin(), fields.end(), CStr(res::IDS_FSR_CORRECTED).ToUtf8()), 2);
    EXPECT_FALSE(GenHas(fields, CStr(res::IDS_HDR_PORT_VOLUME)));
    // Equilibration intervals: one value, or a range.
    conditions.m_equilibration.m_rows[0].interval = 5;
    EXPECT_TRUE(GenHas(GenHeaderFields(*s), CStr(u"5 ") + CStr(res::IDS_HDR_SECONDS)));
    EXPECT_EQ(EquilibrationRangeText(5, 10), CStr(u"5 to 10 ") + CStr(res::IDS_HDR_SECONDS));
    // Status 4 passes no instrument number.
    s->GetGasAdsCollectedData()->SetInstrumentNumber(42);
    for (std::uint16_t status : {1, 4}) {
        s->SetStatus(status);
        CReportHeaderData header;
        ReportHeaderText(*s).WriteIdentity(header);
        const auto identity = GenTableTexts(header.GetIdentityTable());
        const bool shown = std::any_of(identity.begin(), identity.end(), [](const std::string& t) { return t.find("42") != std::string::npos; });
        EXPECT_EQ(shown, status != 4) << status;
    }
    // Model rows: a name for a known letter, nothing for 'Z' or a non-letter.
    EXPECT_EQ(InstrumentModelName(u'a'), u"Dravelin Series 2 (a)");
    EXPECT_EQ(InstrumentModelName(u'q'), u"INTERNAL: Not Halvek");
}

// The header's first line: the program that made the report, by its title (name and version,
// as its main window shows it), then the instrument the data came from, here the application
// that wrote the file, then the page number.
TEST_F(ReportGenTest, HeaderNamesTheProgramByItsTitleAndTheFilesApplication) {
    auto s = MakeReported(dir / "id.SMP", 1, {}, {});
    CReportHeaderData header;
    ReportHeaderText(*s).WriteIdentity(header);
    const CReportTableData* identity = header.GetIdentityTable();
    ASSERT_NE(identity, nullptr);
    ASSERT_GE(identity->GetColumns().size(), 3u);
    const auto first = [identity](std::size_t column) {
        const auto& cells = identity->GetColumns()[column]->GetColumnDataSet()->GetCells();
        return cells.empty() ? std::string() : cells.front().GetText().ToUtf8();
    };
    EXPECT_EQ(first(0), "Dravelin " + sys::ProductVersion());
    EXPECT_EQ(first(1), "Dravelin");
    EXPECT_EQ(first(2), "Page 1");
}

TEST_F(ReportGenTest, HeaderModelRowByLetterAndFeatures) {
    auto s = MakeReported(dir / "model.SMP", 1, {}, {});
    struct Case {
        const char* name;
        std::vector<std::int32_t> features;
        std::uint8_t code;
        std::string label;  // empty: no model row
        std::string value;
    };
    const std::vector<Case> cases{
        {"no 8216", {}, 'M', "", ""},
        {"letter", {8216}, 'M', CStr(res::IDS_HDR_MODEL_LETTER).ToUtf8(), "M"},
        {"name", {8216, 1055}, 'M', CStr(res::IDS_HDR_MODEL_NAME).ToUtf8(), InstrumentModelName(u'M').ToUtf8()},
        {"Z", {8216, 1055}, 'Z', "", ""},
        {"not a letter", {8216}, '7', "", ""},
    };
    int set = 0;
    for (const Case& c : cases) {
        auto features = std::make_shared<CSubsetOptions>();
        for (std::int32_t id : c.features) features->options[id] = 1;
        const CStr name = CStr::FromUtf8("model" + std::to_string(++set));
        RegisterSubsetOptions(name, features);
        s->SetFeatureSetByName(name);
        s->GetGasAdsCollectedData()->SetModelCode(c.code);
        CReportHeaderData header;
        WriteInstrumentModel(header, *s->GetGasAdsCollectedData());
        const auto fields = GenTableTexts(header.GetFieldTable());
        if (c.label.empty()) {
            EXPECT_TRUE(fields.empty()) << c.name;
        } else {
            EXPECT_EQ(fields, (std::vector<std::string>{c.label, c.value})) << c.name;
        }
    }
}

TEST_F(ReportGenTest, HeaderLeavesTheLongRemarkOut) {
    auto s = MakeReported(dir / "rem.SMP", 1, {}, {});
    s->GetGasAdsSampleInformation()->notes = u"short remark";
    for (bool longRemark : {false, true}) {
        CReportHeaderData header;
        ReportHeaderText(*s).Write(header, longRemark);
        EXPECT_EQ(header.GetCommentItem()->GetTextCell().GetText().IsEmpty(), longRemark);
    }
}

} // namespace
