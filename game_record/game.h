#pragma once
// The game record: every value that the subsystems share, in one place, passed by reference.
// There is no other mutable state, so two games can run side by side in one process.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game_record/board.h"
#include "pc/image_block.h"
#include "pc/machine.h"
#include "pc/types.h"

namespace pimu {

// The image blocks that the match scene saves and the animations put back.
struct SceneImages {
  ImageBlock BubbleAreaImage;        // (330, 90)-(630, 200)
  ImageBlock EmptyBoardImage;        // (335, 265)-(525, 455)
  ImageBlock MonkeyStackBackground;  // (200, 347)-(240, 420), bare table
  ImageBlock MonkeyStackImage;       // the same place with 18 discs
  ImageBlock ChildStackBackground;   // (570, 379)-(610, 469), bare table
  ImageBlock ChildStackImage;        // the same place with 18 discs
  ImageBlock DiscBackdrop;           // the patch behind a moving disc
};

// The background tune: four rows of phrases 0-15; only row 0, phrases 1-15, is filled.
struct TuneState {
  std::array<std::array<std::string, 16>, 4> TuneTable;
  bool built = false;
  i16 MusicPhrase = 0;
  i16 TuneRow = 0;
};

// The speeds the set-up screen and the speed keys offer: 1 is the fastest speech, 40 the slowest.
constexpr i16 kFastestSpeechSpeed = 1;
constexpr i16 kSlowestSpeechSpeed = 40;

// The sign that a click during a line was seen: the lit button of the mouse picture, shown until
// the line's answer is taken. Only lines that a click answers ask for it.
struct ClickSign {
  bool wanted = false;
  int shownButtons = 0;  // 0 none, 1 left, 2 right
  ImageBlock under;      // the picture behind the sign
};

struct Game {
  explicit Game(Machine& m) : machine(m), screen(m.screen()) {}
  Machine& machine;
  Screen& screen;

  // Timing.
  i16 DelayCount = 0;
  i16 SavedDelayCount = 0;
  i16 SpeechSpeed = 0;

  // Options and state flags.
  std::string OptionString;
  i16 TextOnlySpeech = 0;
  bool SpeechMuted = false;
  bool MusicOn = false;
  i16 MusicStopRequest = 0;
  i16 MouseShown = 0;
  std::string PendingKey;
  // What Esc does wherever the input poll sees it: the way out through the high-score screen,
  // which lives above the poll. The program's start sets it; left empty, Esc just ends the program.
  std::function<void(Game&)> onEscape;

  // The monkey's looks and place.
  std::array<i16, 3> FigureVariants{};  // collar, shirt, headgear; 0 = drawn at random
  i16 FaceColour = 0;
  i16 FigureX = 0;
  i16 FigureY = 0;

  // Start-up and intro.
  bool SkipIntro = false;
  std::vector<std::string> IntroTexts = std::vector<std::string>(31);  // index 1-30
  std::array<ImageBlock, 3> IntroImages;                               // index 0-2

  // What the game has to tell a parent about its files (a damaged file set aside), shown once
  // on the next list page.
  std::vector<std::string> FileNotices;

  TuneState tune;
  SceneImages scene;

  // The match.
  Board board;
  i16 InterjectionRequest = 0;
  ClickSign clickSign;
  // Whole seconds of the clock when the first game of the series was set up.
  std::int32_t SeriesStart = 0;
};

}  // namespace pimu
