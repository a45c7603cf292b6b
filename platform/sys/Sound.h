#pragma once
// A sound file played in the background: one sound at a time for the whole program, as the old
// desktop's asynchronous playback did. Only uncompressed PCM WAV files are played; a file that is
// missing or malformed, or a machine without an output device, stays silent (the answer says so).
// Tests install their own output, so no test needs or reaches a sound card.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sys {

struct WaveFormat {
    unsigned channels = 0;
    unsigned sampleRate = 0;
    unsigned bitsPerSample = 0;  // 8 (unsigned), 16, 24 or 32 (signed, little-endian)
    unsigned FrameBytes() const { return channels * bitsPerSample / 8; }
};

struct Wave {
    WaveFormat format;
    std::vector<std::uint8_t> samples;  // whole frames, interleaved
};

// Reads a RIFF "WAVE" file's format and sample data. A data chunk longer than the file (a file
// cut short while it was written) gives the whole frames that are there.
std::optional<Wave> ParseWave(std::string_view bytes);

class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    // Queues whole frames, waiting while the device is busy; false ends the sound.
    virtual bool Write(const std::uint8_t* frames, std::size_t frameCount) = 0;
    // Lets what is queued play out.
    virtual void Drain() = 0;
    // Stops at once, dropping what is queued.
    virtual void Drop() = 0;
};

// Opens an output for a format; null when there is none (no device, a format it cannot take).
using SoundOutputMaker = std::function<std::unique_ptr<SoundOutput>(const WaveFormat&)>;

// Starts playing the WAV file at `pathUtf8` and returns at once; a sound still playing is stopped
// first. False when nothing plays.
bool PlaySoundFile(const std::string& pathUtf8);
// Stops the sound playing, if any, and waits until its output is closed.
void StopSound();
bool IsSoundPlaying();

// Answers the maker it replaces; an empty one restores the default output device's.
SoundOutputMaker SetSoundOutputMaker(SoundOutputMaker maker);

} // namespace sys
