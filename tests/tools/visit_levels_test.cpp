// Pimu's voice in a whole visit, as --audio renders it: quiet at every chunk edge of the speech,
// and near enough to the music that one volume suits both.
#include <gtest/gtest.h>

#include "hosts/audio_render.h"
#include "tests/scenario/scenario_fixture.h"
#include "tools/voice/speech_levels.h"

namespace pimu::testing {
namespace {

TEST_F(ScenarioTest, TheSpeechIsQuietAtItsChunkEdgesAndNearTheMusic) {
  ChildPlan plan;
  plan.replies = Replies({{19, {"J"}}, {2, {"J"}}, {4, {"J"}}, {13, {"J", "N"}}});
  plan.column = ThoughtfulColumn;
  // With the music on: the tune plays until its stop point before the greeting.
  ASSERT_EQ(Visit(plan, 2, 3600, "").reason, EndReason::Series);

  const SoundTimeline& timeline = FeedOf(run->machine).sound().Timeline();
  const std::vector<float> sound = RenderAll(timeline, run->machine.Now());
  const voice::SpeechLevels l =
      voice::MeasureSpeechLevels(sound, AudioRenderer::kRate, timeline.Streams(), timeline.Tones());
  ASSERT_GT(l.lines, 20);
  ASSERT_GT(l.edges, 200);
  ASSERT_GT(l.musicRms, 0);
  // Every edge at least 30 dB below the speech, as quiet as the pauses between words.
  EXPECT_EQ(l.edgesAbove30dB, 0);
  EXPECT_LT(voice::Decibels(l.edgeWorstRms, l.speechRms), -30);
  EXPECT_LT(l.edgeWorstRms, 2 * l.pauseFloorRms);
  // The speech within 6 dB of the music, and nothing clipped.
  EXPECT_GT(voice::Decibels(l.speechRms, l.musicRms), -6);
  EXPECT_LT(l.peak, 0.95);
}

}  // namespace
}  // namespace pimu::testing
