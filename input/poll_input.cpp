#include "input/poll_input.h"

#include <algorithm>

#include "input/mouse.h"
#include "input/muted_icon.h"
#include "pc/pc_codes.h"

namespace pimu {
namespace {

void ToggleMute(Game& game) {
  game.SpeechMuted = !game.SpeechMuted;
  if (game.SpeechMuted) {
    DrawMutedIcon(game.screen);
  } else {
    EraseMutedIcon(game.screen);
  }
  game.machine.SoundTone(1000, 1);
}

void HideIfShown(Game& game) {
  if (game.MouseShown == 1) HideMouse(game);
}

// Esc: the way out the game record names, and the end of the program should that come back.
[[noreturn]] void QuitByEscape(Game& game) {
  HideIfShown(game);
  if (game.onEscape) game.onEscape(game);
  game.machine.EndProgram(EndReason::Escape);
}

// The key of this poll; the rest of the buffer is thrown away. Until the graphics screen is up
// (the calibration, the intro texts being read) keys wait in the buffer instead: Esc would draw
// the quit screen over the text screen, R its icon on a page about to be cleared. The two reads
// of an empty buffer take their time all the same.
void ReadKeyboard(Game& game, std::string& target) {
  Machine& m = game.machine;
  if (game.screen.Mode() != 0) {
    target = m.PollKey();
    FlushKeyboard(game);
    return;
  }
  target.clear();
  for (int read = 0; read < 2 && !m.KeyWaiting(); ++read) m.PollKey();
}

void MovePointerByKey(Game& game, char scan, int x, int y) {
  switch (scan) {
    case 'M':
      x += 10;
      break;
    case 'K':
      x -= 10;
      break;
    case 'H':
      y -= 10;
      break;
    case 'P':
      y += 10;
      break;
    default:
      break;  // any other extended key goes the same way, with the pointer left where it was
  }
  HideMouse(game);
  MouseSetPosition(game, x, y);
  ShowMouse(game);
}

// Both buttons at once end the program on the spot.
void EndOnBothButtons(Game& game, int buttons) {
  if (buttons != 3) return;
  HideIfShown(game);
  game.machine.EndProgram(EndReason::Buttons);
}

void ChangeSpeechSpeed(Game& game, bool slower) {
  Screen& s = game.screen;
  if (s.ReadPixel(330, 90) != 7) {
    int row = s.TextCursorRow(), column = s.TextCursorColumn();
    s.MoveTextCursor(12, 44);
    s.PrintText("Tempo: ", true);
    s.MoveTextCursor(row, column);
    s.DrawLine(330, 90, 630, 200, 7, LineForm::Box);
  }
  // Each key has its own bound: "-" stops at 40, "+" at 1. A speed above 40 from the
  // calibration of a very fast machine thus comes down one step at a time with "+".
  int direction = slower ? 1 : -1;
  game.SpeechSpeed =
      static_cast<i16>(slower ? std::min<int>(game.SpeechSpeed + 1, kSlowestSpeechSpeed)
                              : std::max<int>(game.SpeechSpeed - 1, kFastestSpeechSpeed));
  game.DelayCount = game.SavedDelayCount =
      static_cast<i16>(game.SpeechSpeed * 110 + game.SpeechSpeed * game.TextOnlySpeech * 20);
  int row = s.TextCursorRow(), column = s.TextCursorColumn();
  s.SetTextColor(13 + direction);
  s.MoveTextCursor(12, 44);
  s.PrintText("Tempo: " + Screen::DisplayForm(game.SpeechSpeed), true);
  s.SetTextColor(15);
  s.MoveTextCursor(row, column);
}

}  // namespace

void FlushKeyboard(Game& game) {
  while (!game.machine.PollKey().empty()) {
  }
}

void PollInput(Game& game, std::string& target) {
  ReadKeyboard(game, target);

  if (target == "R" || target == "r") {
    ToggleMute(game);
    target.clear();
    FlushKeyboard(game);
    return;
  }

  i16 x = 0, y = 0, buttons = 0;
  MouseRead(game, x, y, buttons);
  EndOnBothButtons(game, buttons);
  if (buttons == 1) target = "J";
  if (buttons == 2) target = "N";
  // A held button is answered once: wait for its release.
  while (buttons > 0) {
    i16 bx = 0, by = 0;
    MouseRead(game, bx, by, buttons);
    EndOnBothButtons(game, buttons);
  }

  if (target == kEscKey) QuitByEscape(game);

  if (target.size() == 2 && target[0] == '\0') {
    MovePointerByKey(game, target[1], x, y);
    target.clear();
  }

  if (!game.MusicOn && (target == "+" || target == "-")) {
    ChangeSpeechSpeed(game, target == "-");
    target.clear();
    FlushKeyboard(game);
  }

  if (!target.empty()) game.machine.SoundTone(2000, 0.1);
}

void PollPending(Game& game) {
  if (game.PendingKey.empty()) PollInput(game, game.PendingKey);
}

}  // namespace pimu
