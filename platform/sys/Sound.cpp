/*
 * Parses RIFF/WAVE files with PCM samples and plays one sound at a time on a background thread.
 * PlaySoundFile reads and parses the file, then gives the samples to the single SoundPlayer, which
 * stops the earlier sound, opens an output and starts the thread. The output comes from the
 * installed maker, or from ALSA when there is none. A mutex serialises starting, stopping and
 * changing the maker; the playing thread never takes it and shares only two atomic flags, so it
 * can be joined while the mutex is held.
 */
#include "platform/sys/Sound.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
#include <utility>

#include <alsa/asoundlib.h>

#include "platform/sys/FileBytes.h"

namespace sys {
namespace {

// Little-endian whatever the host: the bytes 44 AC 00 00 give 0xAC44, which is 44100. The caller
// makes sure that four bytes are there.
std::uint32_t WaveU32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
}

std::uint16_t WaveU16(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[at]) |
                                      (static_cast<std::uint8_t>(bytes[at + 1]) << 8));
}

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// The "fmt " chunk's fields; the extensible form names its true format in the first two bytes
// of its sub-format.
std::optional<WaveFormat> ReadWaveFormat(std::string_view chunk) {
    // The fields read below end at byte 15, so 16 bytes are enough for the plain form.
    if (chunk.size() < 16) return std::nullopt;
    std::uint16_t tag = WaveU16(chunk, 0);
    // An extensible chunk too short to hold its sub-format keeps the extensible tag and is refused
    // by the next test.
    if (tag == kFormatExtensible && chunk.size() >= 26) tag = WaveU16(chunk, 24);
    if (tag != kFormatPcm) return std::nullopt;
    WaveFormat format;
    format.channels = WaveU16(chunk, 2);
    format.sampleRate = WaveU32(chunk, 4);
    format.bitsPerSample = WaveU16(chunk, 14);
    const unsigned blockAlign = WaveU16(chunk, 12);
    const unsigned bits = format.bitsPerSample;
    if (bits != 8 && bits != 16 && bits != 24 && bits != 32) return std::nullopt;
    if (format.channels < 1 || format.channels > 8) return std::nullopt;
    if (format.sampleRate < 1000 || format.sampleRate > 384000) return std::nullopt;
    // Slicing and writing count in FrameBytes, so a file that declares another frame size is
    // refused.
    if (blockAlign != format.FrameBytes()) return std::nullopt;
    return format;
}

// Owns the open device and closes it when destroyed.
class AlsaOutput final : public SoundOutput {
public:
    explicit AlsaOutput(snd_pcm_t* pcm) : m_pcm(pcm) {}
    ~AlsaOutput() override { snd_pcm_close(m_pcm); }

    bool Write(const std::uint8_t* frames, std::size_t frameCount) override {
        while (frameCount > 0) {
            // The device may take fewer frames than offered, so the loop goes on with the rest.
            snd_pcm_sframes_t written = snd_pcm_writei(m_pcm, frames, frameCount);
            // A successful recovery, after an underrun for example, returns 0; nothing advances
            // and the same frames are offered again.
            if (written < 0) written = snd_pcm_recover(m_pcm, static_cast<int>(written), 1);
            if (written < 0) return false;
            frames += static_cast<std::size_t>(written) * m_frameBytes;
            frameCount -= static_cast<std::size_t>(written);
        }
        return true;
    }
    void Drain() override { snd_pcm_drain(m_pcm); }
    void Drop() override { snd_pcm_drop(m_pcm); }

    // Must be set before the first Write, which moves through the samples by it.
    unsigned m_frameBytes = 0;

private:
    snd_pcm_t* m_pcm;
};

// The library writes its complaints to the error stream; a machine without a sound card is
// ordinary here, and the answer says that nothing plays.
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}

std::unique_ptr<SoundOutput> OpenDefaultDevice(const WaveFormat& format) {
    // The static initialiser installs the handler once, ahead of the first open.
    static const bool quiet = (snd_lib_error_set_handler(QuietAlsa), true);
    (void)quiet;
    snd_pcm_format_t pcmFormat = SND_PCM_FORMAT_S16_LE;
    switch (format.bitsPerSample) {
    // WAVE stores 8-bit samples unsigned and wider ones signed; its 24-bit samples are packed in
    // three bytes, hence the 3LE form.
    case 8: pcmFormat = SND_PCM_FORMAT_U8; break;
    case 16: pcmFormat = SND_PCM_FORMAT_S16_LE; break;
    case 24: pcmFormat = SND_PCM_FORMAT_S24_3LE; break;
    case 32: pcmFormat = SND_PCM_FORMAT_S32_LE; break;
    default: return nullptr;
    }
    snd_pcm_t* pcm = nullptr;
    if (snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, 0) < 0) return nullptr;
    // A fifth of a second queued at most: a stop is heard at once.
    constexpr unsigned kLatencyMicroseconds = 200000;
    // The 1 after the rate lets ALSA resample when the device does not offer that rate.
    if (snd_pcm_set_params(pcm, pcmFormat, SND_PCM_ACCESS_RW_INTERLEAVED, format.channels,
                           format.sampleRate, 1, kLatencyMicroseconds) < 0) {
        // No AlsaOutput owns the handle yet, so it is closed by hand.
        snd_pcm_close(pcm);
        return nullptr;
    }
    auto output = std::make_unique<AlsaOutput>(pcm);
    output->m_frameBytes = format.FrameBytes();
    return output;
}

// The one sound of the program. Its thread writes the samples in slices so that a stop is seen
// between two of them; the function-local instance joins it before the program's statics go.
class SoundPlayer {
public:
    ~SoundPlayer() { Stop(); }

    bool Play(Wave wave) {
        std::lock_guard lock(m_mutex);
        // The old thread is joined first: its output is gone before a new one is opened, and
        // assigning to a std::thread that is still joinable would end the program. If the maker
        // then fails, nothing plays.
        StopLocked();
        SoundOutputMaker maker = m_maker ? m_maker : OpenDefaultDevice;
        std::unique_ptr<SoundOutput> output = maker(wave.format);
        if (!output) return false;
        // Both flags are set before the thread starts; set afterwards, m_playing could overwrite
        // the false that a very short sound has already stored.
        m_stop = false;
        m_playing = true;
        m_thread = std::thread([this, wave = std::move(wave), output = std::move(output)] {
            Run(wave, *output);
        });
        return true;
    }

    void Stop() {
        std::lock_guard lock(m_mutex);
        StopLocked();
    }

    // Reads the atomic without the mutex, so it does not wait while a Stop is joining the thread.
    bool IsPlaying() const { return m_playing; }

    SoundOutputMaker SetMaker(SoundOutputMaker maker) {
        std::lock_guard lock(m_mutex);
        StopLocked();
        return std::exchange(m_maker, std::move(maker));
    }

private:
    // The caller holds m_mutex. A thread that ended by itself is still joinable and is joined here
    // too.
    void StopLocked() {
        m_stop = true;
        if (m_thread.joinable()) m_thread.join();
        m_playing = false;
    }

    void Run(const Wave& wave, SoundOutput& output) {
        const std::size_t frameBytes = wave.format.FrameBytes();
        const std::size_t total = wave.samples.size() / frameBytes;
        // A twentieth of a second: 2205 frames at 44100 Hz. 5000 frames then go out as 2205, 2205
        // and 590, with m_stop looked at before each. The minimum of 1 keeps the loop moving.
        const std::size_t slice = std::max<std::size_t>(wave.format.sampleRate / 20, 1);
        bool whole = true;
        for (std::size_t at = 0; at < total; at += slice) {
            if (m_stop || !output.Write(wave.samples.data() + at * frameBytes, std::min(slice, total - at))) {
                whole = false;
                break;
            }
        }
        // A sound written to its end is played out; a stopped or failed one has its queued rest
        // thrown away.
        if (whole && !m_stop) output.Drain();
        else output.Drop();
        m_playing = false;
    }

    std::mutex m_mutex;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_playing{false};
    SoundOutputMaker m_maker;
};

SoundPlayer& Player() {
    static SoundPlayer player;
    return player;
}

} // namespace

std::optional<Wave> ParseWave(std::string_view bytes) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") return std::nullopt;
    std::optional<WaveFormat> format;
    std::size_t at = 12;
    // The position never passes the end of the bytes, so this unsigned subtraction cannot wrap;
    // the skip test at the end of the loop keeps it so.
    while (bytes.size() - at >= 8) {
        const std::string_view id = bytes.substr(at, 4);
        const std::size_t declared = WaveU32(bytes, at + 4);
        at += 8;
        // A declared size beyond the end of the file is cut to what is there, so a truncated file
        // still yields its samples.
        const std::size_t size = std::min(declared, bytes.size() - at);
        if (id == "fmt ") {
            format = ReadWaveFormat(bytes.substr(at, size));
            if (!format) return std::nullopt;
        } else if (id == "data") {
            // The data before its format is not playable.
            if (!format) return std::nullopt;
            // An incomplete last frame is dropped: 10 bytes with 4-byte frames give 8.
            const std::size_t whole = size - size % format->FrameBytes();
            Wave wave;
            wave.format = *format;
            wave.samples.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                                bytes.begin() + static_cast<std::ptrdiff_t>(at + whole));
            return wave;
        }
        // Chunks are padded to an even length.
        const std::size_t skip = size + (size & 1);
        // A 5-byte chunk is skipped as 6 bytes. When nothing lies behind the chunk, the search
        // ends without a sound.
        if (skip >= bytes.size() - at) break;
        at += skip;
    }
    return std::nullopt;
}

bool PlaySoundFile(const std::string& pathUtf8) {
    std::string bytes;
    // A file that cannot be read or played also silences the sound before it, as a failing output
    // does in Play.
    if (ReadFileBytes(pathUtf8, bytes) != FileReadResult::Read) {
        StopSound();
        return false;
    }
    std::optional<Wave> wave = ParseWave(bytes);
    if (!wave || wave->samples.empty()) {
        StopSound();
        return false;
    }
    return Player().Play(std::move(*wave));
}

void StopSound() { Player().Stop(); }

bool IsSoundPlaying() { return Player().IsPlaying(); }

// Stops the current sound before the exchange and answers the earlier maker; an empty one brings
// back the default device.
SoundOutputMaker SetSoundOutputMaker(SoundOutputMaker maker) { return Player().SetMaker(std::move(maker)); }

} // namespace sys
