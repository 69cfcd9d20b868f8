// The wait after a spoken line: a pause with now and then a blink, or, after a question, the
// wait for the answer while the smile slowly fades.
#include "speech/answer_wait.h"

#include "drawing/faces.h"
#include "game_record/chance.h"
#include "input/delay.h"
#include "input/poll_input.h"

namespace pimu {
namespace {

// One waiting block of WaitAfterSpeech: up to 30 passes of Delay 8 with rare blinks.
void WaitingBlock(Game& game, int x, int y, int expression, int multiplier, bool question) {
  for (int pass = 1; pass <= 30; ++pass) {
    Delay(game, 8);
    PollPending(game);
    if (question && !game.PendingKey.empty()) break;
    for (int turn = 1; turn <= 60 * multiplier; ++turn) {
      if (Chance(game, 1, 5000)) {
        DrawEyesShut(game, x, y);
        Delay(game, 20);
        // About one blink in fifty leaves the eyes shut until the next one.
        if (!(game.machine.NextRandom() * 100 <= 2)) {
          i16 gazeX = 0, gazeY = 0;
          DrawEyesOpen(game, x, y, gazeX, gazeY);
        }
      }
      // The wide-open mouth hurries the counter on: its block ends after the first pass.
      if (expression == 0) pass += 2;
    }
    PollPending(game);
    if (!game.PendingKey.empty()) break;
  }
  if (expression == 1) DrawBrowLines(game.screen, x, y, 7);
}

void RestoreBubbleArea(Game& game) {
  const ImageBlock& bubble = game.scene.BubbleAreaImage;
  if (!bubble.Empty()) game.screen.PutImage(330, 90, bubble, PutAction::Pset);
}

}  // namespace

std::string WaitAfterSpeech(Game& game, int x, int y, int faceColour, i16& expression,
                            int waitMode) {
  if (waitMode < kQuestionWait) {
    RestoreBubbleArea(game);
    // A key pressed during the line answers at once.
    if (!game.PendingKey.empty()) return game.PendingKey;
  }
  if (waitMode < 0 || waitMode > kQuestionWait) return "";
  if (waitMode < kQuestionWait) {
    WaitingBlock(game, x, y, expression, waitMode, false);
    return "";
  }
  // A question: wait for the answer while the smile slowly fades.
  for (int k = 21; game.PendingKey.empty() && k > 0; --k) {
    if (expression > 1 && k == 3 * expression) {
      expression = static_cast<i16>(expression - 1);
      game.screen.DrawLine(x - 38, y + 56, x + 38, y + 75, faceColour, LineForm::FilledBox);
      DrawExpression(game, x, y, faceColour, expression);
      Delay(game, 300);
    }
    WaitingBlock(game, x, y, expression, 1, true);
  }
  RestoreBubbleArea(game);
  return game.PendingKey;
}

}  // namespace pimu
