#pragma once
// The small steps that the phases of the match share: what Pimu says and how he reacts to the
// child's keys, the yes/no mouse picture, the frown, the fanfare, the hand and the board.
#include <string>

#include "match/match_record.h"

namespace pimu {

// Pimu says a line of the situation; the child's reaction becomes the Answer.
void Say(Game& game, MatchRecord& match, int situation);
// The same for one given line.
void SayEntry(Game& game, MatchRecord& match, int situation, int alternative);
// The Answer, compared without regard to case.
bool AnswerIs(const MatchRecord& match, char letter);

// A key pressed while Pimu talked earns a scolding.
void ScoldCheck(Game& game, MatchRecord& match);
void Scold(Game& game, MatchRecord& match);
// Pimu is pleased about a yes.
void Acknowledge(Game& game, MatchRecord& match);
// A line of the situation printed in its own colour, white again afterwards.
void SayInColour(Game& game, MatchRecord& match, int situation, int colour);
// The keys typed meanwhile and the Answer are forgotten.
void ForgetKeys(Game& game, MatchRecord& match);

// The mouse with its two buttons at the top right, "Ja-   -Nein" above it.
void ShowYesNoIcon(Game& game, MatchRecord& match);
void HideYesNoIcon(Game& game, MatchRecord& match);
// The frown lines above the eyes, drawn in skin colour to take them away.
void WipeFrown(Game& game, const MatchRecord& match);

// Three rising tones and the wins panel.
void ScoreFanfare(Game& game, MatchRecord& match);

// Empties the board (the cells only; the picture is the caller's).
void ClearBoard(Game& game);
// The board picture emptied with a rattle, both stacks full again.
void EmptyBoardPicture(Game& game);
// The mouse kept near the question, where the buttons are clicked.
void QuestionMouseArea(Game& game);

// The monkey's right hand: back on the table, or raised with a disc.
void HandOnTable(Game& game, MatchRecord& match);
void HandWithDisc(Game& game, MatchRecord& match);

// Five rising tones: Pimu makes the child's move himself.
void RisingTones(Game& game);

}  // namespace pimu
