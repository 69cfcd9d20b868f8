#pragma once
// How Pimu's voice is made: the espeak-ng voice, the signal chain and the bit rate it is encoded
// at. Every value that shapes the sample files is here, so that the manifest can tell a sample made
// with other settings from a current one.
#include <string>

namespace pimu::voice {

struct VoiceSettings {
  // espeak-ng: German voice with the high, child-like female variant.
  std::string espeakVoice = "de+f3";
  int espeakPitch = 92;  // 0-99
  int espeakWordsPerMinute = 126;
  // The rendered speech is played this much faster than espeak made it, which raises pitch and
  // formants together (the cartoon "chipmunk" lift) and shortens the line by the same factor.
  double lift = 1.12;
  // Silence detection for the trim: samples quieter than this (full scale 1) count as silence.
  double trimThreshold = 0.004;
  double trimKeepSeconds = 0.010;
  double highPassHertz = 80.0;
  // Loudness of every line before the limiter (RMS, full scale 1) and the limiter's ceiling.
  double targetRms = 0.42;
  double limiterCeiling = 0.9;
  // The line level goes from rest (all bits 0) to the modulator's middle and back in a soft ramp,
  // and the speech fades in and out inside it. The line rests around every chunk edge, where the
  // player leaves it low; the speech is cut where it is quietest (loudness over a short window),
  // and a pause quieter than pauseLevel next to a cut is taken up by the rest.
  double restRampSeconds = 0.015;
  double speechFadeSeconds = 0.005;
  double edgeRestSeconds = 0.024;
  double cutWindowSeconds = 0.010;
  double pauseLevel = 0.010;
  // The bit rate the samples are encoded for: SpeechSpeed 9 with the machine's costs.
  int encodeSpeed = 9;

  // One line that names every setting; part of each manifest hash.
  std::string Describe() const;
};

// Bits a second when the player runs at the given SpeechSpeed.
double BitRateAtSpeed(int speechSpeed);

}  // namespace pimu::voice
