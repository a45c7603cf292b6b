/*
 * Drives the event-log view as a user would, by clicks, typing and the Return key, and reads the
 * outcome from its rows, filter, settings and report. Listing tests store their events first and
 * then call Open, so the view finds them when it is created; events logged afterwards must reach
 * it live. Other tests stay below the window and check how number texts become expressions and how
 * the settings are laid out as bytes. The report test swaps the presenter for a recording one, so
 * that the finished model can be examined.
 */
#include "InstLogTestSupport.h"

#include "datafiles/CFileManager.h"
#include "datafiles/CSubsetFile.h"
#include "editor/fields/CVHButtonField.h"
#include "editor/fields/CVHCheckField.h"
#include "logging/instlog/CInstLogView.h"
#include "logging/instlog/CInstLogViewFactory.h"
#include "logging/instlog/InstLogViewSettings.h"
#include "logging/LogListings.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CReportDest.h"
#include "report/model/CReportHeaderData.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "report/model/CTableColumnInfo.h"
#include "resources/ids/Logging.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/Application.h"
#include "platform/ui/TestKitGTest.h"

#include <sstream>

namespace {

// A unit whose views keep their settings in a state file of its folder.
class ViewUnit : public FakeUnit {
public:
    using FakeUnit::FakeUnit;
    // The folder text ends in a separator, so the name can follow directly.
    CFileSpec GetStateFile() const override { return CFileSpec(CStr::FromUtf8(GetHardwareFolder().ToUtf8() + "U1.sst")); }
};

// Puts a view on top of the base fixture. The base's unit_ stays a plain FakeUnit; the log, the
// factory and the state file used here belong to viewUnit_.
class InstLogViewTest : public InstLogFixture {
protected:
    void SetUp() override {
        InstLogFixture::SetUp();
        ui::Application::Instance();
        viewUnit_ = std::make_shared<ViewUnit>(folder_, u"U1");
        // Replaces the base's log. Folder and name are the same, so LogPath still points to the
        // file that this log reads.
        log_ = CreateInstLog(viewUnit_);
        ASSERT_TRUE(parent_.Create(ui::WindowKind::Generic, u"Log", ui::WS_VISIBLE, {0, 0, 700, 420}, nullptr, 0));
        // Must come before the state file is written below, and stays until the view is gone.
        CFileManager::CreateInstance(u"Dravelin");
        // The unit's state file exists before its views open it.
        const CFileSpec state = viewUnit_->GetStateFile();
        CSubsetFile file(state, SFileKey{0, state}, 2);
        file.SetAttribute(0, u"Dravelin");
        ASSERT_TRUE(file.WriteAttributes());
        factory_ = std::make_shared<CInstLogViewFactory>(viewUnit_);
        // A test that needs a further category adds it before Open, as the number filter test does
        // with 5.
        for (int c : {0, 1, 2}) factory_->SetCategoryAvailable(c, true);
    }
    void TearDown() override {
        // The reverse of SetUp: the view goes while its parent window and the file manager still
        // exist, and the base removes the folder last.
        view_.reset();
        parent_.DestroyWindow();
        CFileManager::DeleteInstance();
        InstLogFixture::TearDown();
    }
    void Open() {
        // The caller owns the returned view. CreateView runs before reset destroys an earlier
        // view, so a test that reopens has to clear view_ first; otherwise the new view would be
        // created while the old one is still there.
        view_.reset(factory_->CreateView(log_, &parent_, {0, 0, 680, 400}));
        ASSERT_NE(view_, nullptr);
        ui::test::ProcessPending();
    }
    // Every row's message (the text after the last tab).
    std::vector<std::u16string> Messages() const {
        std::vector<std::u16string> out;
        // Without a tab, rfind gives npos and adding 1 wraps to 0, so the whole row is returned. A
        // message that contains a tab would lose its front part.
        for (const CStr& row : view_->GetRows()) out.push_back(row.Str().substr(row.Str().rfind(u'\t') + 1));
        return out;
    }

    ui::Window parent_;
    std::shared_ptr<ViewUnit> viewUnit_;
    std::shared_ptr<CInstLogViewFactory> factory_;
    std::unique_ptr<CInstLogView> view_;
};

TEST_F(InstLogViewTest, ThisSystemShowsThreeBoxesAndRowsWithoutNumbers) {
    log_->LogEvent(0, StampAt(kPinnedTime - 60), CStr(u"Degas started"), true);
    log_->LogEvent(1, StampAt(kPinnedTime - 30), CStr(u"Zero calibrated"), true);
    log_->LogEvent(3, StampAt(kPinnedTime - 10), CStr(u"Service test"), true);
    Open();
    // Boxes 0 to 2 must show and 3 to 5 must not, matching the categories made available in SetUp.
    for (int n = 0; n < 6; ++n) EXPECT_EQ(view_->GetCategoryBox(n)->IsWindowVisible(), n < 3) << n;
    EXPECT_FALSE(view_->GetNumberEdit()->IsWindowVisible());
    EXPECT_EQ(view_->GetSettings().flags[5], 0);
    EXPECT_EQ(view_->GetTabStops(), (std::vector<int>{0, 96, 160}));
    // Newest first; service (category 3) is not available, so not listed.
    EXPECT_EQ(Messages(), (std::vector<std::u16string>{u"Zero calibrated", u"Degas started"}));
    CTimeStamp stamp = StampAt(kPinnedTime - 30);
    std::u16string time = stamp.FormatLocal().Str();
    // A row is the time padded with blanks to 24 characters, a tab, the type name padded to 14, a
    // tab and the message. Calibration has 11 letters, hence the three blanks.
    time.resize(24, u' ');
    EXPECT_EQ(view_->GetRows()[0].Str(), time + u"\tCalibration   \tZero calibrated");
    // Lies outside the temporary folder, so the picture is still there after TearDown.
    const auto shots = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
    std::filesystem::create_directories(shots);
    EXPECT_TRUE(ui::test::GrabPng(view_->GetHandle(), (shots / "InstrumentLogView.png").string()));

    // No box ticked: an empty code list lists nothing.
    EXPECT_TRUE(view_->IsOpen());
    // The boxes start ticked, so one click on each clears it.
    for (int n = 0; n < 3; ++n) ui::test::Click(view_->GetCategoryBox(n)->GetHandle());
    EXPECT_TRUE(view_->GetRows().empty());
    EXPECT_TRUE(view_->GetFilter().codes.empty());
    // The flags went into the state file: a new view starts with them.
    view_.reset();
    Open();
    EXPECT_TRUE(view_->GetRows().empty());
    EXPECT_FALSE(view_->GetCategoryBox(0)->IsChecked());
}

TEST_F(InstLogViewTest, NumberTextsBecomeExpressions) {
    // A text after regex: is taken over as it is. Otherwise the parts between commas become
    // anchored alternatives, with * turned into ".*". A range such as 10-20 empties the whole
    // result, even next to a valid number. Of " a 5 b" only the 5 remains, whereas x7, written
    // without blanks, is kept whole.
    const struct {
        const char16_t* text;
        const char16_t* expression;
    } cases[] = {
        {u"regex:^1[0-9]$", u"^1[0-9]$"}, {u"12, 14", u"(^12$)|(^14$)"}, {u"10-20", u""},
        {u"x7", u"(^x7$)"},               {u"3,1*", u"(^3$)|(^1.*$)"},   {u"1,10-20", u""},
        {u"", u""},                       {u" a 5 b", u"(^5$)"},
    };
    for (const auto& c : cases) EXPECT_EQ(BuildIdFilterExpression(CStr(c.text)).Str(), c.expression) << CStr(c.text).ToUtf8();
    // The limit holds for a single number, not for the digits in total: a count of 999999999
    // passes and 9999999999 does not, yet 12345,67890 passes with ten digits in two numbers. Back
    // references are held to it too.
    const struct {
        const char* expression;
        bool within;
    } counts[] = {{"a{3}", true}, {"a{2,999999999}", true}, {"(1)\\1", true}, {"a{1,9999999999}", false},
                  {"(1)\\11111111111", false}, {"12345,67890", true}};
    for (const auto& c : counts) EXPECT_EQ(ExpressionNumbersWithinLimit(c.expression), c.within) << c.expression;
}

TEST_F(InstLogViewTest, TheNumberFilterListsMatchingCodesAndReportsABadExpression) {
    // Makes the number edit visible, which stays hidden with categories 0 to 2 alone.
    factory_->SetCategoryAvailable(5, true);
    // Written as raw records, because LogEvent would give 12 and 14 the default descriptor, as it
    // does for any type without one.
    WriteFile(LogPath(), Record(12, u"twelve", kPinnedTime - 40) + Record(14, u"fourteen", kPinnedTime - 30) +
                             Record(0, u"analysis", kPinnedTime - 20));
    Open();
    ASSERT_TRUE(view_->GetNumberEdit()->IsWindowVisible());
    // The typed text becomes (^12$), so 14 is left out, and so is the analysis event although its
    // category is available.
    ui::test::Type(view_->GetNumberEdit()->GetHandle(), u"12");
    ui::test::PressKey(ui::VK_RETURN);
    EXPECT_TRUE(view_->IsNumberFilterActive());
    EXPECT_EQ(Messages(), (std::vector<std::u16string>{u"twelve"}));

    // A malformed expression, and a count too long to compile safely, are both reported.
    const char16_t* bad[] = {u"regex:(", u"regex:1{99999999999999999999}", u"regex:(1)\\1111111111111111111111"};
    for (std::size_t i = 0; i < std::size(bad); ++i) {
        // Replaces the former text as a whole. The focus is then set so that Return goes to the
        // edit.
        view_->GetNumberEdit()->SetWindowText(bad[i]);
        ui::test::Focus(view_->GetNumberEdit()->GetHandle());
        ui::test::PressKey(ui::VK_RETURN);
        EXPECT_FALSE(view_->IsNumberFilterActive()) << CStr(bad[i]).ToUtf8();
        // Pending entries pile up over the rounds, so after round i the message must occur i + 1
        // times: one report for each bad text, neither missing nor doubled.
        std::size_t reported = 0;
        for (const auto& e : PendingLogEntries())
            reported += e.text.Str().find(u"not a valid expression") != std::u16string::npos ? 1 : 0;
        EXPECT_EQ(reported, i + 1) << CStr(bad[i]).ToUtf8();
    }
    // Without the filter every category is listed again.
    // Without it the ticked categories are listed (12 and 14 have no descriptor of the log).
    EXPECT_EQ(Messages(), (std::vector<std::u16string>{u"analysis"}));
}

TEST_F(InstLogViewTest, ACommentBecomesAMessageEventAtTheCurrentTime) {
    Open();
    // The button follows the comment text: disabled while it is empty, enabled once something is
    // typed, and disabled again when adding has cleared the edit.
    EXPECT_FALSE(view_->GetButton(CInstLogView::kAddButton)->IsWindowEnabled());
    ui::test::Type(view_->GetCommentEdit()->GetHandle(), u"Pump oil changed");
    ASSERT_TRUE(view_->GetButton(CInstLogView::kAddButton)->IsWindowEnabled());
    ui::test::Click(view_->GetButton(CInstLogView::kAddButton)->GetHandle());
    EXPECT_EQ(view_->GetCommentEdit()->GetWindowText(), u"");
    EXPECT_FALSE(view_->GetButton(CInstLogView::kAddButton)->IsWindowEnabled());
    NInstLog::IteratorPtr it;
    // Runs newest first, so the iterator starts at the comment just added.
    log_->Query(it, 10, AllCodes());
    ASSERT_FALSE(it->IsEnd());
    EXPECT_EQ(it->Current().GetTypeCode(), 2);
    EXPECT_EQ(it->Current().text, CStr(u"Pump oil changed"));
    // The event takes its time from the fixture's clock, which stands at kPinnedTime.
    EXPECT_EQ(it->Current().time.ToTime64(), kPinnedTime);
    // The live event is on top of the list.
    EXPECT_EQ(Messages().front(), u"Pump oil changed");
}

TEST_F(InstLogViewTest, AFullListTakesALiveEventOnTopAndDropsTheOldest) {
    std::ostringstream file;
    // The times rise with i, from 2000 seconds before the pinned time for run 0 to 1001 seconds
    // for run 999. Run 0 is therefore the oldest and stands last in the list.
    for (int i = 0; i < 1000; ++i) file << Record(0, u"run " + CStr::FromUtf8(std::to_string(i)).Str(), kPinnedTime - 2000 + i);
    WriteFile(LogPath(), file.str());
    Open();
    ASSERT_EQ(view_->GetRows().size(), 1000u);
    EXPECT_EQ(Messages().back(), u"run 0");
    // Newer than everything in the file. The list already holds 1000 rows, so run 0 has to leave
    // and run 1 becomes the last row.
    log_->LogEvent(0, StampAt(kPinnedTime), CStr(u"live"), true);
    const auto messages = Messages();
    ASSERT_EQ(messages.size(), 1000u);
    EXPECT_EQ(messages.front(), u"live");
    EXPECT_EQ(messages.back(), u"run 1");
}

TEST_F(InstLogViewTest, TheVersionFourBodyIsPinned) {
    // Compares with literal bytes rather than reading back, since a matching change to both writer
    // and reader would pass a round trip and still break stored settings.
    SInstLogViewSettings settings;
    settings.destination = CReportDest(REPORT_DEST_SCREEN, 1, CFileSpec(), REPORT_FILE_TEXT);
    settings.flags = {1, 0, 1, 0, 1, 1};
    settings.numberText = CStr(u"7");
    std::ostringstream out;
    ASSERT_TRUE(settings.WriteBody(out));
    const std::string body = out.str();
    // The length is given because the literal contains zero bytes, at which a plain conversion
    // would stop. It adds up as 17 bytes up to the empty file, 6 for the rest of the destination,
    // 12 for the flags and 11 for the number text, 46 together. Numbers have their low byte first;
    // the text's length of 4 counts two characters of two bytes.
    const std::string expected(
        // The destination record: version 6, report switch, kind 0, copies 1, the empty file,
        // export switch, file type 4 (text), export variant.
        "\x06" "\x00\x00" "\x00\x00" "\x01\x00"
        "\xE0\x01\x00" "\xE0\x01\x00\x00\x00\x00\x00"
        "\x00\x00" "\x04\x00" "\x00\x00"
        // Six flags, then the number text (tag, version, byte length, "7" and its zero).
        "\x01\x00\x00\x00\x01\x00\x00\x00\x01\x00\x01\x00"
        "\xE0\x01\x00" "\x04\x00\x00\x00" "\x37\x00\x00\x00",
        46);
    EXPECT_EQ(body, expected);
}

TEST_F(InstLogViewTest, SettingsOfEveryVersionReadBack) {
    SInstLogViewSettings written;
    // The last two flags are set, so an older version that wrongly took them over would be
    // noticed.
    written.flags = {1, 0, 1, 0, 1, 1};
    written.numberText = CStr(u"12, 14");
    written.destination.SetKind(REPORT_DEST_FILE);
    std::ostringstream out;
    ASSERT_TRUE(written.WriteBody(out));
    const std::string body = out.str();
    // Destination record (version byte 6 and its body), then six words, then the text.
    const std::string flags("\x01\x00\x00\x00\x01\x00\x00\x00\x01\x00\x01\x00", 12);
    std::ostringstream destination;
    ASSERT_TRUE(WriteReportDestStream(destination, written.destination));
    const std::size_t flagsAt = destination.str().size();
    EXPECT_EQ(body.substr(0, flagsAt), destination.str());
    EXPECT_EQ(body.substr(flagsAt, 12), flags);
    for (std::uint8_t version = 1; version <= 4; ++version) {
        SCOPED_TRACE(version);
        // Version v holds 2 + v flags of two bytes: three flags or 6 bytes in version 1, five
        // flags or 10 bytes in version 3. Version 4 has all six flags and adds the number text, so
        // it keeps the whole body.
        const std::size_t keep = version >= 4 ? body.size() : flagsAt + 2 * (2 + version);
        std::istringstream in(body.substr(0, keep));
        SInstLogViewSettings read;
        // Set beforehand to show that reading a version without the text clears an old value
        // instead of leaving it.
        read.numberText = CStr(u"old");
        ASSERT_TRUE(read.ReadBody(in, version));
        EXPECT_EQ(read.destination.GetKind(), REPORT_DEST_FILE);
        for (int n = 0; n < 6; ++n) EXPECT_EQ(read.flags[static_cast<std::size_t>(n)], n < 2 + version ? written.flags[static_cast<std::size_t>(n)] : 0) << n;
        EXPECT_EQ(read.numberText, version == 4 ? written.numberText : CStr());
    }
    // Five bytes hold two whole flags and half of the third, so reading must fail.
    std::istringstream cut(body.substr(0, flagsAt + 5));
    SInstLogViewSettings read;
    EXPECT_FALSE(read.ReadBody(cut, 4));
}

} // namespace

namespace {

// Collects the cells of the four-column tables on the page and passes over tables of another
// width. A model with more or less than one page gives no rows, which then shows up as a wrong row
// count in the caller.
std::vector<std::vector<std::u16string>> InstLogReportRows(const CReportModel& model) {
    std::vector<std::vector<std::u16string>> rows;
    if (model.GetPageCount() != 1) return rows;
    const CReportPageData& page = **model.PagesBegin();
    for (auto it = page.ItemsBegin(); it != page.ItemsEnd(); ++it) {
        const auto* table = dynamic_cast<const CReportTableData*>(it->get());
        if (!table || table->GetColumnCount() != 4) continue;
        for (std::size_t r = 0; r < table->GetColumn(0)->data->GetRowCount(); ++r) {
            std::vector<std::u16string> row;
            for (const auto& column : table->GetColumns()) row.push_back(column->GetCellText(r).Str());
            rows.push_back(row);
        }
    }
    return rows;
}

} // namespace

// Into a file at most 8000 events, the newest, and a row that says the list is cut; the view's
// filter holds (category and start).
TEST_F(InstLogViewTest, AReportIntoAFileStopsAt8000NewestEventsAndMarksTheCut) {
    std::ostringstream file;
    // Run 0 lies exactly on the start time passed to BuildReport and run 8000 lies 1000 seconds
    // before the pinned time. That makes 8001 matching events, one more than the file limit.
    for (int i = 0; i < 8001; ++i) file << Record(0, u"run " + CStr::FromUtf8(std::to_string(i)).Str(), kPinnedTime - 9000 + i);
    // The newest event of all, but category 3 is not available, so it must neither appear nor use
    // up one of the 8000 places.
    file << Record(3, u"service", kPinnedTime - 5);
    WriteFile(LogPath(), file.str());
    Open();
    view_->GetSettings().destination.SetKind(REPORT_DEST_FILE);
    int shown = 0;
    // The presenter is shared state outside the fixture, and this one refers to a local counter,
    // so it is cleared again right after the report is built.
    InstalledLogReportPresenter() = [&](int frame, const std::shared_ptr<CReportModel>&, const CReportDest& destination,
                                        const CFileSpec& documentFile) {
        ++shown;
        EXPECT_EQ(frame, kLogListingFrame);
        EXPECT_EQ(destination.GetKind(), REPORT_DEST_FILE);
        EXPECT_EQ(documentFile.GetFullPath(), viewUnit_->GetStateFile().GetFullPath());
    };
    const auto model = view_->BuildReport(kPinnedTime - 9000);
    InstalledLogReportPresenter() = nullptr;
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(model->GetTitle().Str(), u"Instrument Log");
    // The header names the unit, not a sample and run.
    const CReportHeaderData* header = (*model->PagesBegin())->GetHeader();
    ASSERT_NE(header, nullptr);
    std::u16string identity;
    // A bar closes each cell, so the search for "Unit 1: U1|" also proves that nothing follows the
    // unit's name in its cell.
    for (const auto& column : header->GetIdentityTable()->GetColumns()) identity += column->GetCellText(1).Str() + u"|";
    EXPECT_NE(identity.find(u"Unit 1: U1|"), std::u16string::npos) << CStr(identity).ToUtf8();
    EXPECT_EQ(identity.find(u"Sample"), std::u16string::npos) << CStr(identity).ToUtf8();
    EXPECT_EQ(identity.find(u"Run"), std::u16string::npos) << CStr(identity).ToUtf8();
    const auto rows = InstLogReportRows(*model);
    // 8000 events and the marking row. Newest first, run 8000 is row 0 and run 1 is row 7999; run
    // 0 is the one cut off.
    ASSERT_EQ(rows.size(), 8001u);
    CTimeStamp newest = StampAt(kPinnedTime - 9000 + 8000);
    EXPECT_EQ(rows[0], (std::vector<std::u16string>{newest.FormatLocalDate().Str(), newest.FormatLocalTime().Str(), u"Analysis",
                                                   u"run 8000"}));
    EXPECT_EQ(rows[7999][3], u"run 1");
    EXPECT_EQ(rows[8000], (std::vector<std::u16string>{u"", u"", u"", CStr(res::IDS_LOGREPORT_CUT).Str()}));

    // On the screen up to 10000; from a later start fewer; with numbers the type column carries them.
    view_->GetSettings().destination.SetKind(REPORT_DEST_SCREEN);
    view_->GetOptions()->showNumbers = true;
    // Run 7999 lies 1001 seconds before the pinned time, exactly on this start, and run 8000 one
    // second later. Two rows remain, without a marking row.
    const auto late = InstLogReportRows(*view_->BuildReport(kPinnedTime - 1001));
    ASSERT_EQ(late.size(), 2u);
    EXPECT_EQ(late[0][2], u"Analysis" + std::u16string(9, u' '));  // " %-8s" of a blank
    EXPECT_EQ(late[1][3], u"run 7999");
}
