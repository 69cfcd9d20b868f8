#include "match/greeting_dialogue.h"

#include "drawing/board_drawing.h"
#include "drawing/faces.h"
#include "drawing/figure.h"
#include "input/delay.h"
#include "input/mouse.h"
#include "input/poll_input.h"
#include "match/match_operations.h"
#include "match/situations.h"
#include "match/win_detection.h"
#include "speech/answer_wait.h"

namespace pimu {
namespace {

bool ShowsIcon(int greetingCount) {
  return greetingCount == 1 || greetingCount == 5 || greetingCount == 7;
}

// Questions among the explained rules are spoken at full pace.
void SayRule(Game& game, MatchRecord& match, int situation, int alternative) {
  const bool question = match.phrases.at(situation, alternative).WaitMode == kQuestionWait;
  if (question) SkipPauses(game);
  SayEntry(game, match, situation, alternative);
  if (question) RestorePauses(game);
}

// The monkey takes a disc from his stack (his stack shrinks to stackCount) and throws it into
// the column; the child's disc just drops. Returns the landing row.
i16 DemoDisc(Game& game, MatchRecord& match, int player, int stackCount, int column) {
  const bool monkey = player == PlayerMonkey;
  game.machine.SoundTone(300, 0.1);
  if (monkey) {
    DrawDiscStacks(game, StackStep::Monkey, stackCount);
    HandWithDisc(game, match);
  }
  game.machine.SoundTone(3000, 0.1);
  if (monkey) DrawDiscStacks(game, StackStep::Throw, column);
  i16 row = DropDisc(game, column, player);
  if (monkey) HandOnTable(game, match);
  return row;
}

}  // namespace

Phase Greeting(Game& game, MatchRecord& match) {
  bool hello = true;
  for (;;) {
    if (hello) {
      ++match.GreetingCount();
      ScoldCheck(game, match);
      Say(game, match, kHello);
      ScoldCheck(game, match);
    }
    hello = true;

    if (ShowsIcon(match.GreetingCount())) ShowYesNoIcon(game, match);
    MouseSetPosition(game, 450, 160);
    Say(game, match, kOpeningQuestion);
    HideYesNoIcon(game, match);

    if (match.Answer.empty()) {
      const i16 count = match.GreetingCount();
      if (count == 3 || count == 4) {
        ScoldCheck(game, match);
        Say(game, match, kMouseHelp);
        Say(game, match, kButtonHelp);
      } else if (count == 8) {
        return Phase::SetUp;
      }
      Delay(game, 500);
      continue;
    }

    HideYesNoIcon(game, match);
    if (AnswerIs(match, 'N')) {
      // Pimu pleads and asks again, without the hello and without the mouse picture.
      match.Answer.clear();
      game.PendingKey.clear();
      SayInColour(game, match, kPleasePlay, 14);
      WipeFrown(game, match);
      FlushKeyboard(game);
      match.yesNoIcon = YesNoIcon::SkipNext;
    } else if (AnswerIs(match, 'J')) {
      Acknowledge(game, match);
      FlushKeyboard(game);
      game.PendingKey.clear();
      return Phase::RulesOffer;
    } else {
      Scold(game, match);
    }
    hello = false;
  }
}

Phase RulesOffer(Game& game, MatchRecord& match, bool fromQuestion) {
  for (;;) {
    if (!fromQuestion) {
      ScoldCheck(game, match);
      Say(game, match, kRulesOpening);
      ScoldCheck(game, match);
    }
    fromQuestion = false;

    ++match.NagCount;
    MouseSetPosition(game, 500, 150);
    Say(game, match, kRulesQuestion);
    if (!match.Answer.empty()) return AnswerIs(match, 'J') ? Phase::Rules : Phase::FirstGame;

    if (match.NagCount > 2) Say(game, match, kReminder);
    if (match.NagCount > 4) {
      // Pimu lifts his hand and puts it down again: good-bye.
      DrawHand(game, match.figure.x, match.figure.y, HandPose::LeftFlat);
      DrawHand(game, match.figure.x, match.figure.y, HandPose::RightFlat);
      return Phase::Leave;
    }
  }
}

Phase RulesExplanation(Game& game, MatchRecord& match) {
  game.PendingKey.clear();
  match.Answer.clear();
  Acknowledge(game, match);
  ClearBoard(game);
  EmptyBoardPicture(game);

  // The first part: the discs, taking turns, the fall, four in a row.
  for (int d = 1; d <= 5; ++d) {
    ScoldCheck(game, match);
    if (d > 1) RulesDemoStep(game, match, d - 2);
    SayRule(game, match, kRulesFirstPart, d);
  }
  // The second part: a row, a column and a slant of four, and the question.
  for (int d = 1; d <= 5; ++d) {
    ScoldCheck(game, match);
    RulesDemoStep(game, match, d + 3);
    SayRule(game, match, kRulesSecondPart, d);
  }

  match.NagCount = 0;
  for (;;) {
    MouseSetPosition(game, 500, 140);
    if (AnswerIs(match, 'N')) {
      FlushKeyboard(game);
      match.Answer.clear();
      return Phase::RulesQuestion;
    }
    if (match.Answer.empty()) {
      Say(game, match, kReminder);
      SayEntry(game, match, kRulesSecondPart, 5);
      ++match.NagCount;
      if (match.NagCount < 3) continue;
      match.NagCount = 1;
      return Phase::RulesOffer;
    }
    if (AnswerIs(match, 'J')) {
      match.Answer.clear();
      return Phase::FirstGame;
    }
    Say(game, match, kReminder);
    FlushKeyboard(game);
    match.Answer.clear();
    return Phase::RulesQuestion;
  }
}

void RulesDemoStep(Game& game, MatchRecord& match, int step) {
  switch (step) {
    case 0:
      Blink(game);
      break;
    case 1:  // my first disc
      DemoDisc(game, match, PlayerMonkey, 17, 4);
      break;
    case 2:  // yours falls on top of it
      DemoDisc(game, match, PlayerChild, 17, 4);
      Blink(game);
      break;
    case 4:  // four in the bottom row
      Blink(game);
      DemoDisc(game, match, PlayerMonkey, 16, 2);
      Blink(game);
      DemoDisc(game, match, PlayerMonkey, 15, 5);
      Blink(game);
      Blink(game);
      DemoDisc(game, match, PlayerMonkey, 14, 3);
      Blink(game);
      break;
    case 5:  // four in column 5
      DemoDisc(game, match, PlayerMonkey, 13, 5);
      Blink(game);
      DemoDisc(game, match, PlayerMonkey, 12, 5);
      Blink(game);
      Blink(game);
      DemoDisc(game, match, PlayerMonkey, 11, 5);
      Blink(game);
      break;
    case 6: {  // and the slant from (2, 6) up to (5, 3), which is marked
      DemoDisc(game, match, PlayerMonkey, 10, 4);
      const i16 row = DemoDisc(game, match, PlayerMonkey, 9, 3);
      Blink(game);
      FindFourInRow(game, 3, row, PlayerMonkey);
      break;
    }
    case 8:
      Blink(game);
      break;
    default:
      break;
  }
}

}  // namespace pimu
