/*
 * Checks the diagnostics page from stored settings to painted pixels. A test typically builds a
 * unit configuration from ini text, puts tiles into a CDiagData and then drives the tiles, the
 * collection or a CDiagViewBase over it. AddDiag takes ownership of a tile, so the raw pointers
 * kept by the tests are good only while the collection lives. Time comes from the fixture's
 * stepped clock and answers to questions from its queue, so both have to be set before the call
 * that uses them.
 */
#include "instrument/tests/InstrumentTestSupport.h"

#include "datafiles/CFileManager.h"
#include "datafiles/CSubsetFile.h"
#include "datafiles/CSubsetOptions.h"
#include "foundation/CIniFile.h"
#include "instrument/CInstConfigBase.h"
#include "instrument/diagnostics/CDiagData.h"
#include "instrument/diagnostics/CDiagViewBase.h"
#include "instrument/diagnostics/CMCCtrlLED.h"
#include "instrument/diagnostics/CManifoldOutgasRateDiag.h"
#include "instrument/diagnostics/CServiceDueDiag.h"
#include "platform/ui/DC.h"
#include "resources/ids/Instrument.h"

#include "platform/sys/ProgramFolder.h"

#include <filesystem>
#include <sstream>
#include <string>

namespace {

using instrument_test::InstrumentFixture;

class CountingObserver : public CDiagData::CObserver {
public:
    void OnDiagChanged() override { ++calls; }
    int calls = 0;
};

// A tile of a given size that remembers where it was drawn.
class SizedDiag : public CDiagData::CDiag {
public:
    SizedDiag(CDiagData* owner, int w, int h) : CDiag(owner), w_(w), h_(h) {}
    int GetWidth() const override { return w_; }
    int GetHeight() const override { return h_; }
    void Reset() override {}
    void ShowMenu(int, int, ui::Window*) override { ++menus; }
    int menus = 0;

private:
    int w_, h_;
};

class DiagTest : public InstrumentFixture {
protected:
    // The keys follow the Serial line and so belong to [Dravelin 1], the section that Key reads
    // back. Text that opens a section of its own, such as [private], ends the unit's section
    // there.
    std::shared_ptr<CInstConfigBase> Unit(const std::string& keys) {
        ValidDefaults("[Dravelin 1]\nSerial=4711\n" + keys);
        return std::make_shared<CInstConfigBase>(1, CStr(u"Dravelin"), CStr(u"Dravelin %d"), 3100);
    }
    std::string Key(const char16_t* key) {
        CStr text;
        GetDefaults()->GetIniFile().ReadString(CStr(u"Dravelin 1"), CStr(key), text, 80, CStr(u"<none>"));
        return text.ToUtf8();
    }
    // Has to equal the start value of the fixture's clock, since expected reset times and ages are
    // computed from it.
    static constexpr std::int64_t kNow = 1'715'947'200;
};

// No case stores a reset time, so counting starts now and the days left equal the interval. 30 is
// taken as it stands, while 0, -1, text and 400 fall back to 365.
TEST_F(DiagTest, ServiceCycleSettingsAndTheDaysLeft) {
    struct Case {
        const char* keys;
        int interval;
        int daysLeft;
    };
    const std::string at = std::to_string(kNow);
    const Case cases[] = {
        {"RoughingPumpServiceCycle=0\n", 365, 365},
        {"RoughingPumpServiceCycle=-1\n", 365, 365},
        {"RoughingPumpServiceCycle=x\n", 365, 365},
        {"RoughingPumpServiceCycle=400\n", 365, 365},
        {"RoughingPumpServiceCycle=30\n", 30, 30},
    };
    for (const Case& c : cases) {
        auto config = Unit(c.keys);
        CDiagData data(config);
        CServiceDueDiag diag(&data, config);
        diag.ReloadSettings();
        EXPECT_EQ(diag.GetInterval(), c.interval) << c.keys;
        EXPECT_EQ(diag.GetDaysLeft(), c.daysLeft) << c.keys;
        EXPECT_EQ(Key(u"PumpServiceResetTime"), at) << c.keys;  // no reset time: now is written
    }
    // 365.6 days after the reset: 0 (-0.6 + 0.5 truncates to 0); 366.6: one day overdue.
    const std::pair<double, int> ages[] = {{365.6, 0}, {366.6, -1}, {0.4, 365}};
    // The interval is 365 here. An age of 0.4 days leaves 364.6; adding 0.5 gives 365.1, which
    // truncates to 365, so the first hours do not cost a day.
    for (const auto& [days, left] : ages) {
        const auto reset = kNow - static_cast<std::int64_t>(days * 86400);
        auto config = Unit("PumpServiceResetTime=" + std::to_string(reset) + "\n");
        CDiagData data(config);
        CServiceDueDiag diag(&data, config);
        diag.ReloadSettings();
        EXPECT_EQ(diag.GetDaysLeft(), left) << days;
    }
    // Stored times beyond 32 bits read back whole.
    auto config = Unit("PumpServiceResetTime=4102444800\n");
    CDiagData data(config);
    CServiceDueDiag diag(&data, config);
    diag.ReloadSettings();
    // 4102444800 is above 2147483647, so passing it through a signed 32-bit integer would change
    // it. The ini entry checked next shows that a reload leaves an existing reset time alone.
    EXPECT_EQ(diag.GetResetTime(), 4'102'444'800);
    EXPECT_EQ(Key(u"PumpServiceResetTime"), "4102444800");
}

TEST_F(DiagTest, OverdueTileShowsTheMarkAndResetAsksBothWays) {
    auto config = Unit("PumpServiceResetTime=" + std::to_string(kNow - 400 * 86400) + "\n");
    CDiagData data(config);
    auto* diag = new CServiceDueDiag(&data, config);
    data.AddDiag(std::unique_ptr<CDiagData::CDiag>(diag));
    diag->ReloadSettings();
    ASSERT_LT(diag->GetDaysLeft(), 0);
    ui::Bitmap canvas(170, 120);
    {
        // The DC has a block of its own so that it is finished with the bitmap before the pixels
        // are read.
        ui::DC dc(canvas);
        data.Draw(0, {15, 15, 155, 105}, dc);
    }
    int red = 0;
    // Counts exact matches inside the rectangle given to Draw. Blended pixels at the edges of
    // letters do not add to the sum, hence a low bound instead of a fixed number.
    for (int y = 15; y < 105; ++y)
        for (int x = 15; x < 155; ++x) red += canvas.GetPixel(x, y) == ui::Rgb(179, 0, 0);
    EXPECT_GT(red, 20);  // "OVERDUE" in dark red

    // 2940 answered No, then Yes.
    answers = {kAnswerSecond};
    // ResetSelected below names no tile, so a menu is first opened for tile 0 to select it.
    data.ShowMenu(0, 0, 0, nullptr);
    // The queued No is used up here: the call returns false and the tile stays overdue. The Yes
    // for the second attempt is queued separately.
    EXPECT_FALSE(diag->ResetDiag(true, data.GetName()));
    EXPECT_LT(diag->GetDaysLeft(), 0);
    answers = {kAnswerFirst};
    data.ResetSelected();
    EXPECT_EQ(diag->GetDaysLeft(), 365);
    // A confirmed reset moves the stored time as well as the count shown by the tile.
    EXPECT_EQ(Key(u"PumpServiceResetTime"), std::to_string(kNow));
    EXPECT_TRUE(Shown(u"Reset the pump service counter"));
}

// The cases light one more of LEDs 1 to 3 at 30, 60 and 90 % of the limit. LED 4 is lit at 90 %
// and goes dark again when LED 5 takes over, so those two are not lit together.
TEST_F(DiagTest, LedBarAgainstTheLimit) {
    struct Case {
        float rate, limit;
        std::array<unsigned, 5> leds;
    };
    constexpr unsigned D = res::IDB_LED_DARK, L = res::IDB_LED_LIT;
    // An edge counts as reached: 2.9 of 10 lights nothing, 3.0 lights LED 1. 1.1 x 10 rounds to
    // exactly 11 in doubles, so a rate of 11 is already at the upper edge and lights LED 5, unlike
    // 110 against 100 further down.
    const Case cases[] = {
        {2.9f, 10.0f, {D, D, D, res::IDB_LED4_DARK, res::IDB_LED5_DARK}},
        {3.0f, 10.0f, {L, D, D, res::IDB_LED4_DARK, res::IDB_LED5_DARK}},
        {6.0f, 10.0f, {L, L, D, res::IDB_LED4_DARK, res::IDB_LED5_DARK}},
        {9.0f, 10.0f, {L, L, L, res::IDB_LED4_LIT, res::IDB_LED5_DARK}},
        {11.0f, 10.0f, {L, L, L, res::IDB_LED4_DARK, res::IDB_LED5_LIT}},
        // 1.1 x 100 is a hair above 110 in doubles: 110 still lights LED 4.
        {110.0f, 100.0f, {L, L, L, res::IDB_LED4_LIT, res::IDB_LED5_DARK}},
    };
    for (const Case& c : cases) {
        const auto leds = CManifoldOutgasRateDiag::LedBitmaps(c.rate, c.limit);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(leds[static_cast<std::size_t>(i)], c.leds[static_cast<std::size_t>(i)]) << c.rate << " LED " << i + 1;
    }
}

TEST_F(DiagTest, ValuesObserversAndOneNoticePerHundredMilliseconds) {
    auto config = Unit("");
    CDiagData data(config);
    auto* outgas = new CManifoldOutgasRateDiag(&data, 10.0f);
    data.AddDiag(std::unique_ptr<CDiagData::CDiag>(outgas));
    CountingObserver observer;
    data.AddObserver(&observer);
    data.AddObserver(&observer);
    EXPECT_EQ(observer.calls, 2);  // told at once, each time; listed once
    data.SetValues(0, {4.0});
    data.SetValues(0, {5.0, 6.0});  // two values: the rate stays
    Tick(50);
    data.SetValues(0, {7.0});
    EXPECT_FLOAT_EQ(outgas->GetRate(), 7.0f);
    // 100 ms have now passed since the first change but only 50 since the latest, and no notice
    // has gone out. The rate itself was current at once.
    Tick(50);
    EXPECT_EQ(observer.calls, 2);
    Tick(100);
    EXPECT_EQ(observer.calls, 3);  // three changes, one notice
    Tick(200);
    EXPECT_EQ(observer.calls, 3);
    // One removal undoes both AddObserver calls, because the observer is listed once. The change
    // that follows is therefore not counted.
    data.RemoveObserver(&observer);
    data.SetValues(0, {1.0});
    Tick(200);
    EXPECT_EQ(observer.calls, 3);

    answers = {kAnswerSecond, kAnswerFirst};
    EXPECT_FALSE(outgas->ResetDiag(true, CStr()));
    EXPECT_TRUE(outgas->ResetDiag(true, CStr()));
    EXPECT_EQ(outgas->GetRate(), 0.0f);
}

TEST_F(DiagTest, SectionBytes) {
    auto config = Unit("");
    CDiagData data(config);
    data.AddDiag(std::make_unique<CServiceDueDiag>(&data, config));
    auto* outgas = new CManifoldOutgasRateDiag(&data, 10.0f);
    data.AddDiag(std::unique_ptr<CDiagData::CDiag>(outgas));
    outgas->SetValues({1.5});
    std::ostringstream out;
    ASSERT_TRUE(data.WriteToStream(out));
    // 1.5 as a float is 0x3FC00000, stored lowest byte first as 00 00 C0 3F. The length 7 has to
    // be passed, since the first zero byte would otherwise end the string.
    const std::string golden("\x01" "\x01" "\x01" "\x00\x00\xC0\x3F", 7);
    EXPECT_EQ(out.str(), golden);

    // A different rate goes in first, so the 1.5 checked below can only come from the stream.
    outgas->SetValues({9.0});
    std::istringstream in(golden);
    ASSERT_TRUE(data.ReadFromStream(in));
    EXPECT_FLOAT_EQ(outgas->GetRate(), 1.5f);
    // A short section resets the collection; a newer one is refused.
    outgas->SetValues({9.0});
    // Four bytes end the section after the first byte of the rate, so the read fails with the
    // value incomplete.
    std::istringstream shortIn(std::string("\x01\x01\x01\x00", 4));
    EXPECT_FALSE(data.ReadFromStream(shortIn));
    EXPECT_EQ(outgas->GetRate(), 0.0f);
    std::istringstream newerIn(std::string("\x02\x01\x01\x00\x00\xC0\x3F", 7));
    EXPECT_FALSE(data.ReadFromStream(newerIn));
}

TEST_F(DiagTest, AnOpenCollectionReadsAndWritesItsSectionInTheStateFile) {
    ScopedSubsetOptionsRegistry options;
    CFileManager* manager = CFileManager::CreateInstance(u"Dravelin");
    manager->SetApplicationItems({{0, u"Dravelin", 2}});
    RegisterAllSubsetOptions();
    auto config = Unit("");
    std::filesystem::create_directories(Path("ini/Dravelin"));
    {
        // The unit's state file with a collection stored at rate 1.5.
        CDiagData stored(config);
        auto* outgas = new CManifoldOutgasRateDiag(&stored, 10.0f);
        stored.AddDiag(std::unique_ptr<CDiagData::CDiag>(outgas));
        outgas->SetValues({1.5});
        CSubsetFile file(config->GetStateFileSpec(), SFileKey{0, config->GetStateFileSpec()}, 2);
        ASSERT_TRUE(file.WriteSubset(stored));
        file.SetAttribute(0, u"Dravelin");
        ASSERT_TRUE(file.WriteAttributes());
    }
    // The first pass reads the 1.5 stored above and sets 6.5. The second starts with a new
    // collection, so it can find 6.5 only in the file: SetValues on an open collection saves
    // without a further call.
    for (float expected : {1.5f, 6.5f}) {
        CDiagData data(config);
        auto* outgas = new CManifoldOutgasRateDiag(&data, 10.0f);
        data.AddDiag(std::unique_ptr<CDiagData::CDiag>(outgas));
        data.Reload();
        ASSERT_TRUE(data.IsOpen());
        EXPECT_FLOAT_EQ(outgas->GetRate(), expected);
        data.SetValues(0, {6.5});  // written at once
    }
    CFileManager::DeleteInstance();
}

TEST_F(DiagTest, TilesWrapLikeWordsAndRightClicksFindThem) {
    auto config = Unit("");
    auto data = std::make_shared<CDiagData>(config);
    auto* a = new SizedDiag(data.get(), 140, 90);
    auto* b = new SizedDiag(data.get(), 140, 120);
    auto* c = new SizedDiag(data.get(), 140, 90);
    for (SizedDiag* d : {a, b, c}) data->AddDiag(std::unique_ptr<CDiagData::CDiag>(d));
    // Tiles start at 15,15 with gaps of 15. A tile stays in the row when its width plus the
    // previous right edge fits. The third would need 140 + 310 = 450, more than 300, so it wraps
    // to y = 135 + 15 = 150; a width of 470 holds it.
    const std::vector<ui::Rect> tiles = CDiagViewBase::PlaceTiles(*data, 300);
    ASSERT_EQ(tiles.size(), 3u);
    EXPECT_EQ(tiles[0], (ui::Rect{15, 15, 155, 105}));
    EXPECT_EQ(tiles[1], (ui::Rect{170, 15, 310, 135}));  // 140 + 155 <= 300: same row, taller
    EXPECT_EQ(tiles[2], (ui::Rect{15, 150, 155, 240}));  // below the previous tile's bottom
    const std::vector<ui::Rect> wide = CDiagViewBase::PlaceTiles(*data, 470);
    EXPECT_EQ(wide[2], (ui::Rect{325, 15, 465, 135}));  // a later tile takes the row's height so far
    EXPECT_EQ(wide[0].bottom, 105);                      // an earlier one keeps its own

    OpenMainFrame();
    auto view = std::make_unique<CDiagViewBase>(data, frame.get(), ui::Rect{0, 0, 300, 300}, CDiagViewBase::kBackground);
    view->OnRightButtonUp({160, 20});  // the gap between the first two tiles
    EXPECT_EQ(data->GetSelected(), -1);
    // y = 130 is below tile 0, which ends at 105, but still within tile 1, which reaches down to
    // 135.
    view->OnRightButtonUp({200, 130});
    EXPECT_EQ(data->GetSelected(), 1);
    EXPECT_EQ(b->menus, 1);

    // The collection goes first: the view paints the background only and ignores clicks.
    data.reset();
    // With the collection gone, a, b and c must not be used any more. 20,20 would have hit the
    // first tile.
    view->OnRightButtonUp({20, 20});
    view->OnResetCommand();
    ui::Bitmap canvas(300, 300);
    {
        ui::DC dc(canvas);
        view->DrawContent(dc);
    }
    // 50,50 lies where the first tile was, so background there means that the tile was not drawn.
    EXPECT_EQ(canvas.GetPixel(50, 50), CDiagViewBase::kBackground);
    view.reset();
}

TEST_F(DiagTest, ResetIsGreyedOutsideServiceModeAndReachesTheTileThroughTheView) {
    for (bool service : {false, true}) {
        // The [private] section comes after the unit's own, so StartServiceMode does not become a
        // key of [Dravelin 1].
        auto config = Unit(service ? "[private]\nStartServiceMode=1\n" : "");
        auto data = std::make_shared<CDiagData>(config);
        auto* diag = new CServiceDueDiag(data.get(), config);
        data->AddDiag(std::unique_ptr<CDiagData::CDiag>(diag));
        diag->ReloadSettings();
        OpenMainFrame();
        CDiagViewBase view(data, frame.get(), {0, 0, 300, 200}, CDiagViewBase::kBackground);
        view.OnRightButtonUp({20, 20});
        ui::Menu* menu = diag->GetContextMenu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ((menu->GetMenuState(res::ID_DIAG_RESET, 0) & ui::MF_GRAYED) != 0, !service);
        if (service) {
            // A day is 86400000 ms, which fits into 32 bits. Advancing the clock does not run the
            // software timers, so Recompute is called by hand to bring the count down to 364.
            clock.Advance(86400 * 1000u);  // a day later the counter starts again
            diag->Recompute();
            EXPECT_EQ(diag->GetDaysLeft(), 364);
            answers = {kAnswerFirst};
            EXPECT_TRUE(ui::test::ChoosePopupItem(view, menu->GetHandle(), res::ID_DIAG_RESET));
            EXPECT_EQ(diag->GetDaysLeft(), 365);
        }
        CloseMainFrame();
    }
}

// The diagnostics page as the operator sees it, in "screenshots/DiagnosticsView.png": the pump
// service tile (365 days) and the outgas tile at 90 % of its limit (LEDs 1 to 4 lit).
TEST_F(DiagTest, Screenshot) {
    auto config = Unit("");
    auto data = std::make_shared<CDiagData>(config);
    auto* service = new CServiceDueDiag(data.get(), config);
    data->AddDiag(std::unique_ptr<CDiagData::CDiag>(service));
    auto* outgas = new CManifoldOutgasRateDiag(data.get(), 10.0f);
    data->AddDiag(std::unique_ptr<CDiagData::CDiag>(outgas));
    service->ReloadSettings();
    outgas->SetValues({9.0});
    OpenMainFrame();
    frame->ShowWindow(ui::SW_SHOW);
    CDiagViewBase view(data, frame.get(), {0, 0, 330, 130}, CDiagViewBase::kBackground);
    // The pixels are grabbed from the window, so its pending paint messages have to be handled
    // first.
    ui::test::ProcessPending();
    const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(ui::test::GrabPng(view.GetHandle(), (folder / "DiagnosticsView.png").string()));
    // 5,5 lies in the margin of 15 before the first tile. The second tile starts at 170,15,
    // because 140 + 155 = 295 fits into the view's 330, and the offsets 70 and 80 point near its
    // lower edge.
    EXPECT_EQ(ui::test::GrabPixel(view.GetHandle(), 5, 5), CDiagViewBase::kBackground);
    EXPECT_EQ(ui::test::GrabPixel(view.GetHandle(), 170 + 70, 15 + 80), 0xFFFFFFu);  // inside the second tile
}

} // namespace
