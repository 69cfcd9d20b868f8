// pimu_voice_levels: how loud Pimu's speech is beside the title music, and how quiet the chunk
// edges of the speech are, in the sound of a whole visit as `pimu --headless --audio` renders it.
//   pimu_voice_levels [--seed N] [--time HH:MM:SS] [--wav FILE] GAME_DIR
// The visit: the intro and the title loop with its music, a key on the information page, then a
// child who says yes to everything, plays one game thoughtfully, says no to a second one and
// enters a name. GAME_DIR is copied, so its high-score list stays as it was.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "hosts/audio_render.h"
#include "hosts/wav_writer.h"
#include "tests/support/headless_game.h"
#include "tests/support/reactive_child.h"
#include "tools/voice/speech_levels.h"

namespace {

using namespace pimu;
using namespace pimu::testing;

// The child of the visit, and a key on the information page and on the high-score list.
class Visitor : public Backend {
 public:
  Visitor(ChildPlan plan, const Board& board) : child_(std::move(plan), board) {}
  void OnTime(MachineFeed& m) override {
    const auto& lines = m.TraceLines();
    for (; seen_ < lines.size(); ++seen_) {
      // A key on the information page starts the match; one after the good-bye leaves the
      // high-score list (a name, when the series made the list, is typed by the child).
      const bool information = lines[seen_].find(" page information") != std::string::npos;
      const bool goodBye = lines[seen_].find(" speak 14 ") != std::string::npos;
      if ((information || goodBye) && !keyAt_) keyAt_ = m.NowSeconds() + (goodBye ? 15.0 : 3.0);
    }
    if (keyAt_ && m.NowSeconds() >= *keyAt_) {
      m.PushKey(" ");
      keyAt_.reset();
    }
    child_.OnTime(m);
  }

 private:
  PlannedChild child_;
  std::size_t seen_ = 0;
  std::optional<double> keyAt_;
};

int Usage() {
  std::fprintf(stderr,
               "usage: pimu_voice_levels [--seed N] [--time HH:MM:SS] [--wav FILE] GAME_DIR\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  RunOptions options;
  options.seed = 1;
  options.until = 3600.0;
  std::string wav, gameDir;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--seed" && i + 1 < argc) {
      options.seed = std::stoull(argv[++i]);
    } else if (arg == "--time" && i + 1 < argc) {
      int h = 0, m = 0, s = 0;
      if (std::sscanf(argv[++i], "%d:%d:%d", &h, &m, &s) != 3) return Usage();
      options.startTimeOfDay = h * 3600.0 + m * 60.0 + s;
    } else if (arg == "--wav" && i + 1 < argc) {
      wav = argv[++i];
    } else if (gameDir.empty() && arg[0] != '-') {
      gameDir = arg;
    } else {
      return Usage();
    }
  }
  if (gameDir.empty()) return Usage();

  TempFolder folder;
  std::filesystem::copy(gameDir, folder.path(), std::filesystem::copy_options::recursive);
  std::filesystem::remove(folder.path() / "Pimu.key");
  WholeRun run(folder.path(), options);
  ChildPlan plan;
  plan.replies = {{19, {"J"}}, {2, {"J"}}, {4, {"J"}}, {13, {"N"}}};
  plan.column = ThoughtfulColumn;
  Visitor visitor(std::move(plan), run.game.board);
  run.machine.SetBackend(&visitor);
  run.Go();
  if (std::getenv("PIMU_LEVELS_TRACE"))
    for (const std::string& line : run.Trace()) std::printf("%s\n", line.c_str());

  const SoundTimeline& timeline = FeedOf(run.machine).sound().Timeline();
  const std::vector<float> sound = RenderAll(timeline, run.machine.Now());
  if (!wav.empty()) WriteWav(wav, sound, AudioRenderer::kRate);
  const voice::SpeechLevels l =
      voice::MeasureSpeechLevels(sound, AudioRenderer::kRate, timeline.Streams(), timeline.Tones());
  using voice::Decibels;
  std::printf("visit of %.1f s, seed %llu: %d sampled lines, %d chunk edges within them\n",
              run.machine.NowSeconds(), static_cast<unsigned long long>(options.seed), l.lines,
              l.edges);
  std::printf("music RMS          %.4f\n", l.musicRms);
  std::printf("speech RMS         %.4f  (%+.1f dB against the music)\n", l.speechRms,
              Decibels(l.speechRms, l.musicRms));
  std::printf("floor between words %.4f  (%+.1f dB against the speech)\n", l.pauseFloorRms,
              Decibels(l.pauseFloorRms, l.speechRms));
  std::printf("chunk edges, median %.4f  (%+.1f dB against the speech)\n", l.edgeMedianRms,
              Decibels(l.edgeMedianRms, l.speechRms));
  std::printf("chunk edges, worst  %.4f  (%+.1f dB against the speech) at %.3f s\n", l.edgeWorstRms,
              Decibels(l.edgeWorstRms, l.speechRms), l.edgeWorstSeconds);
  std::printf("edges louder than 30 dB below the speech: %d of %d\n", l.edgesAbove30dB, l.edges);
  std::printf("peak sample        %.4f  (while Pimu speaks %.4f)\n", l.peak, l.speechPeak);
  return 0;
}
