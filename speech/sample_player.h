#pragma once
// The 1-bit speech sample player.
#include <functional>
#include <string>

#include "game_record/game.h"

namespace pimu {

constexpr int kSampleBufferSize = 40'002;
constexpr int kNumberedLoadOffset = 4'000;
constexpr int kChunkBytes = 2'048;
constexpr int kTestSampleNumber = 999;

// "TON_4BR\SAY_" + at least four digits + ".ton"; 999 gives "Say_test.ton".
std::string SampleFileName(int sampleNumber);

// Loads a sample and plays it chunk by chunk. beforeChunk runs before each chunk (the mouth),
// afterChunk after it (the set-up screen's key step). The test sample (999) repeats for ever.
void PlaySample(Game& game, int sampleNumber, const std::function<void()>& beforeChunk,
                const std::function<void()>& afterChunk);

}  // namespace pimu
