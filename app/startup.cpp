#include "app/startup.h"

#include "app/title_loop.h"
#include "game_record/credits.h"
#include "input/mouse.h"
#include "input/poll_input.h"
#include "match/match_routine.h"
#include "music/background_tune.h"
#include "scores/high_score_file.h"
#include "scores/high_score_screen.h"
#include "speech/calibrate.h"
#include "speech/parameter_file.h"
#include "speech/speed_setup.h"

namespace pimu {
namespace {

constexpr int kIntroLines = 30;

// The launcher leaves "Pimu.key" behind: the title texts go on the text screen at once and the
// intro is skipped.
void CheckLauncherMarker(Game& game) {
  if (!game.machine.FileExists("Pimu.key")) return;
  Screen& s = game.screen;
  s.SetTextColor(15);
  s.MoveTextCursor(7, 45);
  s.PrintText("V  I  E  R    B  R  I  M  O  L  T", true);
  s.SetTextColor(7);
  s.MoveTextCursor(9, 49);
  s.PrintText("      aus der Serie", true);
  s.MoveTextCursor(10, 49);
  s.PrintText("    MEIN FREUND ZOLPE", true);
  s.MoveTextCursor(11, 49);
  s.PrintText(kLauncherCreditsLine, true);
  // In a read-only folder (a CD, a shared install) the marker stays: the start is short then
  // every time, which is better than no game at all.
  game.machine.Files().DeleteFile("Pimu.key");
  game.SkipIntro = true;
}

[[noreturn]] void NoMouseDriver(Game& game) {
  game.machine.SetScreenMode(0);
  game.screen.PrintText(" Kein Maustreiber instaliert!", true);
  while (game.machine.PollKey().empty()) {
  }
  game.machine.EndProgram(EndReason::NoMouse);
}

}  // namespace

// Lines beyond the 30th have no place in the table; they are left unread.
void ReadIntroTexts(Game& game) {
  Machine& m = game.machine;
  m.Files().OpenTextFile("Pimu_INI.TOK", FileMode::Read);
  int n = 0;
  while (!m.Files().AtEndOfFile() && n < kIntroLines) {
    ++n;
    game.IntroTexts[n] = m.Files().ReadLine();
    TopUpMusic(game, 5);
  }
  m.Files().CloseTextFile();
}

void RunProgram(Game& game) {
  Machine& m = game.machine;
  game.onEscape = LeaveByEscape;
  // A save killed before its rename left its temporary behind; it is of no use any more.
  m.Files().RemoveLeftoverTemporaries({kHighScoreFile, kHighScoreBackup, "Pimu.par"});
  CheckLauncherMarker(game);

  Calibrate(game);
  m.TraceEvent("calibrate", {game.DelayCount, game.SpeechSpeed});
  ReadParameterFile(game);

  // Only the exact option opens the set-up screen, which ends the program itself.
  if (m.CommandLine() == "/SPEED") {
    SpeedSetup(game, SpeedSetupMode::Screen, game.SpeechSpeed, game.DelayCount);
  }

  if (!game.machine.FileExists("TON_4BR\\say_0301.ton")) game.OptionString += "P";

  i16 present = 0;
  MouseReset(game, present);
  if (present == 0) NoMouseDriver(game);

  BuildTune(game);
  game.tune.TuneRow = 0;
  game.MusicOn = true;
  game.MusicStopRequest = 0;
  ReadIntroTexts(game);
  m.SetScreenMode(12);

  if (!game.SkipIntro) {
    Intro(game);
    TitleLoop(game);
  }

  Screen& s = game.screen;
  s.SetTextColor(15);
  s.MoveTextCursor(29, 2);
  s.PrintText(" SPIEL START : bitte ein Moment noch...", false);
  // The intro texts and pictures are not needed any more.
  game.IntroTexts.resize(3);
  for (ImageBlock& block : game.IntroImages) block = ImageBlock{};

  game.MusicStopRequest = 0;
  game.MusicOn = true;
  MusicRefill(game);

  i16 unused = 0;
  MatchRoutine(game, game.FigureX, game.FigureY, game.FaceColour, unused, game.FigureVariants[0],
               game.FigureVariants[1], game.FigureVariants[2]);

  if (game.DelayCount > 0) {
    WriteParameterFile(game, "Pimu.par", game.DelayCount, game.SpeechSpeed);
  }
  if (game.MouseShown == 1) HideMouse(game);
  m.EndProgram(EndReason::Return);
}

}  // namespace pimu
