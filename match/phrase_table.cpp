#include "match/phrase_table.h"

#include "drawing/faces.h"
#include "input/delay.h"
#include "input/mouse.h"
#include "match/situations.h"
#include "speech/answer_wait.h"
#include "speech/click_sign.h"
#include "speech/speak.h"

namespace pimu {
namespace {

constexpr int kRefusalsBeforeTaking = 100;

int DrawAlternative(Game& game) {
  return RoundEven(game.machine.NextRandom() * 4 + 1);
}

}  // namespace

void LoadPhraseTable(Game& game, PhraseTable& table) {
  table.entries = {};
  GameFiles& f = game.machine.Files();
  // On a touch screen Pimu says "tippen" where he says "klicken": the same situations, another
  // file.
  f.OpenTextFile(game.machine.TouchScreen() ? "Pimu_TIP.TOK" : "Pimu_4BR.TOK", FileMode::Read);
  // Every situation needs its group: a table that ends early (empty, cut after a group, or
  // begun with Ctrl-Z) ends the program naming the file, as one cut inside a group does. Without
  // it Pimu would speak empty lines for ever. More groups than situations have no place in the
  // table and are left unread.
  for (int g = 0; g < kSituations; ++g) {
    for (int a = 1; a <= kAlternatives; ++a) {
      PhraseEntry& e = table.at(g, a);
      e.Text = f.ReadLine();
      e.Expression = f.ReadNumber();
      e.WaitMode = f.ReadNumber();
      e.SampleNumber = f.ReadNumber();
    }
  }
  f.CloseTextFile();
}

void ResetUsageCounts(PhraseTable& table) {
  table.UsageCount = {};
  for (int s = 1; s <= 5; ++s) {
    for (int a = 1; a <= kAlternatives; ++a) table.UsageCount[s][a] = 1;
  }
}

std::string SpeakSituation(Game& game, PhraseTable& table, int situation) {
  int k = DrawAlternative(game);
  for (int refusals = 0;
       refusals < kRefusalsBeforeTaking && table.UsageCount[situation][k] > kUsageLimit;
       ++refusals) {
    k = DrawAlternative(game);
  }
  table.UsageCount[situation][k] = static_cast<i16>(table.UsageCount[situation][k] + 1);
  return SpeakEntry(game, table, situation, k);
}

std::string SpeakEntry(Game& game, PhraseTable& table, int situation, int alternative) {
  const PhraseEntry& e = table.at(situation, alternative);
  const bool question = e.WaitMode == kQuestionWait;
  if (question) {
    ShowMouse(game);
    WantClickSign(game);
  }
  if (game.InterjectionRequest == 1) {
    game.InterjectionRequest = static_cast<i16>(RoundEven(game.machine.NextRandom() * 15));
  }
  if (game.InterjectionRequest > 0) {
    // Muted, Pimu only exclaims, and the rest of the line runs without pauses.
    std::string interjection = situation == kTakeADisc ? "...???" : "!";
    game.machine.TraceEvent("speak", {situation, alternative}, interjection);
    Speak(game, e.SampleNumber, interjection, e.Expression, game.FigureX, game.FigureY,
          game.FaceColour);
    SkipPauses(game);
  } else {
    game.machine.TraceEvent("speak", {situation, alternative}, e.Text);
    Speak(game, e.SampleNumber, e.Text, e.Expression, game.FigureX, game.FigureY, game.FaceColour);
  }
  // A question stands in the bubble once more, quietly, while Pimu waits for the answer.
  if (question) {
    Speak(game, e.SampleNumber, "#" + e.Text, e.Expression, game.FigureX, game.FigureY,
          game.FaceColour);
  }
  RestorePauses(game);
  // The wait may lower the face; that belongs to this wait only, not to the table.
  i16 expression = e.Expression;
  std::string answer =
      WaitAfterSpeech(game, game.FigureX, game.FigureY, game.FaceColour, expression, e.WaitMode);
  EndClickSign(game);
  game.machine.TraceEvent("answer", {}, answer);
  game.InterjectionRequest = 0;
  if (question) HideMouse(game);
  return answer;
}

}  // namespace pimu
