#pragma once
// A child at the mouse for scenario tests: a backend that reads the trace while the program
// runs and reacts the way a child would, a little after Pimu has spoken. Speech lengths then
// need not be known in advance.
#include <algorithm>
#include <cstdlib>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game_record/board.h"
#include "match/win_detection.h"
#include "pc/machine_feed.h"

namespace pimu::testing {

// One trace line taken apart: "12.345 speak 8 2 "text"".
struct TraceEntry {
  double seconds = 0;
  std::string event;
  std::vector<long> fields;
  std::string text;
};

inline TraceEntry ParseTraceLine(const std::string& line) {
  TraceEntry e;
  std::size_t quote = line.find('"');
  std::string head = line.substr(0, quote);
  if (quote != std::string::npos) {
    std::size_t last = line.rfind('"');
    e.text = line.substr(quote + 1, last > quote ? last - quote - 1 : 0);
  }
  std::vector<std::string> words;
  std::size_t at = 0;
  while (at < head.size()) {
    std::size_t blank = head.find(' ', at);
    if (blank == std::string::npos) blank = head.size();
    if (blank > at) words.push_back(head.substr(at, blank - at));
    at = blank + 1;
  }
  if (!words.empty()) e.seconds = std::atof(words[0].c_str());
  if (words.size() > 1) e.event = words[1];
  for (std::size_t i = 2; i < words.size(); ++i) e.fields.push_back(std::atol(words[i].c_str()));
  return e;
}

// Reacts to trace lines with input at later virtual times.
class TraceReactor : public Backend {
 public:
  using Reaction = std::function<void(TraceReactor&, const TraceEntry&)>;
  explicit TraceReactor(Reaction reaction) : reaction_(std::move(reaction)) {}

  void OnTime(MachineFeed& m) override {
    now_ = m.NowSeconds();
    screen_ = &m.screen();
    RunDue(m);
    const auto& lines = m.TraceLines();
    while (seen_ < lines.size()) reaction_(*this, ParseTraceLine(lines[seen_++]));
    RunDue(m);
  }

  void After(double delay, std::function<void(MachineFeed&)> action) {
    actions_.push_back({now_ + delay, std::move(action)});
    std::stable_sort(actions_.begin(), actions_.end(),
                     [](const Action& a, const Action& b) { return a.at < b.at; });
  }
  // Buttons 1 left, 2 right, 3 both, held for a while: a child's click.
  void Click(double delay, int buttons, double hold = 0.15) {
    After(delay, [buttons](MachineFeed& m) { m.SetMouseButtons(buttons); });
    After(delay + hold, [](MachineFeed& m) { m.SetMouseButtons(0); });
  }
  void Key(double delay, std::string key) {
    After(delay, [this, key](MachineFeed& m) {
      if (onKey) onKey(m, key);
      m.PushKey(key);
    });
  }
  // Told of every key as it is typed (a run recorded as a script needs them).
  std::function<void(MachineFeed&, const std::string&)> onKey;
  void MoveTo(double delay, int x, int y) {
    After(delay, [x, y](MachineFeed& m) { m.MoveMouseTo(x, y); });
  }
  // The screen as it stands while a trace line is reacted to.
  const Screen& Seen() const { return *screen_; }

 private:
  struct Action {
    double at;
    std::function<void(MachineFeed&)> action;
  };
  void RunDue(MachineFeed& m) {
    while (!actions_.empty() && actions_.front().at <= now_) {
      Action a = std::move(actions_.front());
      actions_.pop_front();
      a.action(m);
    }
  }

  Reaction reaction_;
  std::deque<Action> actions_;
  std::size_t seen_ = 0;
  double now_ = 0;
  const Screen* screen_ = nullptr;
};

// Where the cursor disc stands over a column.
constexpr int ColumnX(int column) {
  return 336 + 32 * (column - 1) + 16;
}

// How the child clicks to take a disc when Pimu asks for one.
enum class DiscClick {
  HeldFromTheLine,  // pressed as the line begins and held for 0.3 s
  WhileSpoken,      // a quick click while Pimu still speaks the line
  InThePause,       // a quick click in the pause after the line
};

// What the child does at each of Pimu's questions and turns.
struct ChildPlan {
  // Replies by question situation (19 opening, 2 rules, 4 after the rules, 13 play again), used
  // in order: "J" the left button, "N" the right one, "" no answer, anything else a key typed.
  // When a list runs out the child answers "J".
  std::map<int, std::deque<std::string>> replies;
  // The replies come while Pimu still speaks the question (a quick click); otherwise once the
  // question stands in the bubble again.
  bool answerWhileSpoken = false;
  // How many "take a disc" lines the child lets pass before he takes one (each time).
  std::deque<int> ignoredDiscRequests;
  DiscClick discClick = DiscClick::HeldFromTheLine;
  // The hand's move to the column and the click reach the game together, as from a host that
  // hands over all the input of a busy moment in one look (a slow page, a quick flick).
  bool clickWithTheMove = false;
  // The column the child clicks after taking a disc; 0 waits without clicking.
  std::function<int(const Board&)> column = [](const Board&) { return 4; };
  // Typed at the high-score list's name prompt, followed by Enter and one more key.
  std::string name = "Lena";
  // Pressed while Pimu says a line of this situation (the first time only); -1 for none. As in
  // the replies, "J" and "N" are quick clicks.
  int keyDuringSituation = -1;
  std::string keyDuring = "x";
  // The run ends (as if at the --until limit) once this says so; the scenario has been seen.
  std::function<bool(const TraceEntry&)> stopAt;
  // Looks at the screen whenever a trace line appears.
  std::function<void(const TraceEntry&, const Screen&)> look;
};

// A child following a plan.
class PlannedChild : public TraceReactor {
 public:
  PlannedChild(ChildPlan plan, const Board& board)
      : TraceReactor([this](TraceReactor& r, const TraceEntry& e) { React(r, e); }),
        plan_(std::move(plan)),
        board_(board) {}

  void OnTime(MachineFeed& m) override {
    TraceReactor::OnTime(m);
    if (stop_) m.EndProgram(EndReason::Until);
    if (pause_ != Pause::None) WatchForThePause(m);
    // The cursor disc stands above the board: the disc is in the child's hand.
    if (takingDisc_ && m.MouseY() >= kCursorStripTop && m.MouseY() <= kCursorStripBottom) {
      takingDisc_ = false;
      DropDisc();
    }
    if (m.screen().Mode() != 12) return;
    if (!typedName_ && m.screen().RowText(20).find("Deine Name ?") != std::string::npos) {
      typedName_ = true;
      double at = 0.5;
      for (char c : plan_.name) {
        Key(at, std::string(1, c));
        at += 0.2;
      }
      Key(at, "\r");
      Key(at + 2.0, " ");
    }
    // A series that earns no place on the list: the child ends the program at the prompt.
    if (!typedName_ && !endedByKey_ &&
        m.screen().RowText(30).find("Bitte ein Tastendruck") != std::string::npos) {
      endedByKey_ = true;
      Key(1.0, " ");
    }
  }

 private:
  static constexpr int kTakeADisc = 8;
  static constexpr int kRulesSecondPart = 4;
  static constexpr int kClosingQuestion = 5;  // the last line of the rules' second part
  // The pointer's range while the child chooses a column.
  static constexpr int kCursorStripTop = 260;
  static constexpr int kCursorStripBottom = 262;
  // A quick click, as children click, and where it falls in a spoken line: the sample plays
  // by then.
  static constexpr double kQuickClick = 0.1;
  static constexpr double kIntoTheLine = 0.5;
  static constexpr double kIntoThePause = 0.2;
  // After the disc is in the hand: the move to the column, then the click.
  static constexpr double kMoveBeforeTheClick = 0.5;
  static constexpr double kClickAfterTheDisc = 0.8;
  // A move with its click comes at one of these steps after kClickAfterTheDisc, spread over
  // more than one pass of that loop (about 2 ms).
  static constexpr int kSweepSteps = 70;
  static constexpr double kSweepStep = 30e-6;

  // The pause after a line begins when its words vanish from the speech bubble.
  enum class Pause { None, LineNotStarted, LineShown };
  // The first row of the speech bubble, where every line begins.
  static constexpr int kBubbleLeft = 352, kBubbleTop = 112, kBubbleRight = 631, kBubbleBottom = 127;

  static bool IsQuestion(const TraceEntry& speak) {
    long situation = speak.fields.at(0);
    return situation == 19 || situation == 2 || situation == 13 ||
           (situation == kRulesSecondPart && speak.fields.at(1) == kClosingQuestion);
  }

  void React(TraceReactor& r, const TraceEntry& e) {
    if (plan_.stopAt && plan_.stopAt(e)) stop_ = true;
    if (plan_.look) plan_.look(e, r.Seen());
    if (e.event == "speak") {
      lastSituation_ = e.fields.at(0);
      if (lastSituation_ == plan_.keyDuringSituation) {
        plan_.keyDuringSituation = -1;
        Press(r, kIntoTheLine, plan_.keyDuring);
      }
      if (lastSituation_ == kTakeADisc) AskedForDisc(r);
      if (plan_.answerWhileSpoken && IsQuestion(e)) {
        Press(r, kIntoTheLine, NextReply(lastSituation_));
      }
    } else if (e.event == "say" && !e.text.empty() && e.text[0] == '#' &&
               !plan_.answerWhileSpoken) {
      // The question stands in the bubble again: Pimu waits for the answer now.
      Press(r, 0.05, NextReply(lastSituation_));
    }
  }

  void DropDisc() {
    int column = plan_.column(board_);
    if (column > 0) {
      double click = kClickAfterTheDisc;
      double move = kMoveBeforeTheClick;
      if (plan_.clickWithTheMove) {
        // Each time a little later, so that over a series the two fall on every step of the
        // game's loop that follows the disc.
        click += (sweep_++ % kSweepSteps) * kSweepStep;
        move = click;
      }
      MoveTo(move, ColumnX(column), 261);
      Click(click, 1, kQuickClick);
    }
  }

  void AskedForDisc(TraceReactor& r) {
    if (!takingDisc_) {
      takingDisc_ = true;
      ignoreLeft_ = 0;
      if (!plan_.ignoredDiscRequests.empty()) {
        ignoreLeft_ = plan_.ignoredDiscRequests.front();
        plan_.ignoredDiscRequests.pop_front();
      }
    }
    if (ignoreLeft_ > 0) {
      --ignoreLeft_;
      return;
    }
    switch (plan_.discClick) {
      case DiscClick::HeldFromTheLine:
        r.Click(0.0, 1, 0.3);
        break;
      case DiscClick::WhileSpoken:
        r.Click(kIntoTheLine, 1, kQuickClick);
        break;
      case DiscClick::InThePause:
        pause_ = Pause::LineNotStarted;
        emptyBubble_ = {};
        break;
    }
  }

  void WatchForThePause(MachineFeed& m) {
    const ImageBlock row =
        m.screen().SaveImage(kBubbleLeft, kBubbleTop, kBubbleRight, kBubbleBottom);
    if (emptyBubble_.Empty()) {
      emptyBubble_ = row;  // seen before the line is printed
    } else if (pause_ == Pause::LineNotStarted && row.pixels != emptyBubble_.pixels) {
      pause_ = Pause::LineShown;
    } else if (pause_ == Pause::LineShown && row.pixels == emptyBubble_.pixels) {
      pause_ = Pause::None;
      Click(kIntoThePause, 1, kQuickClick);
    }
  }

  std::string NextReply(int situation) {
    auto& list = plan_.replies[situation];
    if (list.empty()) return "J";
    std::string reply = list.front();
    list.pop_front();
    return reply;
  }

  // "J" and "N" are quick clicks of the left and the right button, "" nothing, anything else a
  // key.
  static void Press(TraceReactor& r, double delay, const std::string& reply) {
    if (reply == "J") {
      r.Click(delay, 1, kQuickClick);
    } else if (reply == "N") {
      r.Click(delay, 2, kQuickClick);
    } else if (!reply.empty()) {
      r.Key(delay, reply);
    }
  }

  ChildPlan plan_;
  int sweep_ = 0;
  const Board& board_;
  bool typedName_ = false;
  bool endedByKey_ = false;
  bool stop_ = false;
  long lastSituation_ = -1;
  bool takingDisc_ = false;
  Pause pause_ = Pause::None;
  ImageBlock emptyBubble_;
  int ignoreLeft_ = 0;
};

// A child who looks a few moves ahead: wins when he can, blocks the monkey's four, and
// otherwise builds lines that are still open.
inline int ThoughtfulColumn(const Board& board) {
  auto landing = [](const Board& b, int c) {
    for (int r = 6; r >= 1; --r) {
      if (b.at(c, r) == kEmpty) return r;
    }
    return 0;
  };
  // Every window of four cells: a window holding one side's discs only counts for that side.
  auto openLines = [](const Board& b, int player) {
    static constexpr int kSteps[4][2] = {{1, 0}, {0, 1}, {1, -1}, {1, 1}};
    int value = 0;
    for (int c = 1; c <= 6; ++c) {
      for (int r = 1; r <= 6; ++r) {
        for (const auto& step : kSteps) {
          int endC = c + 3 * step[0], endR = r + 3 * step[1];
          if (endC < 1 || endC > 6 || endR < 1 || endR > 6) continue;
          int own = 0, other = 0;
          for (int i = 0; i < 4; ++i) {
            int cell = b.at(c + i * step[0], r + i * step[1]);
            if (cell == player) ++own;
            if (cell == 3 - player) ++other;
          }
          if (other == 0) value += own * own;
          if (own == 0) value -= other * other;
        }
      }
    }
    return value;
  };
  std::function<int(Board&, int, int)> score = [&](Board& b, int player, int depth) -> int {
    if (depth == 0) return openLines(b, player);
    int best = -1000000;
    bool any = false;
    for (int c = 1; c <= 6; ++c) {
      int r = landing(b, c);
      if (r == 0) continue;
      any = true;
      b.at(c, r) = static_cast<i16>(player);
      int value = FindFour(b, c, r, player).code != LineCode::None
                      ? 10000 * (depth + 1)
                      : -score(b, 3 - player, depth - 1);
      b.at(c, r) = kEmpty;
      best = std::max(best, value);
    }
    return any ? best : 0;
  };
  Board b = board;
  int bestColumn = 0;
  int best = -10000000;
  for (int c : {3, 4, 2, 5, 1, 6}) {
    int r = landing(b, c);
    if (r == 0) continue;
    b.at(c, r) = PlayerChild;
    int value = FindFour(b, c, r, PlayerChild).code != LineCode::None ? 1000000
                                                                      : -score(b, PlayerMonkey, 3);
    b.at(c, r) = kEmpty;
    if (value > best) {
      best = value;
      bestColumn = c;
    }
  }
  return bestColumn;
}

}  // namespace pimu::testing
