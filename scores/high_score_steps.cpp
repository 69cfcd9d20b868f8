#include "scores/high_score_steps.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "input/mouse.h"
#include "music/background_tune.h"
#include "pc/pc_codes.h"
#include "scores/high_score_file.h"

namespace pimu {
namespace {

// The free space right of the list's frame: columns 57-80 of rows 2-14.
constexpr int kNoticeColumn = 57;
constexpr std::size_t kNoticeWidth = 24;
constexpr int kNoticeFirstRow = 2;
constexpr int kNoticeLastRow = 14;

// Lines of at most width characters, broken at blanks (a longer word stands alone, cut).
std::vector<std::string> WrapWords(std::string_view text, std::size_t width) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t end = text.find(' ', i);
    if (end == std::string_view::npos) end = text.size();
    std::string word(text.substr(i, end - i).substr(0, width));
    i = end + 1;
    if (word.empty()) continue;
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines.push_back(std::move(line));
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

void Beep(Game& game) {
  game.machine.SoundTone(1000, 0.2);
}

// One place of the list on its row; fill pads the name with blanks to clear a longer old name.
void PrintPlace(Screen& s, const HighScoreEntry& entry, int place, bool fill) {
  int row = 4 + place;
  s.MoveTextCursor(row, 4);
  s.PrintNumber(place, true);
  s.MoveTextCursor(row, 8);
  std::string name = entry.Name;
  if (fill && name.size() < 21) name.append(21 - name.size(), ' ');
  s.PrintText(name, true);
  s.MoveTextCursor(row, 34);
  s.PrintText(Screen::DisplayForm(entry.ChildWins) + " : " + Screen::DisplayForm(entry.MonkeyWins),
              true);
  s.MoveTextCursor(row, 48);
  s.PrintNumber(entry.Performance, true);
}

// The typed name ends in column 21 of row 22.
void RedrawNameField(Screen& s, const std::string& name) {
  s.MoveTextCursor(22, 2);
  s.PrintText(std::string(kNameLimit, ' '), true);
  s.MoveTextCursor(22, 22 - static_cast<int>(name.size()));
  s.PrintText(name, true);
}

// While a name is typed the keys belong to the name. The music's refill polls the input whenever
// no key is pending, and that poll would take a letter away from the name (and read R, "+" and
// "-" as the keys that work everywhere, a mouse click as "J" or "N"). A stand-in pending key,
// held only for the length of the refill, keeps it from polling.
void TopUpMusicDuringEntry(Game& game, int n) {
  if (!game.PendingKey.empty()) {
    TopUpMusic(game, n);
    return;
  }
  game.PendingKey.assign(1, '\0');
  TopUpMusic(game, n);
  game.PendingKey.clear();
}

bool EndsEntry(const std::string& key) {
  return key.size() == 1 && (key[0] == kEnterChar || key[0] == kEscChar);
}

// The name typed by the child; empty after Esc. Returns nullopt when a key was already waiting.
std::optional<std::string> TakeName(Game& game) {
  Screen& s = game.screen;
  s.MoveTextCursor(20, 2);
  s.PrintText("Deine Name ?", true);
  // Told to the trace, so a child reading it knows when typing begins to count.
  game.machine.TraceEvent("prompt", "name");
  std::string name;
  int toggle = -1;
  s.SetTextColor(13);

  std::string key = game.machine.PollKey();
  if (!key.empty()) return std::nullopt;
  while (!EndsEntry(key)) {
    // The frame flashes white and light magenta while the child types.
    toggle = -toggle;
    s.DrawLine(1, 330, 172, 356, 14 + toggle, LineForm::Box);
    TopUpMusicDuringEntry(game, 5);
    NameEdit edit = ApplyNameKey(name, key);
    if (edit.beep) Beep(game);
    if (edit.redraw) RedrawNameField(s, name);
    key = game.machine.PollKey();
  }

  // Clears the prompt, the frame, the name and the left part of the rating lines.
  s.DrawLine(0, 255, 172, 356, 0, LineForm::FilledBox);
  if (key[0] == kEscChar) name.clear();
  TopUpMusic(game, 5);
  return name;
}

}  // namespace

void ShowHighScoreList(Game& game, const HighScoreTable& table) {
  Screen& s = game.screen;
  s.SetTextColor(7);
  for (int i = 1; i <= kListPlaces; ++i) PrintPlace(s, table.place[i], i, true);
}

void ShowFileNotices(Game& game) {
  if (game.FileNotices.empty()) return;
  std::string text;
  for (const std::string& notice : game.FileNotices) text += (text.empty() ? "" : " ") + notice;
  game.FileNotices.clear();
  Screen& s = game.screen;
  s.SetTextColor(14);
  int row = kNoticeFirstRow;
  for (const std::string& line : WrapWords(text, kNoticeWidth)) {
    if (row > kNoticeLastRow) break;
    s.MoveTextCursor(row++, kNoticeColumn);
    s.PrintText(line, false);
  }
}

SeriesRating ShowSeriesRating(Game& game, i16 monkeyWins, i16 childWins) {
  SeriesRating rating =
      RateSeries(monkeyWins, childWins, game.machine.ClockSeconds(), game.SeriesStart);
  Screen& s = game.screen;
  s.SetTextColor(15);
  s.MoveTextCursor(17, 1);
  s.PrintText(" Spielpunkte: " + Screen::DisplayForm(rating.GamePoints), true);
  s.MoveTextCursor(18, 1);
  s.PrintText(" Zeitverlust: " + Screen::DisplayForm(rating.TimeLoss), true);
  s.MoveTextCursor(19, 1);
  s.PrintText(" Leistung   : " + Screen::DisplayForm(rating.Performance), true);
  return rating;
}

EntryOutcome EnterHighScore(Game& game, HighScoreTable& table, i16 monkeyWins, i16 childWins,
                            i16 performance) {
  if (!QualifiesForList(table, monkeyWins, childWins, performance)) return EntryOutcome::Finished;
  std::optional<std::string> name = TakeName(game);
  if (!name) return EntryOutcome::KeyAlreadyWaiting;
  if (name->empty()) return EntryOutcome::Finished;

  InsertHighScore(table, HighScoreEntry{*name, monkeyWins, childWins, performance});
  TopUpMusic(game, 5);
  ShowHighScoreList(game, table);
  int place = FindPlace(table, *name, performance);
  if (place > 0) {
    game.screen.SetTextColor(15);
    PrintPlace(game.screen, table.place[place], place, false);
  }
  SaveNewcomer(game, HighScoreEntry{*name, monkeyWins, childWins, performance});
  return EntryOutcome::Finished;
}

}  // namespace pimu
