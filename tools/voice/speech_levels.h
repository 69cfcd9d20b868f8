#pragma once
// How the speech sounds beside the music in a rendered run: the level around every chunk edge of
// the speech (where the player leaves the speaker line low while the mouth is drawn), the quiet
// floor between words, the speech's and the music's RMS.
#include <vector>

#include "pc/sound_timeline.h"

namespace pimu::voice {

struct SpeechLevels {
  int lines = 0;             // sampled lines heard
  int edges = 0;             // chunk edges measured within them
  double speechRms = 0;      // from the first to the last sounding bit of each line
  double pauseFloorRms = 0;  // 5th percentile of 20 ms windows in which the line plays (not
                             // at rest), away from the chunk edges: the quiet between words
  double edgeMedianRms = 0;  // 20 ms windows centred on the chunk edges
  double edgeWorstRms = 0;
  int edgesAbove30dB = 0;       // edges louder than 30 dB below the speech RMS
  double edgeWorstSeconds = 0;  // where the loudest edge lies
  double musicRms = 0;          // while tones sound before the first speech
  double speechPeak = 0;        // largest sample while the speech plays
  double peak = 0;              // largest sample of the whole run
};

// samples: the run rendered from virtual time 0 at rate. Streams: the sound timeline's 1-bit
// streams (one per chunk played), tones: its tones.
SpeechLevels MeasureSpeechLevels(const std::vector<float>& samples, int rate,
                                 const std::vector<BitStreamEvent>& streams,
                                 const std::vector<ToneEvent>& tones);

// 20 log10(a / b).
double Decibels(double a, double b);

}  // namespace pimu::voice
