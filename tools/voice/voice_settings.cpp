/*
 * Derives the bit rate from the player's timing costs and writes the voice settings out as one
 * line of text.
 */
#include "tools/voice/voice_settings.h"

#include <cstdio>

#include "pc/costs.h"

namespace pimu::voice {

// The period is in nanoseconds: 25,000 would give 40,000 bits a second.
double BitRateAtSpeed(int speechSpeed) {
  const VirtualTime period = costs::kBitFixed + speechSpeed * costs::kBitWaitPass;
  return static_cast<double>(kNanosPerSecond) / static_cast<double>(period);
}

std::string VoiceSettings::Describe() const {
  char text[512];
  // Arguments must follow the order and types of the format; text beyond 511 characters is cut
  // off. The closing "encoder 1" is fixed text, not a setting.
  std::snprintf(text, sizeof text,
                "voice %s pitch %d wpm %d lift %.4f trim %.4f/%.4f highpass %.1f rms %.3f "
                "ceiling %.3f ramp %.4f fade %.4f edge rest %.4f cut %.4f pause %.4f speed %d "
                "bitrate %.3f encoder 1",
                espeakVoice.c_str(), espeakPitch, espeakWordsPerMinute, lift, trimThreshold,
                trimKeepSeconds, highPassHertz, targetRms, limiterCeiling, restRampSeconds,
                speechFadeSeconds, edgeRestSeconds, cutWindowSeconds, pauseLevel, encodeSpeed,
                BitRateAtSpeed(encodeSpeed));
  return text;
}

}  // namespace pimu::voice
