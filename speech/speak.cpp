// Pimu says one line: the text goes into the speech bubble, then the line is played from its
// sample while the mouth moves at random, or mimed letter by letter with a beep each.
#include "speech/speak.h"

#include <algorithm>
#include <cstddef>

#include "drawing/faces.h"
#include "game_record/chance.h"
#include "input/delay.h"
#include "input/mouse.h"
#include "input/poll_input.h"
#include "speech/click_sign.h"
#include "speech/mime_plan.h"
#include "speech/sample_player.h"
#include "speech/speed_setup.h"
#include "speech/word_wrap.h"

namespace pimu {

namespace {

constexpr int kBubbleRow = 8;
constexpr int kBubbleColumn = 45;

bool BelowA(char c) {
  return static_cast<unsigned char>(c) < 'A';
}

// The end of every mimed character; above speed 30 the letters are drawn out further.
void MimePause(Game& game) {
  if (game.SpeechSpeed > 30) Delay(game, game.SpeechSpeed * 10 - 300);
  Delay(game, 18);
}

void Mime(Game& game, const MimeStep& step, int expression, int x, int y, int faceColour) {
  switch (step.kind) {
    case MimeKind::Mark:
      Delay(game, 4);
      break;
    case MimeKind::Blank:
      DrawExpression(game, x, y, faceColour, expression);
      DrawFaceLines(game, x, y, expression);
      if (Chance(game, 10, 100)) {
        Blink(game, x, y);
      } else {
        Delay(game, 4);
      }
      break;
    case MimeKind::Letter:
      if (step.drawMouth) DrawMouthOpen(game, x, y, faceColour, step.opening);
      if (!game.SpeechMuted) game.machine.SoundTone(step.beepHertz, 0.1);
      break;
  }
  MimePause(game);
}

void PlayTestSample(Game& game) {
  PlaySample(game, kTestSampleNumber, {}, [&game] {
    SpeedSetup(game, SpeedSetupMode::KeyStep, game.SpeechSpeed, game.DelayCount);
  });
}

}  // namespace

void Speak(Game& game, int sampleNumber, std::string text, int expression, int x, int y,
           int faceColour) {
  Machine& m = game.machine;
  Screen& s = game.screen;
  // The set-up screen's test sentence: played for ever, nothing shown.
  if (sampleNumber == kTestSampleNumber) {
    PlayTestSample(game);
    return;
  }
  m.TraceEvent("say", {sampleNumber}, text);

  if (game.TextOnlySpeech == 1) RestorePauses(game);
  bool fromSample = false;
  if (game.TextOnlySpeech == 0 && !game.SpeechMuted) {
    fromSample = game.machine.FileExists(SampleFileName(sampleNumber));
  }

  s.MoveTextCursor(kBubbleRow, kBubbleColumn);
  bool silent = false;
  if (!text.empty() && text[0] == '#') {
    text.erase(0, 1);
    s.SetTextColor(1);
    silent = true;
  } else {
    // A key or a click made before the line does not answer it.
    game.PendingKey.clear();
    m.MouseForgetPress();
  }
  const std::string padded = " " + text + " ";
  HideMouse(game);

  const std::vector<int> lines = WrapLineNumbers(padded);
  const bool mimed = !fromSample && !silent;
  std::vector<MimeStep> mime;
  if (mimed) mime = PlanMime(padded);
  int line = 0;
  for (std::size_t i = 0; i < padded.size(); ++i) {
    if (lines[i] != line) {
      line = lines[i];
      // Rows below the screen are not there: further lines overwrite the last row.
      s.MoveTextCursor(std::min(kBubbleRow + line, s.Rows()), kBubbleColumn);
    }
    if (padded[i] == ' ' && i + 1 < padded.size()) PollPending(game);
    s.PrintText(std::string(1, UpperCaseLetter(padded[i])), false);
    if (mimed) {
      Mime(game, mime[i], expression, x, y, faceColour);
      ShowClickSign(game);
    }
  }

  if (!fromSample) {
    ShowMouse(game);
    s.SetTextColor(15);
    if (silent) return;
    // Time to read: longer for every blank, digit and mark, with a blink now and then.
    for (char c : padded) {
      if (!BelowA(c)) continue;
      Delay(game, 20);
      if (Chance(game, 10, 100)) {
        Blink(game, x, y);
      } else {
        Delay(game, 20);
      }
      Delay(game, 20);
      ShowClickSign(game);
    }
    PollPending(game);
    return;
  }

  if (!silent) {
    PlaySample(game, sampleNumber,
               [&] {
                 double opening = std::min(m.NextRandom() + 0.2, 1.0);
                 DrawMouthOpen(game, x, y, faceColour, opening);
                 ShowClickSign(game);
               },
               {});
    ShowClickSign(game);
    DrawExpression(game, x, y, faceColour, expression);
    DrawFaceLines(game, x, y, expression);
    if (Chance(game, 10, 100)) Blink(game, x, y);
    for (char c : padded) {
      if (BelowA(c) && Chance(game, 10, 100)) Blink(game, x, y);
    }
    Delay(game, 5 * static_cast<int>(padded.size()));
  }
  PollPending(game);
  ShowMouse(game);
  s.SetTextColor(15);
}

void DrawMouthOpen(Game& game, int x, int y, int faceColour, double opening) {
  Screen& s = game.screen;
  const int r = RoundEven(game.machine.NextRandom() * 5);
  s.DrawLine(x - 22, y + 50, x + 22, y + 81, faceColour, LineForm::FilledBox);
  s.DrawCircle(x, y, 85, 4, 4.36, 5.05, 0.8);
  s.DrawCircle(x, y + 66, 21 - r, 8, std::nullopt, std::nullopt, opening / 1.5);
  s.FloodFill(x, y + 65, 12, 8);
  if (opening > 0.4) {
    // Open mouth: dark inside with teeth above and below.
    const int inner = RoundEven(18 - 0.6 * r);
    const double aspect = opening / 2.5;
    s.DrawCircle(x, y + 66, inner, 8, std::nullopt, std::nullopt, aspect);
    s.FloodFill(x, y + 65, 4, 8);
    s.DrawCircle(x, y + 67, inner, 15, 0.6, 2.5, aspect);
    s.DrawCircle(x, y + 65, inner, 15, 4.0, 5.4, aspect);
  } else {
    // Closed lips.
    s.DrawCircle(x, y + 65, 15, 4, 3.4, 6.0, 0.6);
    s.DrawCircle(x, y + 67, 15, 4, 3.4, 6.0, 0.1);
    s.FloodFill(x, y + 70, 12, 4);
  }
  const int k = RoundEven(opening * 10);
  s.DrawLine(x - 15, y + 40, x - 30, y + 60, 8, LineForm::Line, 0x1234);
  s.DrawLine(x + 15, y + 40, x + 30, y + 60, 8, LineForm::Line, 0x1234);
  s.DrawLine(x - 3, y + 48, x - 6, y - k + 63, 8, LineForm::Line, 0x1212);
  s.DrawLine(x + 3, y + 47, x + 6, y - k + 61, 8, LineForm::Line, 0x5454);
}

}  // namespace pimu
