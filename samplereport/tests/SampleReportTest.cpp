/*
 * Checks headings, information rows, log tables and the whole path from a sample file to the
 * presenter. The fixture replaces the message log and the presenter with recorders, so a test runs
 * a report and then reads `messages` and `presented` to see what came of it. TestSample provides a
 * small report that a flag can empty, and local subclasses change its answers to the check. The
 * presenter, the rows builder and option 7 are global state, which the fixture sets up before a
 * test and resets after it.
 */
#include "samplereport/SampleInformationReport.h"
#include "samplereport/SampleLogReport.h"
#include "samplereport/SampleReport.h"

#include "datafiles/CFileSubsystem.h"
#include "datafiles/CSampleBase.h"
#include "datafiles/CSampleInformationBase.h"
#include "datafiles/CollectedDataBase.h"
#include "datafiles/DataObjectRegistry.h"
#include "datafiles/tests/DataObjectFixture.h"
#include "datafiles/tests/SmallSample.h"
#include "foundation/COptionKeyNotify.h"
#include "foundation/MessageFormat.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "report/model/CReportTextData.h"
#include "report/model/CTableColumnInfo.h"
#include "report/model/CDataSetColumn.h"
#include "resources/ids/DataFiles.h"
#include "resources/ids/ReportModel.h"

#include <boost/format.hpp>
#include <gtest/gtest.h>

#include <optional>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// A sample whose report is a heading, its information and its log, as the sample files make it.
class TestSample : public SmallSample {
public:
    // FillReport and the log test dereference GetSampleLog, so the log has to exist from the
    // start.
    TestSample(const CFileSpec& spec, std::int32_t mode) : SmallSample(spec, mode) {
        CreateSampleLog();
    }
    int HasReportData() const override { return hasData; }
    // With emptyReport set it returns before adding a page, which leaves the model empty for
    // ReportSampleFile to refuse. Otherwise the items form a chain: the information rows are given
    // the heading to follow, and the log table is given the rows.
    void FillReport(CReportModel& model) override {
        if (emptyReport) return;
        CReportPageData* page = model.AddPage(u"Sample");
        CReportDataItemBase* heading = AddReportHeading(res::IDS_SAMPLE_LOG_TITLE, page, &model, nullptr);
        CReportDataItemBase* rows = info.AddReportRows(page, 0, nullptr, heading);
        AddSampleLogTable(*GetSampleLog(), page, rows);
    }

    int hasData = 1;
    bool emptyReport = false;
};

// The texts of one column from top to bottom. A missing column gives an empty list, so a
// comparison fails instead of a null pointer being followed.
std::vector<CStr> Cells(const CReportTableData& table, std::size_t index) {
    std::vector<CStr> cells;
    auto column = table.GetColumn(index);
    for (std::size_t row = 0; column && row < column->data->GetRowCount(); ++row)
        cells.push_back(column->data->GetCells()[row].GetText());
    return cells;
}

// What the message log was given, shown or recorded.
struct Messages {
    // The two lists run in parallel: entry i of one belongs to entry i of the other, so both must
    // grow together.
    std::vector<CStr> texts;
    std::vector<ELogKind> kinds;
    bool Has(const CStr& text) const { return std::find(texts.begin(), texts.end(), text) != texts.end(); }
    // The kind the text came with, the first time.
    std::optional<ELogKind> KindOf(const CStr& text) const {
        const auto it = std::find(texts.begin(), texts.end(), text);
        if (it == texts.end()) return std::nullopt;
        // A text found at index 1 has its kind at kinds[1].
        return kinds[static_cast<std::size_t>(it - texts.begin())];
    }
};

// Stands in for the log's user interface. The log owns the sink, so the messages sit in a shared
// object that the fixture can read as well.
class MessageSink : public CLogUIInterface {
public:
    explicit MessageSink(std::shared_ptr<Messages> seen) : m_seen(std::move(seen)) {}
    bool Open() override { return true; }
    bool OpenDatabase() override { return true; }
    std::vector<SLogEntry> Query(const CStr&, std::int64_t, std::int64_t, const std::vector<std::int32_t>&) override { return {}; }
    bool WasClosedAbnormally() override { return false; }
    // Recorded and shown entries go into the same lists, so a test sees that a message came but
    // not by which of the two ways.
    bool RecordEntry(const SLogEntry& entry) override {
        m_seen->texts.push_back(entry.text);
        m_seen->kinds.push_back(entry.kind);
        return true;
    }
    SLogAnswer ShowEntry(const SLogEntry& entry, ui::Window*) override {
        m_seen->texts.push_back(entry.text);
        m_seen->kinds.push_back(entry.kind);
        // Answers at once, so no test waits for a user.
        return kAnswerFirst;
    }

private:
    std::shared_ptr<Messages> m_seen;
};

// Keeps the values of the latest presenter call, while `calls` counts all of them. Holding the
// model here lets a test inspect it after the sample has been deleted.
struct Presented {
    int calls = 0;
    std::int32_t resourceId = 0;
    std::shared_ptr<CReportModel> model;
    CStr title;
    CFileSpec output;
};

class SampleReportTest : public DataObjectTest {
protected:
    void SetUp() override {
        DataObjectTest::SetUp();
        InstallMessageLog(std::make_unique<MessageSink>(messages));
        InstallSampleReportBuilders();
        // The lambda captures the fixture itself, so it must not stay installed beyond the test;
        // TearDown takes it out.
        SetReportPresenter([this](std::int32_t id, const std::shared_ptr<CReportModel>& model, const CStr& title,
                                  const SReportDestination&, const CFileSpec& output) {
            ++presented.calls;
            presented.resourceId = id;
            presented.model = model;
            presented.title = title;
            presented.output = output;
        });
        // Tests start without the user-rights checks, and those that need them set the option
        // themselves.
        ClearOptionFlag(7);
    }
    // Option 7 may have been set by the test. The presenter would otherwise keep a pointer to a
    // destroyed fixture, and the rows builder would carry over into later tests.
    void TearDown() override {
        ClearOptionFlag(7);
        SetReportPresenter({});
        CSampleInformationBase::SetReportRowsBuilder({});
        DataObjectTest::TearDown();
    }
    // Type 300 is the one the processing test registers for TestSample. A null `status` is for
    // tests that do not depend on it.
    std::filesystem::path Document(const std::string& name, const char16_t* status) {
        return MakeDocument(name, {{300, ""}}, status);
    }
    // Builds the sample directly instead of through the registry, so a test can change its public
    // fields before handing it over.
    std::unique_ptr<TestSample> Open(const std::filesystem::path& p) {
        auto s = std::make_unique<TestSample>(Spec(p), VHI_EXCLUSIVE);
        s->Reload();
        return s;
    }

    std::shared_ptr<Messages> messages = std::make_shared<Messages>();
    Presented presented;
};

// The model argument is null throughout, as the heading does not use it. The first heading has
// nothing to follow and so no anchor; the second hangs 6 below the first. A null page gives null
// and adds nothing.
TEST_F(SampleReportTest, HeadingTextStyleRectAndPlacement) {
    CReportPageData page(u"Page");
    CReportTextData* first = AddReportHeading(res::IDS_SAMPLE_LOG_TITLE, &page, nullptr, nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetTextCell().GetText(), CStr(res::IDS_SAMPLE_LOG_TITLE));
    EXPECT_EQ(first->GetStyleSlot(), 2);
    EXPECT_TRUE(ItemRectEquals(first->GetRect(), MakeItemRect(30, 25, 775, 20)));
    EXPECT_EQ(first->GetAnchor(), nullptr);
    CReportTextData* second = AddReportHeading(res::IDS_SAMPLE_LOG_TEXT, &page, nullptr, first);
    EXPECT_EQ(second->GetAnchor(), first);
    EXPECT_EQ(second->GetVerticalGap(), 6);
    EXPECT_EQ(page.GetItemCount(), 2u);
    EXPECT_EQ(AddReportHeading(res::IDS_SAMPLE_LOG_TEXT, nullptr, nullptr, nullptr), nullptr);
}

TEST_F(SampleReportTest, InformationRowsLeaveOutHiddenFieldsAndUnweighedMasses) {
    const auto p = Document("info.SMP", nullptr);
    {
        // The inner scope destroys this writer before Open asks for the same file in exclusive
        // mode.
        CSubsetFile f(Spec(p), Key(p), 4);
        f.SetAttribute(8, u"Creator");
        ASSERT_TRUE(f.WriteAttributes());
    }
    auto sample = Open(p);
    SmallSampleInfo& info = sample->info;
    // Fields 2 and 4 are hidden below, so Ann and Shelf must not show up, while Alumina and Batch
    // 7 must.
    info.userValue = {CStr(), u"Alumina", u"Ann", u"Batch 7", u"Shelf"};
    info.userField2Hidden = 1;
    info.userField3Hidden = 0;
    info.userField4Hidden = 1;
    info.notes = u"dried";
    info.massInfo.sampleMass.Set(0.25);
    struct Case {
        const char* what;
        CSampleMass::EMassType type;
        const char16_t* source;
        std::vector<CStr> labels;
    };
    // The user's labels take the colon the others' have.
    const CStr u1(info.GetUserLabel(1).Str() + u":"), u3(info.GetUserLabel(3).Str() + u":");
    // The labels are listed in row order. A directly typed mass has no tare or gross row, and an
    // empty source description has no source row, so the two cases expect 9 and 12 rows.
    const Case cases[] = {
        {"typed mass, no source", CSampleMass::Direct, u"",
         {u1, u3, CStr(res::IDS_REPORT_MASS_TYPE), CStr(res::IDS_REPORT_SAMPLE_MASS), CStr(res::IDS_REPORT_DENSITY),
          CStr(res::IDS_REPORT_DATA_KIND), CStr(res::IDS_REPORT_APPLICATION), CStr(res::IDS_REPORT_CREATED_BY),
          CStr(res::IDS_REPORT_HEADER_COMMENT)}},
        {"tare and gross, with a source", CSampleMass::TareAndGross, u"Method A",
         {CStr(res::IDS_REPORT_SOURCE), u1, u3, CStr(res::IDS_REPORT_MASS_TYPE), CStr(res::IDS_REPORT_TARE_MASS),
          CStr(res::IDS_REPORT_GROSS_MASS), CStr(res::IDS_REPORT_SAMPLE_MASS), CStr(res::IDS_REPORT_DENSITY),
          CStr(res::IDS_REPORT_DATA_KIND), CStr(res::IDS_REPORT_APPLICATION), CStr(res::IDS_REPORT_CREATED_BY),
          CStr(res::IDS_REPORT_HEADER_COMMENT)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        info.massInfo.massType = c.type;
        info.sourceDescription = c.source;
        CReportPageData page(u"Page");
        // An item already on the page, for the new table to be anchored to; the table must be a
        // separate one.
        CReportTableData* previous = page.AddTableItem();
        auto* item = dynamic_cast<CReportTableData*>(info.AddReportRows(&page, 0, nullptr, previous));
        ASSERT_NE(item, nullptr);
        EXPECT_NE(item, previous);
        EXPECT_EQ(item->GetAnchor(), previous);
        EXPECT_EQ(item->GetRect().left, 75);
        EXPECT_EQ(item->GetRect().right, 775);
        EXPECT_EQ(Cells(*item, 0), c.labels);
        const std::vector<CStr> values = Cells(*item, 1);
        ASSERT_EQ(values.size(), c.labels.size());
        // A source takes row 0 and moves the user fields down by one.
        const std::size_t fields = c.source[0] ? 1 : 0;
        EXPECT_EQ(values[fields], u"Alumina");
        EXPECT_EQ(values[fields + 1], u"Batch 7");
        EXPECT_EQ(values[fields + 2], MassTypeText(c.type));
        // Masses stay live quantities: drawn in the units in force when the report is shown.
        const std::size_t mass = values.size() - 6;
        // The sample mass is sixth from the end in both cases: row 3 of 9 and row 6 of 12.
        // Counting from the end avoids the optional rows above it.
        EXPECT_EQ(values[mass], u"{%0%}");
        // The stored cell holds just a placeholder; GetCellText puts the formatted quantity and
        // its unit in its place.
        EXPECT_EQ(item->GetColumn(1)->GetCellText(mass), DSampleMass(0.25).Format() + u" " + DSampleMass().GetUnitLabel());
        // The last four rows are the same in both cases, so they are also counted from the end.
        EXPECT_EQ(values[values.size() - 4], CStr(res::IDS_REPORT_DATA_MEASURED));
        EXPECT_EQ(values[values.size() - 3], u"Dravelin");
        EXPECT_EQ(values[values.size() - 2], u"Creator");
        EXPECT_EQ(values.back(), u"dried");
    }
}

TEST_F(SampleReportTest, LogTableShowsTheLast2000EntriesOrOneBlankRow) {
    auto sample = Open(Document("log.SMP", nullptr));
    CSampleLog& log = *sample->GetSampleLog();
    const struct {
        int entries;
        std::size_t rows;
        const char16_t* first;
        const char16_t* last;
    } cases[] = {{0, 1, u"", u""}, {3, 3, u"entry 0", u"entry 2"}, {2500, 2000, u"entry 500", u"entry 2499"}};
    // Carries over between the cases, since they share one log: it grows from 0 to 3 entries and
    // then by 2497 more to 2500. The cases must therefore stay in ascending order.
    int added = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entries);
        for (; added < c.entries; ++added) log.AddEntry(CTimeStamp(), CStr::FromUtf8("entry " + std::to_string(added)));
        CReportPageData page(u"Page");
        CReportTableData* previous = page.AddTableItem();
        CReportTableData* item = AddSampleLogTable(log, &page, previous);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetAnchor(), previous);
        EXPECT_EQ(item->GetTitleText(), CStr(res::IDS_SAMPLE_LOG_TITLE));
        ASSERT_EQ(item->GetColumnCount(), 3u);
        const unsigned headings[] = {res::IDS_SAMPLE_LOG_DATE, res::IDS_SAMPLE_LOG_TIME, res::IDS_SAMPLE_LOG_TEXT};
        const std::int32_t widths[] = {100, 100, 500};
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(item->GetColumn(i)->title.GetText(), CStr(headings[i]));
            EXPECT_EQ(item->GetColumn(i)->width, widths[i]);
            EXPECT_EQ(Cells(*item, i).size(), c.rows);
        }
        const std::vector<CStr> texts = Cells(*item, 2);
        // With 2500 entries the oldest 500 are left out, so the table begins at entry 500.
        EXPECT_EQ(texts.front(), c.first);
        EXPECT_EQ(texts.back(), c.last);
        // The blank row of an empty log has no date to check.
        if (c.entries > 0) {
            EXPECT_FALSE(Cells(*item, 0).front().IsEmpty());
        }
    }
    // The title depends on the option at the time the table is made, so the same log now gets the
    // audited one.
    SetOptionFlag(7);
    EXPECT_EQ(GetSampleLogTitleId(), res::IDS_SAMPLE_LOG_TITLE_AUDITED);
    // Without a page the table still gets made and is returned for the caller to hold.
    auto alone = MakeSampleLogTable(log, nullptr);
    ASSERT_TRUE(alone);
    EXPECT_EQ(alone->GetTitleText(), CStr(res::IDS_SAMPLE_LOG_TITLE_AUDITED));
}

TEST_F(SampleReportTest, ReportTitleMarkDestinationAndRefusals) {
    const auto p = Document("s.SMP", u"2");
    const CStr path = Spec(p).GetCompactPath(54);

    // Nothing to report, without user-rights checks: said as information (no error), in the
    // sample's own words, no report.
    auto sample = Open(p);
    // This matters only while option 7 is off; with it on, ReportSampleFile does not ask
    // HasReportData.
    sample->hasData = 0;
    ReportSampleFile(std::move(sample), {}, false);
    EXPECT_EQ(presented.calls, 0);
    EXPECT_EQ(messages->KindOf(CStr(FormatFromResource(res::IDS_SAMPLE_NOTHING_TO_REPORT) % Spec(p).GetFileName())),
              ELogKind::Message);

    // An empty report: 1568 with the path.
    sample = Open(p);
    sample->emptyReport = true;
    ReportSampleFile(std::move(sample), {}, false);
    EXPECT_EQ(presented.calls, 0);
    EXPECT_TRUE(messages->Has(CStr(FormatFromResource(res::IDS_SAMPLE_REPORT_EMPTY) % Spec(p).GetFullPath())));

    // Reported to the screen: title 2656, the application's window (tag 2 gives 201).
    ReportSampleFile(Open(p), {0}, false);
    ASSERT_EQ(presented.calls, 1);
    EXPECT_EQ(presented.title, CStr(res::IDS_SAMPLE_REPORT_TITLE) + path);
    EXPECT_EQ(presented.resourceId, 201);
    EXPECT_FALSE(presented.model->IsFromDataFile());
    EXPECT_EQ(presented.model->GetPageCount(), 1u);
    EXPECT_EQ(presented.output, Spec(p));

    // With user rights checked a sample of status 2 is marked; a file destination names its
    // output after the sample with 3745 appended.
    SetOptionFlag(7);
    ReportSampleFile(Open(p), {2}, false);
    ASSERT_EQ(presented.calls, 2);
    EXPECT_EQ(presented.title, CStr(res::IDS_SAMPLE_REPORT_TITLE_MARKED) + path);
    EXPECT_TRUE(presented.model->IsFromDataFile());
    EXPECT_EQ(presented.output.GetName(), CStr(u"s") + CStr(res::IDS_SAMPLE_REPORT_FILE_SUFFIX));
    EXPECT_EQ(presented.output.GetExtension(), u".SMP");

    // The check flag asks the sample first.
    struct Refusing : TestSample {
        using TestSample::TestSample;
        int CanReport() const override { return 0; }
    };
    auto refusing = std::make_unique<Refusing>(Spec(p), VHI_EXCLUSIVE);
    refusing->Reload();
    ReportSampleFile(std::move(refusing), {}, true);
    // The count is still that of the two reports above, so the refused sample did not reach the
    // presenter.
    EXPECT_EQ(presented.calls, 2);

    // Then, when it is ready, offers its report options: a cancelled edit reports nothing;
    // without the check nothing is offered.
    struct Editing : TestSample {
        // ReportSampleFile deletes the sample, so the counter is a reference to a variable that
        // outlives it.
        Editing(const CFileSpec& spec, bool answer, int& asked) : TestSample(spec, VHI_EXCLUSIVE), answer(answer), asked(asked) {}
        bool EditReportOptions() override {
            ++asked;
            return answer;
        }
        bool answer;
        int& asked;
    };
    // A checked sample is asked once, and its answer decides whether a report follows. In the last
    // row the answer is false but never asked for, so the report is made.
    const struct {
        bool check, answer;
        int asked, reported;
    } editCases[] = {{true, false, 1, 0}, {true, true, 1, 1}, {false, false, 0, 1}};
    for (const auto& c : editCases) {
        int asked = 0;
        // The calls add up over the whole test, so each case compares the difference.
        const int before = presented.calls;
        auto editing = std::make_unique<Editing>(Spec(p), c.answer, asked);
        editing->Reload();
        ReportSampleFile(std::move(editing), {}, c.check);
        EXPECT_EQ(asked, c.asked) << c.check << c.answer;
        EXPECT_EQ(presented.calls - before, c.reported) << c.check << c.answer;
    }
}

TEST_F(SampleReportTest, ProcessReportsSamplesAndLogsAnythingElse) {
    ScopedDataObjectRegistry registry;
    // ProcessSampleFile tests IsOpen straight after creation, so the factory reloads the sample
    // before returning it. The raw pointer passes to the caller, who owns it.
    RegisterDataObjectType(300, [](const CFileSpec& spec, std::int32_t mode) -> CCoordSubset* {
        auto* sample = new TestSample(spec, mode);
        sample->Reload();
        return sample;
    }, 0);
    const auto sample = Document("ok.SMP", nullptr);
    ProcessSampleFile(Spec(sample), {}, false);
    EXPECT_EQ(presented.calls, 1);

    // Type 500 is not registered here, so no sample comes of it: the count stays at 1 and the file
    // name is logged.
    const auto other = MakeDocument("other.DAT", {{500, "x"}});
    ProcessSampleFile(Spec(other), {}, false);
    EXPECT_EQ(presented.calls, 1);
    EXPECT_TRUE(messages->Has(CStr(FormatFromResource(res::IDS_SAMPLE_NOT_REPORTABLE) % Spec(other).GetFileName())));
}

// Kinds 1 and 2 map crosswise to 202 and 201. Kinds 0 and 3 and the values outside the table, 9
// and -1, give 200.
TEST(SampleReportKinds, WindowResourceIdsByApplicationKind) {
    const std::pair<std::int32_t, std::int32_t> table[] = {{0, 200}, {1, 202}, {2, 201}, {3, 200}, {4, 210}, {5, 219},
                                                           {6, 220}, {7, 221}, {8, 222}, {9, 200}, {-1, 200}};
    for (const auto& [kind, id] : table) EXPECT_EQ(MapKindToResourceId(kind), id) << kind;
}

} // namespace
