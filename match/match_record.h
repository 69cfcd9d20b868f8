#pragma once
// What the match routine keeps while a visit lasts: the series, the child's answers, the
// counters of the dialogue, the saved pictures and Pimu's lines. One record, owned by
// MatchRoutine and handed to every phase by reference.
#include <string>

#include "game_record/board.h"
#include "game_record/game.h"
#include "match/phrase_table.h"
#include "pc/image_block.h"

namespace pimu {

// The phases of a visit. Entry points that lie inside a phase have their own name.
enum class Phase {
  Entry,          // the scene is drawn, the hands put on the table
  SetUp,          // the music stops, the jingle plays, the lines are loaded
  Greeting,       // hello and the opening question
  RulesOffer,     // "shall I explain the rules?", from its opening line
  RulesQuestion,  // the same, from the question itself
  Rules,          // the explanation with the demonstration on the board
  FirstGame,      // a new series at 0 : 0
  GameStart,
  MonkeyTurn,
  ChildTurn,
  GameEnd,  // the full board, the score and the play-again question
  Leave,    // back to the start-up (the rules question stayed unanswered)
};

// The monkey's place and face colour: the arguments of MatchRoutine, written through.
struct FigureAnchor {
  i16& x;
  i16& y;
  i16& faceColour;
};

enum class YesNoIcon : i16 { Hidden = 0, Shown = 1, SkipNext = 2 };

// Where the child's cursor disc stands over a column: 31 pixels a column along, although the
// holes lie 32 apart.
constexpr i16 CursorXOf(int column) {
  return static_cast<i16>(31 * column + 323);
}

struct MatchRecord {
  explicit MatchRecord(FigureAnchor anchor) : figure(anchor) {
    series.GameNumber = 0;  // counts the greeting passes until the first game
    series.ChildColumn = 3;
    series.CursorX = CursorXOf(3);
  }

  FigureAnchor figure;
  MatchState series;
  // What the child did after the last line: a key as typed, "J" or "N" for the mouse buttons.
  std::string Answer;
  // How often in a row the child was asked without reacting.
  i16 NagCount = 0;
  YesNoIcon yesNoIcon = YesNoIcon::Hidden;
  // The right hand's area on the table; putting it back takes the raised hand away.
  ImageBlock HandAreaImage;
  // What lies behind the child's cursor disc above the board.
  ImageBlock CursorBackground;
  PhraseTable phrases;

  // The greeting passes and, from the first game on, the game number: one counter.
  i16& GreetingCount() { return series.GameNumber; }
};

}  // namespace pimu
