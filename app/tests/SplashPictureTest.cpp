// The splash picture: the GIF walk over frames written byte by byte here, the drawing thread on a
// stepped wait (delays, offsets, disposal on the canvas, one end notice), and the dialog run
// modally, closing itself at the end and whenever its files are missing or unreadable.
#include "app/options/CPictureExDlg.h"
#include "app/options/GifWalk.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/sys/Sound.h"
#include "platform/ui/DC.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TestKit.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <optional>

namespace {

struct SplashGifFrame {
    int colour;  // index into red, green, blue, white
    int left;
    std::optional<int> delay;  // none: no graphic control extension
    int disposal = 0;
};

// A 2 × 1 screen (background white) with 1 × 1 frames, after a comment and a looping extension.
std::vector<std::uint8_t> SplashGif(const std::vector<SplashGifFrame>& frames, bool trailer = true) {
    std::vector<std::uint8_t> b = {'G', 'I', 'F', '8', '9', 'a', 2, 0, 1, 0, 0x81, 3, 0,
                                   255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
    b.insert(b.end(), {0x21, 0xFE, 3, 'a', 'b', 'c', 0});
    b.insert(b.end(), {0x21, 0xFF, 11, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', 3, 1, 0, 0, 0});
    for (const SplashGifFrame& f : frames) {
        if (f.delay)
            b.insert(b.end(), {0x21, 0xF9, 4, static_cast<std::uint8_t>(f.disposal << 2),
                               static_cast<std::uint8_t>(*f.delay & 255), static_cast<std::uint8_t>(*f.delay >> 8), 0, 0});
        // LZW: clear, the colour index, end, in 3-bit codes.
        b.insert(b.end(), {0x2C, static_cast<std::uint8_t>(f.left), 0, 0, 0, 1, 0, 1, 0, 0, 2, 2,
                           static_cast<std::uint8_t>(0x44 | (f.colour << 3)), 1, 0});
    }
    if (trailer) b.push_back(';');
    return b;
}

const std::vector<SplashGifFrame> kThreeFrames = {{0, 0, 10}, {1, 1, 3, 2}, {2, 0, 50}};

TEST(GifWalk, FindsGraphicBlocksWithOffsetsDelaysAndDisposal) {
    const auto gif = SplashGif({{0, 0, 10, 1}, {1, 1, std::nullopt}, {2, 0, 50, 3}});
    const GifLayout layout = WalkGif(gif);
    ASSERT_TRUE(layout.isGif);
    EXPECT_EQ(layout.width, 2);
    EXPECT_EQ(layout.height, 1);
    EXPECT_TRUE(layout.hasBackground);
    EXPECT_EQ(layout.backgroundRgb[0], 255);
    EXPECT_EQ(layout.headerEnd, 25u);
    ASSERT_EQ(layout.blocks.size(), 3u);
    EXPECT_EQ(layout.blocks[0].delay, 10);
    EXPECT_EQ(layout.blocks[0].disposal, 1);
    EXPECT_EQ(layout.blocks[1].delay, -1);  // no graphic control extension
    EXPECT_EQ(layout.blocks[1].left, 1);
    EXPECT_EQ(layout.blocks[1].width, 1);
    EXPECT_EQ(layout.blocks[2].disposal, 3);
    // A rebuilt frame is the header, the block and a trailer.
    const auto one = BuildFrameGif(gif, layout, layout.blocks[1]);
    EXPECT_EQ(one.size(), 25u + 15u + 1u);
    EXPECT_EQ(one.back(), ';');
    EXPECT_EQ(one[25], 0x2C);
}

TEST(GifWalk, StopsAtTheFirstBlockThatDoesNotFitAndRefusesOtherFiles) {
    auto gif = SplashGif(kThreeFrames, false);
    gif.resize(gif.size() - 3);  // the last image's data cut short
    EXPECT_EQ(WalkGif(gif).blocks.size(), 2u);
    EXPECT_FALSE(WalkGif(std::vector<std::uint8_t>{'P', 'N', 'G'}).isGif);
    const auto headerOnly = WalkGif(std::vector<std::uint8_t>{'G', 'I', 'F', '8', '7', 'a'});
    EXPECT_TRUE(headerOnly.isGif);
    EXPECT_TRUE(headerOnly.blocks.empty());
    // An unknown extension label ends the walk.
    auto odd = SplashGif({}, false);
    odd.insert(odd.end(), {0x21, 0x42, 0});
    EXPECT_TRUE(WalkGif(odd).blocks.empty());
}

TEST(GifWalk, FrameWaitsTakeTheDelayUnsigned) {
    const struct {
        std::int32_t delay;
        std::uint64_t ms;
    } cases[] = {{10, 100}, {3, 100}, {5, 50}, {50, 500}, {0, 100}, {-1, 42949672950ull}};
    for (const auto& c : cases) EXPECT_EQ(GifFrameWaitMs(c.delay), c.ms) << c.delay;
}

struct SplashCounter : CPictureEx::CNotify {
    std::atomic<int> done{0};
    void OnPictureDone() override { ++done; }
};

TEST(SplashPicture, PlaysFramesOnAStepClockDrawsThemAtTheirOffsetsAndEndsOnce) {
    CPictureEx picture(CFileSpec(u"/nowhere/"));
    std::vector<std::uint64_t> waits;
    picture.SetFrameWait([&](std::uint64_t ms) {
        waits.push_back(ms);
        return false;
    });
    ASSERT_TRUE(picture.LoadMemory(SplashGif(kThreeFrames)));
    ASSERT_EQ(picture.GetFrames().size(), 3u);
    EXPECT_EQ(picture.GetPictureSize().cx, 2);
    SplashCounter counter;
    picture.AddNotify(&counter);
    EXPECT_FALSE(picture.StartShow());  // an animation answers false
    for (int i = 0; i < 5000 && picture.IsPlaying(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    picture.StopShow();
    EXPECT_EQ(waits, (std::vector<std::uint64_t>{100, 100, 500}));
    EXPECT_EQ(counter.done.load(), 1);
    // Blue drawn over red at (0, 0); green at (1, 0) cleared by disposal 2.
    EXPECT_EQ(picture.GetCanvasPixel(0, 0), ui::Rgb(0, 0, 255));
    EXPECT_EQ(picture.GetCanvasPixel(1, 0), ui::GetSysColor(ui::COLOR_BTNFACE));
    picture.NotifyAll();  // the list is emptied once told: a later click tells no one
    EXPECT_EQ(counter.done.load(), 1);
}

TEST(SplashPicture, StopShowEndsAnEndlessFrameAndTellsNoOne) {
    CPictureEx picture(CFileSpec(u"/nowhere/"));
    ASSERT_TRUE(picture.LoadMemory(SplashGif({{0, 0, std::nullopt}, {1, 1, std::nullopt}})));
    SplashCounter counter;
    picture.AddNotify(&counter);
    picture.StartShow();
    picture.StopShow();
    EXPECT_FALSE(picture.IsPlaying());
    EXPECT_EQ(counter.done.load(), 0);
}

class SplashDialog : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() / ("dravelin-splash-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    void Write(const char* name, const std::vector<std::uint8_t>& bytes) {
        std::ofstream(folder_ / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                              static_cast<std::streamsize>(bytes.size()));
    }
    // Runs the splash; answers whether it closed by itself (after a click when `click`).
    bool RunsToItsEnd(int patience = 400, bool click = false, const char* screenshot = nullptr) {
        bool ended = false;
        ui::test::ModalScript script([](const std::string& m) { ADD_FAILURE() << m; });
        script.AnswerDialog([&](ui::Dialog& d) {
            for (int i = 0; i < patience && !d.IsEnded(); ++i) {
                ui::test::ProcessPending();
                if (click && i == patience / 2) {
                    if (screenshot) Grab(d, screenshot);
                    d.SendMessage(ui::WM_LBUTTONDOWN);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            ended = d.IsEnded();
            if (!ended) d.EndDialog(ui::IDCANCEL);
        });
        CFileSpec folder;
        folder.SetFolderPath(CStr::FromUtf8(folder_.string() + "/"));
        CPictureExDlg dialog(nullptr, folder);
        dialog.RunModal();
        return ended;
    }
    static void Grab(ui::Dialog& d, const char* name) {
        const auto shots = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
        std::filesystem::create_directories(shots);
        std::filesystem::remove(shots / name);
        EXPECT_TRUE(ui::test::GrabFramedPng(d.GetHandle(), (shots / name).string()));
    }
    std::filesystem::path folder_;
};

TEST_F(SplashDialog, ClosesByItselfAtTheEndAndOnEveryFailure) {
    const std::vector<std::uint8_t> wav = {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'};
    const struct {
        const char* what;
        std::optional<std::vector<std::uint8_t>> gif;
        bool withWav;
    } cases[] = {
        {"animation to its end", SplashGif({{0, 0, 5}, {1, 1, 5}}), true},
        {"no sound file", SplashGif(kThreeFrames), false},
        {"no picture file", std::nullopt, true},
        {"a GIF without frames", SplashGif({}), true},
        {"not a picture", std::vector<std::uint8_t>{'n', 'o', 'p', 'e'}, true},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(folder_ / "splash.gif");
        std::filesystem::remove(folder_ / "splash.wav");
        if (c.gif) Write("splash.gif", *c.gif);
        if (c.withWav) Write("splash.wav", wav);
        EXPECT_TRUE(RunsToItsEnd()) << c.what;
    }
}

TEST_F(SplashDialog, AStillPictureStaysUntilClicked) {
    Write("splash.gif", SplashGif({{2, 0, 10}}));
    Write("splash.wav", {'R', 'I', 'F', 'F'});
    EXPECT_FALSE(RunsToItsEnd(40));
    EXPECT_TRUE(RunsToItsEnd(40, true));
    // Any other picture under the name is shown still too, at its own size.
    ui::Bitmap picture(160, 90);
    {
        ui::DC dc(picture);
        dc.FillSolidRect({0, 0, 160, 90}, ui::Rgb(20, 60, 120));
        dc.FillSolidRect({20, 20, 140, 70}, ui::Rgb(240, 200, 40));
    }
    ASSERT_TRUE(picture.SavePng((folder_ / "splash.gif").string()));
    EXPECT_TRUE(RunsToItsEnd(40, true, "SplashPicture.png"));
}

// A sound output paced like a slow device: a stop arrives while samples remain.
struct SplashSoundLog {
    std::atomic<int> opened{0}, drained{0}, dropped{0};
};
class PacedSoundOutput final : public sys::SoundOutput {
public:
    explicit PacedSoundOutput(SplashSoundLog& log) : m_log(log) {}
    bool Write(const std::uint8_t*, std::size_t) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return true;
    }
    void Drain() override { ++m_log.drained; }
    void Drop() override { ++m_log.dropped; }

private:
    SplashSoundLog& m_log;
};

TEST_F(SplashDialog, TheSoundStartsWithTheAnimationAndStopsWhenItEndsOrCloses) {
    SplashSoundLog log;
    sys::SoundOutputMaker previous = sys::SetSoundOutputMaker([&](const sys::WaveFormat&) {
        ++log.opened;
        return std::make_unique<PacedSoundOutput>(log);
    });
    // Four seconds of 8-bit mono at 8 kHz: longer than either show.
    std::vector<std::uint8_t> wav = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0,
                                     1, 0, 1, 0, 0x40, 0x1F, 0, 0, 0x40, 0x1F, 0, 0, 1, 0, 8, 0,
                                     'd', 'a', 't', 'a', 0x00, 0x7D, 0, 0};
    wav.resize(wav.size() + 32000, 0x80);
    Write("splash.wav", wav);
    Write("splash.gif", SplashGif({{0, 0, 5}, {1, 1, 5}}));
    EXPECT_TRUE(RunsToItsEnd());
    EXPECT_EQ(log.opened.load(), 1);
    EXPECT_EQ(log.dropped.load(), 1);
    EXPECT_FALSE(sys::IsSoundPlaying());
    // Endless frames: the click closes the dialog, and the sound goes with the control.
    Write("splash.gif", SplashGif({{0, 0, std::nullopt}, {1, 1, std::nullopt}}));
    EXPECT_TRUE(RunsToItsEnd(40, true));
    EXPECT_EQ(log.opened.load(), 2);
    EXPECT_EQ(log.dropped.load(), 2);
    EXPECT_EQ(log.drained.load(), 0);
    EXPECT_FALSE(sys::IsSoundPlaying());
    sys::SetSoundOutputMaker(std::move(previous));
}

} // namespace
