#pragma once
// The situations of Pimu's phrase table: which group of five lines is spoken when.
namespace pimu {

enum Situation : int {
  kAcknowledgement = 0,  // after a yes, before the rules and before a game
  kRulesOpening = 1,
  kRulesQuestion = 2,
  kRulesFirstPart = 3,   // spoken in order, with the demonstration
  kRulesSecondPart = 4,  // spoken in order; entry 5 is the closing question
  kReminder = 5,         // the child does not react
  kLetsGo = 6,           // before the first game
  kScolding = 7,         // a key while Pimu talks
  kTakeADisc = 8,
  kChildWon = 9,
  kMonkeyWon = 10,
  kBlockedThree = 11,
  kBlockedTwo = 12,
  kPlayAgain = 13,
  kGoodBye = 14,
  kChildsTurnNow = 15,
  kMonkeysTurnNow = 16,
  kBoardFull = 17,  // entry 1 only
  kHello = 18,
  kOpeningQuestion = 19,
  kMouseHelp = 20,
  kButtonHelp = 21,
  kPleasePlay = 22,  // after "N" to the opening question
};

}  // namespace pimu
