/*
 * Carries a visit from phase to phase: each phase function does its part and returns the one to
 * follow, until Leave comes back. Entry draws the scene while topping up the tune; SetUp lets the
 * tune run out, empties its table and loads the lines the talking phases need. The match record
 * lives as long as the loop, so counters and saved pictures outlast a single phase.
 */
#include "match/match_routine.h"

#include "drawing/faces.h"
#include "drawing/figure.h"
#include "drawing/match_scene.h"
#include "input/delay.h"
#include "input/mouse.h"
#include "input/muted_icon.h"
#include "input/poll_input.h"
#include "match/greeting_dialogue.h"
#include "match/match_games.h"
#include "match/match_operations.h"
#include "match/match_turns.h"
#include "music/background_tune.h"
#include "pc/pc_codes.h"

namespace pimu {
namespace {

// One pass of a loop that only watches the note queue.
constexpr long kWatchPasses = 10;

void EndOnEscape(Game& game) {
  if (game.machine.PollKey() == kEscKey) game.machine.EndProgram(EndReason::Escape);
}

Phase Entry(Game& game, MatchRecord& match, i16& collar, i16& shirt, i16& headgear) {
  Machine& m = game.machine;
  MusicRefill(game);
  m.SeedRandom(m.ClockSeconds());
  // Repeated between the slower drawing steps: fewer than five queued notes bring the next phrase,
  // so the tune does not run dry.
  TopUpMusic(game, 5);

  DrawMatchScene(game, collar, shirt, headgear, match.figure.x, match.figure.y,
                 match.figure.faceColour);
  // R works from the start of the program: a Pimu muted before the match shows it here too.
  if (game.SpeechMuted != 0) DrawMutedIcon(game.screen);
  match.figure.x = 200;
  match.figure.y = 120;

  // Must come before the two DrawHand calls, or putting the picture back would bring a hand with
  // it.
  match.HandAreaImage = game.screen.SaveImage(241, 250, 312, 354);
  DrawHand(game, match.figure.x, match.figure.y, HandPose::LeftFlat);
  DrawHand(game, match.figure.x, match.figure.y, HandPose::RightFlat);

  TopUpMusic(game, 5);
  EndOnEscape(game);
  Blink(game);
  TopUpMusic(game, 5);
  EndOnEscape(game);

  game.SavedDelayCount = game.DelayCount;
  SkipPauses(game);
  TopUpMusic(game, 5);
  RestorePauses(game);
  return Phase::SetUp;
}

Phase SetUp(Game& game, MatchRecord& match) {
  Machine& m = game.machine;
  QuestionMouseArea(game);
  ClearBoard(game);
  ResetUsageCounts(match.phrases);

  // The tune plays on to its next stop point.
  game.MusicStopRequest = 2;
  Blink(game);
  // Each phrase sounds out before the next is asked for. With phrase 3 playing, 4 and 5 still
  // follow; the refill that reaches 6 clears MusicOn and ends the loop.
  while (game.MusicOn) {
    if (m.QueuedNotes() < 1) {
      MusicRefill(game);
    } else {
      m.CountPasses(kWatchPasses);
    }
  }
  EndOnEscape(game);

  m.PlayMusic(kJingle);
  // Emptied only once MusicOn is false, when MusicRefill returns before it reads a phrase.
  FreeTune(game);
  LoadPhraseTable(game, match.phrases);

  Blink(game);
  game.screen.SetTextColor(15);
  DrawEyesShut(game, match.figure.x, match.figure.y);
  Delay(game, 16);
  i16 gazeX = 0, gazeY = 0;
  DrawEyesOpen(game, match.figure.x, match.figure.y, gazeX, gazeY);
  while (m.QueuedNotes() > 0) m.CountPasses(kWatchPasses);
  FlushKeyboard(game);
  Delay(game, 200);
  // The pause above can catch a key after the flush, so the pending one is dropped last and cannot
  // pass for an answer.
  game.PendingKey.clear();
  return Phase::Greeting;
}

}  // namespace

void MatchRoutine(Game& game, i16& figureX, i16& figureY, i16& faceColour, i16& /*unused*/,
                  i16& collar, i16& shirt, i16& headgear) {
  MatchRecord match(FigureAnchor{figureX, figureY, faceColour});
  Phase phase = Phase::Entry;
  while (phase != Phase::Leave) {
    switch (phase) {
      case Phase::Entry:
        phase = Entry(game, match, collar, shirt, headgear);
        break;
      case Phase::SetUp:
        phase = SetUp(game, match);
        break;
      case Phase::Greeting:
        phase = Greeting(game, match);
        break;
      case Phase::RulesOffer:
        phase = RulesOffer(game, match, false);
        break;
      case Phase::RulesQuestion:
        // True skips the opening line, as when ChildTurn gives up a game.
        phase = RulesOffer(game, match, true);
        break;
      case Phase::Rules:
        phase = RulesExplanation(game, match);
        break;
      case Phase::FirstGame:
        phase = FirstGame(game, match);
        break;
      case Phase::GameStart:
        phase = GameStart(game, match);
        break;
      case Phase::MonkeyTurn:
        phase = MonkeyTurn(game, match);
        break;
      case Phase::ChildTurn:
        phase = ChildTurn(game, match);
        break;
      case Phase::GameEnd:
        phase = GameEnd(game, match);
        break;
      case Phase::Leave:
        break;
    }
  }
}

}  // namespace pimu
