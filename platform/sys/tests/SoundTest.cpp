/*
 * Builds WAVE files in memory to check what the parser accepts, then plays such files through an
 * output that records bytes instead of sounding. The fixture installs a maker for these outputs
 * and puts the previous one back afterwards. Writes happen on a thread other than the test's, so
 * both sides share one Recorder under its mutex and wake each other through its condition
 * variable. A stop waits for a write in progress, so a test that holds a write has to let it go
 * from a further thread.
 */
#include "platform/sys/Sound.h"
#include "platform/sys/TempFiles.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

namespace {

// Puts the lowest byte first: 44100 is 0xAC44 and becomes 44 AC 00 00.
std::string Le32(std::uint32_t v) {
    return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
}
std::string Le16(std::uint16_t v) { return {static_cast<char>(v), static_cast<char>(v >> 8)}; }

// `declared` lets the length field disagree with the body; its default means the true size. An odd
// body gets a pad byte that the length leaves out: "abc" declares 3 and occupies 4.
std::string Chunk(const std::string& id, const std::string& body, std::uint32_t declared = 0xFFFFFFFF) {
    std::string chunk = id + Le32(declared == 0xFFFFFFFF ? static_cast<std::uint32_t>(body.size()) : declared) + body;
    if (body.size() % 2) chunk += '\0';
    return chunk;
}

// With `align` 0 the block size is worked out, so 2 channels of 16 bits give 2 * 16 / 8 = 4.
// Passing another value makes a header that contradicts itself.
std::string Fmt(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                std::uint16_t align = 0) {
    if (!align) align = static_cast<std::uint16_t>(channels * bits / 8);
    return Chunk("fmt ", Le16(tag) + Le16(channels) + Le32(rate) + Le32(rate * align) + Le16(align) + Le16(bits));
}

// The extra 4 counts the "WAVE" mark, which belongs to the RIFF body.
std::string Riff(const std::string& chunks) { return "RIFF" + Le32(static_cast<std::uint32_t>(4 + chunks.size())) + "WAVE" + chunks; }

// Steps of 7 repeat only after 256 bytes, so lost, doubled or swapped 400-byte slices show up when
// the bytes are compared.
std::string Samples(std::size_t n) {
    std::string s;
    for (std::size_t i = 0; i < n; ++i) s += static_cast<char>(i * 7);
    return s;
}

TEST(SoundTest, ParseWaveTakesPcmAndRefusesTheRest) {
    // In an extensible header the real format tag opens the sub-format field, here 1 for PCM. The
    // 14 bytes after it are filler, so this case passes only if the parser doesn't insist on their
    // usual content.
    const std::string extensible =
        Chunk("fmt ", Le16(0xFFFE) + Le16(2) + Le32(44100) + Le32(44100 * 4) + Le16(4) + Le16(16) + Le16(22) +
                          Le16(16) + Le32(3) + Le16(1) + std::string(14, '\x01'));
    struct Case {
        const char* name;
        std::string bytes;
        bool parsed;
        unsigned channels, rate, bits;
        std::size_t sampleBytes;
    };
    // The cut-short case declares 4000 bytes but holds 10; at 4 bytes a frame two frames are
    // whole, so 8 bytes remain. The disagreeing block size says 3 where the other fields give 4.
    const Case cases[] = {
        {"16-bit stereo", Riff(Fmt(1, 2, 44100, 16) + Chunk("data", Samples(40))), true, 2, 44100, 16, 40},
        {"8-bit mono after an odd chunk", Riff(Chunk("LIST", "abc") + Fmt(1, 1, 8000, 8) + Chunk("data", Samples(5))),
         true, 1, 8000, 8, 5},
        {"extensible PCM", Riff(extensible + Chunk("data", Samples(8))), true, 2, 44100, 16, 8},
        {"cut short: whole frames only", Riff(Fmt(1, 2, 22050, 16) + Chunk("data", Samples(10), 4000)), true, 2,
         22050, 16, 8},
        {"float samples", Riff(Fmt(3, 2, 44100, 32) + Chunk("data", Samples(8))), false, 0, 0, 0, 0},
        {"block size disagrees", Riff(Fmt(1, 2, 44100, 16, 3) + Chunk("data", Samples(8))), false, 0, 0, 0, 0},
        {"no channels", Riff(Fmt(1, 0, 44100, 16, 2) + Chunk("data", Samples(8))), false, 0, 0, 0, 0},
        {"data before its format", Riff(Chunk("data", Samples(8)) + Fmt(1, 2, 44100, 16)), false, 0, 0, 0, 0},
        {"no data", Riff(Fmt(1, 2, 44100, 16)), false, 0, 0, 0, 0},
        {"a chunk claiming past the end", Riff(Chunk("JUNK", "xy", 0xFFFFFFF0u) + Fmt(1, 1, 8000, 8)), false, 0, 0,
         0, 0},
        {"short format chunk", Riff(Chunk("fmt ", "1234") + Chunk("data", Samples(8))), false, 0, 0, 0, 0},
        {"not RIFF", "RIFX" + Riff("").substr(4), false, 0, 0, 0, 0},
        {"empty", "", false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const std::optional<sys::Wave> wave = sys::ParseWave(c.bytes);
        ASSERT_EQ(wave.has_value(), c.parsed) << c.name;
        // A refused case has no wave to compare, so the zeros in its row are never looked at.
        if (!wave) continue;
        EXPECT_EQ(wave->format.channels, c.channels) << c.name;
        EXPECT_EQ(wave->format.sampleRate, c.rate) << c.name;
        EXPECT_EQ(wave->format.bitsPerSample, c.bits) << c.name;
        EXPECT_EQ(wave->samples.size(), c.sampleBytes) << c.name;
    }
}

// An output that records what it is given; with `hold` set, the first write waits until the
// test lets it go, so a stop can arrive mid-sound.
struct Recorder {
    std::mutex mutex;
    std::condition_variable changed;
    std::string written;
    // `opened` counts calls to the maker, including those that return no device.
    int opened = 0, drained = 0, dropped = 0, writes = 0;
    bool hold = false;
    // The output sets this and never clears it, so a test that waits for it again has to reset it
    // first.
    bool writing = false;
};

class RecordingOutput final : public sys::SoundOutput {
public:
    RecordingOutput(Recorder& r, unsigned frameBytes) : m_r(r), m_frameBytes(frameBytes) {}
    bool Write(const std::uint8_t* frames, std::size_t count) override {
        std::unique_lock lock(m_r.mutex);
        // `count` is in frames, so it is scaled to bytes: 400 frames of 8-bit mono are 400 bytes.
        m_r.written.append(reinterpret_cast<const char*>(frames), count * m_frameBytes);
        ++m_r.writes;
        m_r.writing = true;
        m_r.changed.notify_all();
        // The wait gives up the mutex, which lets the test take it to inspect the record or clear
        // `hold`. The write is recorded before this point, so the test can see that it has begun.
        m_r.changed.wait(lock, [this] { return !m_r.hold; });
        return true;
    }
    void Drain() override { std::lock_guard lock(m_r.mutex); ++m_r.drained; }
    void Drop() override { std::lock_guard lock(m_r.mutex); ++m_r.dropped; }

private:
    Recorder& m_r;
    unsigned m_frameBytes;
};

class SoundPlayback : public ::testing::Test {
protected:
    void SetUp() override {
        m_folder = sys::MakeTempFolder({}, "sound-");
        ASSERT_FALSE(m_folder.empty());
        // The maker captures the fixture, so it has to be replaced before the fixture is
        // destroyed.
        m_previous = sys::SetSoundOutputMaker([this](const sys::WaveFormat& format) -> std::unique_ptr<sys::SoundOutput> {
            std::lock_guard lock(m_rec.mutex);
            ++m_rec.opened;
            if (m_noDevice) return nullptr;
            return std::make_unique<RecordingOutput>(m_rec, format.FrameBytes());
        });
    }
    void TearDown() override {
        // A test that ends at a failed assertion can leave a write held, so it is let go before
        // the rest is undone.
        Release();
        sys::SetSoundOutputMaker(std::move(m_previous));
        std::filesystem::remove_all(m_folder);
    }
    std::string Write(const std::string& name, const std::string& bytes) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is returned.
        std::ofstream(m_folder + name, std::ios::binary) << bytes;
        return m_folder + name;
    }
    void Release() {
        std::lock_guard lock(m_rec.mutex);
        m_rec.hold = false;
        m_rec.changed.notify_all();
    }
    // Gives up silently after 500 pauses of 10 ms, about 5 seconds, so the caller has to check the
    // condition again.
    void WaitUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 500 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

    std::string m_folder;
    Recorder m_rec;
    bool m_noDevice = false;
    sys::SoundOutputMaker m_previous;
};

TEST_F(SoundPlayback, PlaysEverySampleInOrderThenDrains) {
    // Two and a half slices of a twentieth of a second each.
    const std::string samples = Samples(8000 / 20 * 5 / 2);
    ASSERT_TRUE(sys::PlaySoundFile(Write("a.wav", Riff(Fmt(1, 1, 8000, 8) + Chunk("data", samples)))));
    WaitUntil([] { return !sys::IsSoundPlaying(); });
    EXPECT_FALSE(sys::IsSoundPlaying());
    std::lock_guard lock(m_rec.mutex);
    EXPECT_EQ(m_rec.written, samples);
    // A slice is 8000 / 20 = 400 bytes, so the 1000 bytes go out as 400, 400 and 200.
    EXPECT_EQ(m_rec.writes, 3);
    EXPECT_EQ(m_rec.drained, 1);
    EXPECT_EQ(m_rec.dropped, 0);
}

TEST_F(SoundPlayback, AStopOrANewSoundDropsWhatPlays) {
    const std::string path = Write("long.wav", Riff(Fmt(1, 1, 8000, 8) + Chunk("data", Samples(8000))));
    for (const bool byNewSound : {false, true}) {
        {
            std::lock_guard lock(m_rec.mutex);
            m_rec.written.clear();
            m_rec.writes = m_rec.drained = m_rec.dropped = 0;
            m_rec.writing = false;
            m_rec.hold = true;
        }
        ASSERT_TRUE(sys::PlaySoundFile(path));
        {
            std::unique_lock lock(m_rec.mutex);
            // Stopping before the first write has begun could leave `writes` at 0, so the test
            // waits until the output is inside it.
            m_rec.changed.wait(lock, [this] { return m_rec.writing; });
        }
        EXPECT_TRUE(sys::IsSoundPlaying());
        // The stop waits for the output's write in progress, so let it go from another thread.
        std::thread release([this] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            Release();
        });
        if (byNewSound) {
            // The new sound can't be played, yet asking for it still ends the current one.
            EXPECT_FALSE(sys::PlaySoundFile(m_folder + "missing.wav"));
        } else {
            sys::StopSound();
        }
        release.join();
        EXPECT_FALSE(sys::IsSoundPlaying());
        std::lock_guard lock(m_rec.mutex);
        // The file holds 20 slices, so a single write shows that playing ended right after the
        // held one.
        EXPECT_EQ(m_rec.writes, 1) << byNewSound;
        EXPECT_EQ(m_rec.dropped, 1) << byNewSound;
        EXPECT_EQ(m_rec.drained, 0) << byNewSound;
    }
}

TEST_F(SoundPlayback, NothingPlaysWithoutAPlayableFileOrADevice) {
    EXPECT_FALSE(sys::PlaySoundFile(m_folder + "missing.wav"));
    EXPECT_FALSE(sys::PlaySoundFile(Write("text.wav", "not a sound")));
    EXPECT_FALSE(sys::PlaySoundFile(Write("silent.wav", Riff(Fmt(1, 1, 8000, 8) + Chunk("data", "")))));
    // The files are turned down before an output is asked for; only the playable file below gets
    // as far as the maker.
    EXPECT_EQ(m_rec.opened, 0);
    m_noDevice = true;
    EXPECT_FALSE(sys::PlaySoundFile(Write("ok.wav", Riff(Fmt(1, 1, 8000, 8) + Chunk("data", Samples(4))))));
    EXPECT_EQ(m_rec.opened, 1);
    EXPECT_FALSE(sys::IsSoundPlaying());
}

} // namespace
