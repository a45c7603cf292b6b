#pragma once
// Asynchronous playback of a WAV file (a UTF-8 system path), one sound at a time: a new one replaces the one playing.
// Callable from any thread (the player lives on the GUI thread). Without an audio output the
// sound is simply not heard; nothing else changes.

#include <string>

namespace ui {

// False, and nothing started, when the file cannot be read or is not a RIFF/WAVE file.
bool PlaySoundFile(const std::string& path);
void StopSound();
// The file last started and not stopped since; empty when none.
std::string GetStartedSound();

} // namespace ui
