// The layer's WAV playback: only RIFF/WAVE files start, a new sound replaces the last, and a stop
// from another thread reaches the player. The machine may have no audio output: what is checked
// is what was started, not what was heard.
#include "platform/ui/Sound.h"
#include "platform/ui/TestKit.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

namespace {

// A tenth of a second of 8 kHz 16-bit mono silence.
std::vector<std::uint8_t> SoundTestWave() {
    const std::uint32_t data = 1600;
    std::vector<std::uint8_t> b;
    auto u32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i))); };
    auto u16 = [&](std::uint16_t v) { b.push_back(static_cast<std::uint8_t>(v)); b.push_back(static_cast<std::uint8_t>(v >> 8)); };
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    u32(36 + data);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    u32(16);
    u16(1);
    u16(1);
    u32(8000);
    u32(16000);
    u16(2);
    u16(16);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    u32(data);
    b.resize(b.size() + data, 0);
    return b;
}

TEST(Sound, StartsOnlyWaveFilesAndStopsFromAnyThread) {
    const auto folder = std::filesystem::temp_directory_path() / ("dravelin-sound-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    auto write = [&](const char* name, const std::vector<std::uint8_t>& bytes) {
        std::ofstream(folder / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return (folder / name).string();
    };
    const std::string wave = write("a.wav", SoundTestWave());
    const std::string other = write("b.wav", SoundTestWave());
    const std::string notWave = write("c.wav", {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'A', 'V', 'I', ' '});

    EXPECT_FALSE(ui::PlaySoundFile((folder / "missing.wav").string()));
    EXPECT_FALSE(ui::PlaySoundFile(notWave));
    EXPECT_EQ(ui::GetStartedSound(), "");

    ASSERT_TRUE(ui::PlaySoundFile(wave));
    EXPECT_EQ(ui::GetStartedSound(), wave);
    ASSERT_TRUE(ui::PlaySoundFile(other));  // replaces the one playing
    EXPECT_EQ(ui::GetStartedSound(), other);
    ui::test::ProcessPending();

    std::thread([] { ui::StopSound(); }).join();
    EXPECT_EQ(ui::GetStartedSound(), "");
    ui::test::ProcessPending();  // the queued stop runs on this thread
    std::filesystem::remove_all(folder);
}

} // namespace
