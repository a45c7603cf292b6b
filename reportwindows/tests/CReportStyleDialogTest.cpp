// The report style dialog on its real widgets, with an item window open that follows the style.
#include "ReportWindowsFixture.h"

#include "foundation/LogDispatch.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/Font.h"
#include "platform/ui/ModalService.h"
#include "platform/ui/TestKit.h"
#include "report/model/CReportDefaultsNotify.h"
#include "reportwindows/CReportStyleDialog.h"
#include "resources/ids/ReportWindows.h"

#include <filesystem>
#include <sstream>

namespace {

// The whole style in its stored form, so that one comparison covers every field written there,
// including those a test does not name.
std::string StyleBytes() {
    std::ostringstream out;
    GetReportStyle().WriteBody(out);
    return out.str();
}

// A control that does not exist counts as disabled. The logo test therefore checks that its
// controls are enabled before it expects them to be disabled.
bool ControlEnabled(const ui::Dialog& d, int id) {
    ui::Window* w = ui::FromHandle(ui::test::Control(d, id));
    return w != nullptr && w->IsWindowEnabled();
}

// Keeps one item window open beside the dialog. Its list of codes grows when the window is told of
// a change, so the tests count entries to see when and how often the style was announced.
class StyleDialogTest : public ReportWindowsTest {
protected:
    void SetUp() override {
        ReportWindowsTest::SetUp();
        // The test's name is part of the path, which keeps the folders of different tests apart.
        dir_ = std::filesystem::temp_directory_path() /
               ("dravelin-style-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        item_.SetRect(MakeItemRect(0, 0, 199, 100), false);
        ASSERT_TRUE(window_.CreateItemWindow(&item_, &host_));
        // Creating the window may already have recorded codes; the tests count from zero.
        window_.codes.clear();
    }
    void TearDown() override {
        // The window goes before the base teardown because its parent, host_, comes from the base
        // fixture.
        window_.DestroyWindow();
        ReportWindowsTest::TearDown();
        std::filesystem::remove_all(dir_);
    }
    // Runs the dialog; `work` works it and must end it.
    void Run(std::function<void(ui::Dialog&)> work) {
        // The answer must be queued before the dialog runs, since RunReportStyleDialog returns
        // only once the dialog has ended. That also lets the callbacks capture the test's locals
        // by reference.
        ui::test::ModalScript script([](const std::string& m) { ADD_FAILURE() << m; });
        script.AnswerDialog(std::move(work));
        RunReportStyleDialog(&host_);
        EXPECT_TRUE(script.Done());
    }

    std::filesystem::path dir_;
    // Declared before window_, which is given its address: members are destroyed in reverse order,
    // so the item outlives the window.
    CReportTextData item_;
    CTestItemWin window_;
};

TEST_F(StyleDialogTest, FieldChangesRedrawAtOnceAndCancelRestoresTheStyle) {
    GetReportStyle().markerHatch = 4;
    // Taken after the hatch is set, because Cancel must return to the style as it was when the
    // dialog opened.
    const std::string before = StyleBytes();
    Run([&](ui::Dialog& d) {
        // The hatch list in its order of values, the current one selected.
        ui::Window* hatch = ui::FromHandle(ui::test::Control(d, res::IDC_STYLE_MARKER_HATCH));
        ASSERT_NE(hatch, nullptr);
        // List positions are not the stored values: value 4 is at position 2, and position 6,
        // chosen further down, stores 1.
        EXPECT_EQ(hatch->SendMessage(ui::CB_GETCURSEL), 2);

        ui::test::Click(ui::test::Control(d, res::IDC_STYLE_SHOW_TITLE));
        EXPECT_FALSE(GetReportStyle().header.showTitle);
        EXPECT_EQ(window_.codes.size(), 1u);  // at once, not at OK
        EXPECT_FALSE(ControlEnabled(d, res::IDC_STYLE_TITLE));

        for (int id : {res::IDC_STYLE_LOGO_FILE, res::IDC_STYLE_LOGO_BROWSE, res::IDC_STYLE_LOGO_HEIGHT,
                       res::IDC_STYLE_LOGO_WIDTH})
            EXPECT_TRUE(ControlEnabled(d, id)) << id;
        ui::test::Click(ui::test::Control(d, res::IDC_STYLE_SHOW_LOGO));
        for (int id : {res::IDC_STYLE_LOGO_FILE, res::IDC_STYLE_LOGO_BROWSE, res::IDC_STYLE_LOGO_HEIGHT,
                       res::IDC_STYLE_LOGO_WIDTH})
            EXPECT_FALSE(ControlEnabled(d, id)) << id;

        ui::test::SelectItem(hatch->GetHandle(), 6);
        EXPECT_EQ(GetReportStyle().markerHatch, 1);
        // A reference into the live style, so it shows the new value after the click, while wasOn
        // keeps a copy of the old one.
        const bool& xLogMajor = GetReportStyle().gridFlags[NRSDefaults::SReportStyleData::GridFlagIndex(false, 0, false)];
        const bool wasOn = xLogMajor;
        ui::test::Click(ui::test::Control(d, 1119));
        EXPECT_NE(xLogMajor, wasOn);
        ui::test::Click(ui::test::Control(d, res::IDC_STYLE_MAJOR_KIND_FIRST));
        EXPECT_EQ(GetReportStyle().majorGridKind, 0);
        // Five changes so far: title, logo, hatch, grid flag and grid kind. Each must have been
        // announced at least once.
        EXPECT_GE(window_.codes.size(), 5u);

        // The 16-bit width fields: 7 is stored on leaving the field, 10 is beyond the limits.
        const std::int16_t frameWidth = GetReportStyle().frameLineWidth;
        for (auto [id, typed] : {std::pair{res::IDC_STYLE_CURVE_WIDTH, u"7"}, {res::IDC_STYLE_FRAME_WIDTH, u"10"}}) {
            // Emptied first, so that the typed digits are the whole text and do not join the old
            // number. Moving the focus to the hatch list then makes the dialog take or refuse the
            // value.
            ui::FromHandle(ui::test::Control(d, id))->SetWindowText(u"");
            ui::test::Type(ui::test::Control(d, id), typed);
            ui::test::Focus(hatch->GetHandle());
        }
        EXPECT_EQ(GetReportStyle().curveLineWidth, 7);
        EXPECT_EQ(GetReportStyle().frameLineWidth, frameWidth);
        // Cleared so that the count after the dialog holds only what Cancel causes.
        window_.codes.clear();
        ui::test::Click(ui::test::Control(d, ui::IDCANCEL));
    });
    EXPECT_EQ(StyleBytes(), before);
    EXPECT_EQ(window_.codes.size(), 1u);  // redrawn with the restored style
}

TEST_F(StyleDialogTest, FontButtonsEditTheirSlotsThroughTheFontDialog) {
    // A reference to the live slot: the checks after the dialog read the edited font through it.
    NRSDefaults::SSingleFontData& title = GetReportStyle().fonts[2];
    title.size = 13;
    title.bold = 1;
    title.italic = 1;
    title.face = CStr(u"DejaVu Sans");
    GetReportStyle().fonts[1].italic = 1;
    GetReportStyle().fonts[1].bold = 0;
    std::vector<std::u16string> styles;
    std::vector<int> heights;
    Run([&](ui::Dialog& d) {
        auto* dialog = dynamic_cast<CReportStyleDialog*>(&d);
        ASSERT_NE(dialog, nullptr);
        const ui::HFONT firstSample = dialog->GetSampleFont(0);
        EXPECT_NE(firstSample, 0u);
        // A second script inside the first one's callback, for the font dialogs opened from the
        // style dialog. Its answers are used in the order of the clicks, slot 2 and then slot 1.
        ui::test::ModalScript fonts([](const std::string& m) { ADD_FAILURE() << m; });
        fonts.AnswerFontDialog([&](ui::FontDialogRequest& r) {
            styles.push_back(r.styleName);
            heights.push_back(r.font.height);
            EXPECT_EQ(r.flags, 0x100C3u);
            // The height stays at -12 and the weight of 400 clears bold. Italic is not touched, so
            // it must still be set afterwards.
            r.font.height = -12;
            r.font.weight = 400;
            r.font.faceName = u"DejaVu Serif";
            r.color = ui::Rgb(10, 20, 30);
            return true;
        });
        fonts.AnswerFontDialog([&](ui::FontDialogRequest& r) {
            styles.push_back(r.styleName);
            // Changed and then cancelled, to show that the edited request is dropped. This height
            // is not recorded, so the list of heights ends up with one entry.
            r.font.height = -40;
            return false;  // cancelled: nothing changes
        });
        ui::test::Click(ui::test::Control(d, res::IDC_STYLE_FONT_FIRST));      // slot 2
        ui::test::Click(ui::test::Control(d, res::IDC_STYLE_FONT_FIRST + 8));  // slot 1
        EXPECT_NE(dialog->GetSampleFont(0), firstSample);  // button + 20 took a new font
        // One notice for two font dialogs: the accepted one announces a change, the cancelled one
        // does not.
        EXPECT_EQ(window_.codes.size(), 1u);
        ui::test::Click(ui::test::Control(d, ui::IDOK));
    });
    EXPECT_EQ(styles, (std::vector<std::u16string>{u"Bold Italic", u"Italic"}));
    EXPECT_EQ(heights, std::vector<int>{-12});  // size 13 at 96 dpi
    EXPECT_EQ(title.size, 13);                  // -12 chosen: the smallest size that gives it
    EXPECT_EQ(title.bold, 0);
    EXPECT_EQ(title.italic, 1);
    EXPECT_EQ(title.face, CStr(u"DejaVu Serif"));
    // The middle part of the chosen colour (10, 20, 30).
    EXPECT_EQ(title.green, 20);
    // The test never sets this size; 13 is what the slot held at the start, and the cancelled -40
    // must not alter it.
    EXPECT_EQ(GetReportStyle().fonts[1].size, 13);
    EXPECT_EQ(CReportStyleDialog::StyleNameFor(true, false), std::u16string(u"Bold"));
    EXPECT_EQ(CReportStyleDialog::StyleNameFor(false, false), std::u16string(u"Regular"));
}

TEST_F(StyleDialogTest, OkSavesTheStyleFileAndAFailedSaveSaysSoAndCloses) {
    {
        ScopedReportStyle saved(CStr::FromUtf8((dir_ / "reportstyle.dta").string()));
        Run([&](ui::Dialog& d) {
            ui::test::Click(ui::test::Control(d, res::IDC_STYLE_SHOW_TITLE));
            ui::test::Click(ui::test::Control(d, ui::IDOK));
        });
        EXPECT_TRUE(std::filesystem::exists(dir_ / "reportstyle.dta"));
    }
    // The folder "missing" is never created, so saving there fails.
    ScopedReportStyle unwritable(CStr::FromUtf8((dir_ / "missing" / "reportstyle.dta").string()));
    ScopedMessageLog log;
    bool ended = false;
    ui::test::ModalScript script([](const std::string& m) { ADD_FAILURE() << m; });
    script.AnswerDialog([&](ui::Dialog& d) {
        ui::test::Click(ui::test::Control(d, res::IDC_STYLE_SHOW_LOGO));
        ui::test::Click(ui::test::Control(d, ui::IDOK));
        // Read within the callback, right after OK, because the dialog reference is only passed in
        // there.
        ended = d.IsEnded();
    });
    RunReportStyleDialog(&host_);
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(ended);
    ASSERT_EQ(PendingLogEntries().size(), 1u);
    EXPECT_EQ(PendingLogEntries()[0].text, CStr(res::IDS_REPORT_STYLE_SAVE_FAILED));
    // The failed save does not undo the change: the logo stays off in the running program.
    EXPECT_FALSE(GetReportStyle().header.showLogo);  // kept in memory
}

TEST_F(StyleDialogTest, Screenshot) {
    NRSDefaults::SReportStyleData& style = GetReportStyle();
    // Slots 1 to 9 all get a face, size and weight, so these do not depend on the style the test
    // starts with.
    const struct {
        int slot;
        const char16_t* face;
        int size;
        bool bold;
    } fonts[] = {{2, u"DejaVu Sans", 20, true},  {3, u"DejaVu Sans", 13, true},   {4, u"DejaVu Sans Mono", 12, false},
                 {5, u"DejaVu Serif", 17, true}, {6, u"DejaVu Serif", 13, false}, {7, u"DejaVu Sans", 11, false},
                 {8, u"DejaVu Sans", 10, false}, {9, u"DejaVu Serif", 12, false}, {1, u"DejaVu Sans", 14, false}};
    for (const auto& f : fonts) {
        style.fonts[static_cast<std::size_t>(f.slot)].face = CStr(f.face);
        style.fonts[static_cast<std::size_t>(f.slot)].size = f.size;
        style.fonts[static_cast<std::size_t>(f.slot)].bold = f.bold ? 1 : 0;
    }
    style.header.title = CStr(u"Surface area laboratory");
    const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    Run([&](ui::Dialog& d) {
        // The picture must be taken before Cancel, which ends the dialog and takes back what was
        // changed in it.
        EXPECT_TRUE(ui::test::GrabFramedPng(d.GetHandle(), (folder / "ReportStyleDialog.png").string()));
        ui::test::Click(ui::test::Control(d, ui::IDCANCEL));
    });
}

} // namespace
