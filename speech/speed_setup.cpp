/*
 * Runs the screen on which the player tunes the speech speed by ear. Screen mode draws the fixed
 * text, then calls Speak with the test sample without end; Speak hands PlaySample a callback that
 * comes back here in KeyStep mode after each chunk. That key step changes the caller's speed in
 * place and redraws the indicator, or ends the program, with or without saving.
 */
#include "speech/speed_setup.h"

#include <algorithm>
#include <string>

#include "pc/pc_codes.h"
#include "speech/parameter_file.h"
#include "speech/sample_player.h"
#include "speech/speak.h"

namespace pimu {
namespace {

const std::string kRule(80, '-');
constexpr char kDownArrow = 25;
constexpr char kLeftTriangle = 17;
constexpr char kRightTriangle = 16;
// 193 lies beyond a signed char, so it is held unsigned and cast when printed.
constexpr unsigned char kScaleMark = 193;

// The text has to stay above row 21, where DrawIndicator starts.
void DrawScreen(Game& game) {
  Screen& s = game.screen;
  s.ClearScreen();
  s.PrintText(kRule, true);
  s.SetTextColor(14);
  s.PrintText("TONSPEED     ", false);
  s.SetTextColor(7);
  s.PrintText("          Einstellung der Ausgabegeschwindigkeit f\x81r", true);
  s.PrintText("                       die Sprachausgabe bei PIMU-Spielen", true);
  s.PrintText(kRule, true);
  s.PrintText("Bitte benutzen Sie folgende Tasten:", true);
  s.PrintText("", true);
  s.PrintText("             <+>      f\x81r Sprache schneller", true);
  s.PrintText("             <->      f\x81r Sprache langsamer", true);
  s.PrintText("             <RETURN> f\x81r Sicherung der eingestellten Werte", true);
  s.PrintText("             <ESC>    f\x81r Ende ohne Speicherung der Werte", true);
  s.PrintText(kRule, true);
  s.PrintText("BITTE BEACHTEN:  Der Rauschabstand ist abh\x84ngig von der Taktratte", true);
  s.PrintText("                 des Prozessors in eurem Computer.", true);
  s.PrintText("", true);
  s.PrintText("                 Stellen Sie vorzugsweise die maximale, noch gut", true);
  s.PrintText("                 verst\x84ndliche Ausgabegeschwindigkeit ein.", true);
  s.PrintText("                 Der Feinabgleich ist auch im Spiel m\x94glich!", true);
  s.PrintText("Einige Richtwerte:  AT286/16 = 9 / AT286/20 = 12 / AT386/33 = 18 / AT386/40 = 29",
              true);
  s.PrintText(kRule, true);
}

// The label and the text before the scale are both 29 characters wide, so the arrow stands over
// the 40 marks: speed 40 gives no blanks and the first mark, speed 9 gives 31 blanks and the 32nd.
// The blank after the arrow wipes the old one when it moves a step left.
void DrawIndicator(Screen& s, int speed) {
  s.MoveTextCursor(21, 1);
  s.PrintText("EINGESTELLTE AUSGABETEMPO :  " + std::string(std::max(0, 40 - speed), ' ') +
                  kDownArrow + " ",
              true);
  s.MoveTextCursor(22, 1);
  // The literal is split after \xE1 because a hex escape would swallow the following "e" as
  // another digit.
  s.PrintText(
      "Hallo, ich hei\xE1"
      "e Pimu    min." +
          std::string(40, static_cast<char>(kScaleMark)) + " max.",
      true);
  s.MoveTextCursor(23, 40);
  s.PrintText(std::string(1, kLeftTriangle) + "  TEMPO :  " + Screen::DisplayForm(speed) + "  " +
                  kRightTriangle,
              false);
}

[[noreturn]] void SaveAndEnd(Game& game, int speed) {
  // The delay count is derived from the speed: 9 is saved as 990 and 9.
  WriteParameterFile(game, "PIMU.PAR", 110 * speed, speed);
  Screen& s = game.screen;
  s.PrintText("", true);
  s.SetTextColor(14);
  const std::string saved = "Parameter File PIMU.PAR ist vorbereitet: viel Spa\xE1!";
  s.PrintText(saved, true);
  s.PrintText("", true);
  s.SetTextColor(7);
  game.machine.EndProgram(EndReason::Setup, saved);
}

}  // namespace

void SpeedSetup(Game& game, SpeedSetupMode mode, i16& speed, i16& delayCount) {
  (void)delayCount;  // kept for the caller's sake; the key step derives the count from the speed
  if (mode == SpeedSetupMode::Screen) {
    DrawScreen(game);
    game.screen.SetTextColor(15);
    // The test sentence repeats for ever; only the key step ends the program.
    for (;;)
      Speak(game, kTestSampleNumber,
            "Hallo, ich hei\xE1"
            "e Pimu",
            1, 1, 1, 15);
  }
  if (mode != SpeedSetupMode::KeyStep) return;

  std::string k = game.machine.PollKey();
  if (k == kEscKey) game.machine.EndProgram(EndReason::Setup);
  if (k == kEnterKey) SaveAndEnd(game, speed);
  // A smaller number means faster speech, so "+" counts down.
  if (k == "+" || k == kRightKey) speed = static_cast<i16>(speed - 1);
  if (k == "-" || k == kLeftKey) speed = static_cast<i16>(speed + 1);
  // Clamping on every step, key or not, also pulls in a speed that arrived out of range.
  speed = std::clamp(speed, kFastestSpeechSpeed, kSlowestSpeechSpeed);
  DrawIndicator(game.screen, speed);
  game.machine.CountPasses(100);
}

}  // namespace pimu
