#pragma once
// The steps that turn espeak's speech into the modulator's input at the player's bit rate.
// All of them are plain functions over sample vectors (full scale 1.0) and fully deterministic.
#include <vector>

#include "tools/voice/voice_settings.h"
#include "tools/voice/wav_file.h"

namespace pimu::voice {

// Cuts what lies before the first and after the last sample louder than threshold, keeping
// keep samples of margin on both sides. A silent input gives an empty result.
std::vector<double> TrimSilence(const std::vector<double>& x, double threshold, int keep);
// Second-order Butterworth high-pass.
std::vector<double> HighPass(const std::vector<double>& x, double sampleRate, double hertz);
// Band-limited resampling by windowed sinc interpolation (cut-off below the lower Nyquist rate).
std::vector<double> Resample(const std::vector<double>& x, double fromRate, double toRate);
// Scales to the target RMS, then limits softly: ceiling * tanh(x / ceiling).
std::vector<double> LevelAndLimit(const std::vector<double>& x, double targetRms, double ceiling);

// The whole chain for one rendered line: the modulator's input at the encode speed's bit rate,
// from the stream's bit 8 on, laid out around the chunk edges of a sample loaded at loadOffset.
std::vector<double> PrepareVoice(const Sound16& rendered, const VoiceSettings& settings,
                                 int loadOffset);
// The same chain without the rests: the voice as it goes into the modulator, for measurements.
std::vector<double> PrepareSpeechOnly(const Sound16& rendered, const VoiceSettings& settings);

}  // namespace pimu::voice
