#pragma once
// Runs espeak-ng to speak one line into a WAV file.
#include <stdexcept>
#include <string>

#include "tools/voice/voice_settings.h"
#include "tools/voice/wav_file.h"

namespace pimu::voice {

struct EspeakError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// True when the espeak-ng program can be run.
bool EspeakAvailable();
// The version line espeak-ng prints, or an empty text.
std::string EspeakVersion();
// Speaks the UTF-8 text with the settings' voice; workDir holds the text and WAV files meanwhile.
Sound16 RenderWithEspeak(const VoiceSettings& settings, const std::string& utf8Text,
                         const std::string& workDir);

}  // namespace pimu::voice
