/*
 * Feeds the background tune to the note queue one phrase at a time. BuildTune fills the table, and
 * callers then top up the queue often enough to keep it sounding; each refill moves on one phrase,
 * until a stop request meets a stop point.
 */
#include "music/background_tune.h"

#include "input/poll_input.h"

namespace pimu {
namespace {

// The 15 phrases of the tune. Only phrase 1 sets the tempo; most inherit octave and length.
const char* const kPhrases[16] = {
    "",
    "T120 O2L16cdefgabO3c ",
    "O2baO3cO2agdag fdgfecfe",
    "dc#dc#defd cdefgabO3c",
    "O2baO3cO2ageag fdgfecfe",
    "dfO1abO2L8cP8",
    "O2L16dedc#dO1gbO2d",
    "efedeO1gO2ce fgfdefec",
    "dO1gf#gabO2cc#",
    "dedc#dO1gbO2d",
    "efedeO1gO2ce fgfdefec",
    "dgfedfed cdefgabO3c",
    "O2baO3cO2ageag fdgfecfe",
    "dc#dc#defd cdefgabO3c",
    "O2baO3cO2ageag",
    "fdgfecfe dfO1abO2c P8",
};

// Tested on the phrase about to be queued: a stop at 6 means that 5 was the last one heard.
bool IsStopPoint(int phrase) {
  return phrase == 1 || phrase == 6 || phrase == 9 || phrase == 12;
}

}  // namespace

void BuildTune(Game& game) {
  for (auto& row : game.tune.TuneTable) row.fill("");
  for (int i = 1; i <= 15; ++i) game.tune.TuneTable[0][i] = kPhrases[i];
  game.tune.built = true;
}

void FreeTune(Game& game) {
  for (auto& row : game.tune.TuneTable) row.fill("");
  game.tune.built = false;
}

bool OptionGiven(Game& game, char letter) {
  std::string options = game.machine.CommandLine() + game.OptionString;
  return options.find(letter) != std::string::npos;
}

// The options and pending input are looked at even when the music is off.
void MusicRefill(Game& game) {
  if (OptionGiven(game, '!')) game.MusicOn = false;
  if (OptionGiven(game, 'P')) game.TextOnlySpeech = 1;
  PollPending(game);
  if (!game.MusicOn) return;
  TuneState& tune = game.tune;
  tune.MusicPhrase = static_cast<i16>(tune.MusicPhrase + 1);
  if (game.MusicStopRequest > 0 && IsStopPoint(tune.MusicPhrase)) {
    game.MusicOn = false;
    return;
  }
  // After phrase 15 the count reaches 16 and goes back to 1.
  if (tune.MusicPhrase > 15) tune.MusicPhrase = 1;
  const std::string& phrase = tune.TuneTable[tune.TuneRow & 3][tune.MusicPhrase];
  game.machine.PlayMusic("MB" + phrase);
}

void TopUpMusic(Game& game, int n) {
  if (game.machine.QueuedNotes() < n) MusicRefill(game);
}

}  // namespace pimu
