#include "scores/high_score_file.h"

#include <cctype>
#include <string_view>
#include <utility>

#include "music/background_tune.h"
#include "pc/text_reader.h"

namespace pimu {
namespace {

// A number line as the game writes it: a blank or "-", the digits, a blank.
std::optional<i16> NumberLine(std::string_view line) {
  std::size_t i = 0;
  while (i < line.size() && line[i] == ' ') ++i;
  const std::size_t start = i;
  if (i < line.size() && (line[i] == '-' || line[i] == '+')) ++i;
  std::size_t digits = i;
  while (i < line.size() && std::isdigit(static_cast<unsigned char>(line[i]))) ++i;
  if (i == digits) return std::nullopt;
  while (i < line.size() && line[i] == ' ') ++i;
  if (i != line.size()) return std::nullopt;
  return NumberValue(line.substr(start));
}

// What was found under one name: a good list (with its bytes), nothing, or a file to set aside.
struct StoredList {
  enum class State { Good, Missing, Damaged, Foreign } state = State::Missing;
  HighScoreTable table;
  std::string bytes;
};

StoredList ReadStoredList(Game& game, const char* name) {
  FileText file = game.machine.Files().ReadText(name);
  switch (file.outcome) {
    case ReadOutcome::Missing:
      return {};
    case ReadOutcome::Unreadable:
    case ReadOutcome::TooLarge:
      return {StoredList::State::Damaged, {}, {}};
    case ReadOutcome::Read:
      break;
  }
  // A text that runs out is a cut list; one that has all its lines but no numbers where they
  // belong comes from elsewhere.
  TextReader reader(file.text);
  int lines = 0;
  while (lines < 4 * kListPlaces && reader.ReadLine()) ++lines;
  auto table = ParseHighScoreList(file.text);
  if (!table) {
    return {
        lines < 4 * kListPlaces ? StoredList::State::Damaged : StoredList::State::Foreign, {}, {}};
  }
  return {StoredList::State::Good, *table, std::move(file.text)};
}

void Tell(Game& game, std::string message) {
  game.machine.Notice(message);
  game.FileNotices.push_back(std::move(message));
}

// Sets a list that cannot be used aside and says so; false when it could not be moved (it then
// stays where it is and is not written over).
bool SetAside(Game& game, const char* name, StoredList::State state, bool backupFollows) {
  std::string what = state == StoredList::State::Foreign ? " hat eine Form, die Pimu nicht kennt"
                                                         : " ist besch\x84"
                                                           "digt";
  std::string next = backupFollows
                         ? " Pimu nimmt die Sicherung " + std::string(kHighScoreBackup) + "."
                         : " Pimu beginnt eine neue Liste.";
  std::optional<std::string> aside = game.machine.Files().SetAside(name);
  std::string label = name == std::string_view(kHighScoreBackup) ? "Die Sicherung der Bestenliste "
                                                                 : "Die Bestenliste ";
  if (!aside) {
    Tell(game, label + name + what + " und l\x84sst sich nicht beiseitelegen." + next);
    return false;
  }
  Tell(game, label + name + what + ". Sie liegt jetzt als " + *aside + " im Spielordner." + next);
  return true;
}

// The list to show or to add to: the stored one, else the backup, else ten empty places.
// good is the stored list's text when it was good (the one a save keeps as the backup);
// writable is false when a damaged list could not be set aside.
struct ListInUse {
  HighScoreTable table;
  std::optional<std::string> good;
  bool writable = true;
};

ListInUse ListToUse(Game& game) {
  ListInUse use;
  StoredList stored = ReadStoredList(game, kHighScoreFile);
  if (stored.state == StoredList::State::Good) {
    use.table = stored.table;
    use.good = std::move(stored.bytes);
    FillEmptyPlaces(use.table);
    return use;
  }
  if (stored.state != StoredList::State::Missing) {
    StoredList backup = ReadStoredList(game, kHighScoreBackup);
    use.writable =
        SetAside(game, kHighScoreFile, stored.state, backup.state == StoredList::State::Good);
    if (backup.state == StoredList::State::Good) {
      use.table = backup.table;
      // The backup becomes the list again, so the next look at the list and the next save
      // start from it.
      if (use.writable) game.machine.Files().WriteText(kHighScoreFile, backup.bytes);
      use.good = std::move(backup.bytes);
    } else if (backup.state != StoredList::State::Missing) {
      SetAside(game, kHighScoreBackup, backup.state, false);
    }
  }
  FillEmptyPlaces(use.table);
  return use;
}

}  // namespace

std::optional<HighScoreTable> ParseHighScoreList(std::string text) {
  TextReader reader(std::move(text));
  HighScoreTable table;
  for (int i = 1; i <= kListPlaces; ++i) {
    HighScoreEntry& entry = table.place[i];
    auto name = reader.ReadLine();
    if (!name) return std::nullopt;
    entry.Name = std::move(*name);
    for (i16* number : {&entry.MonkeyWins, &entry.ChildWins, &entry.Performance}) {
      auto line = reader.ReadLine();
      if (!line) return std::nullopt;
      auto value = NumberLine(*line);
      if (!value) return std::nullopt;
      *number = *value;
    }
  }
  return table;
}

HighScoreTable LoadHighScores(Game& game) {
  if (!game.machine.FileExists(kHighScoreFile)) {
    return UntouchedTable();
  }
  return ListToUse(game).table;
}

void SaveNewcomer(Game& game, const HighScoreEntry& newcomer) {
  // The music is topped up before each place as the list goes out. Those refills also poll the
  // keyboard, and an Esc there opens the high-score screen again, which reads the list: so the
  // list is read and written only after the last refill, and a save cut short leaves the old
  // file.
  for (int i = 1; i <= kListPlaces; ++i) TopUpMusic(game, 5);
  GameFiles& files = game.machine.Files();
  SaveLock lock = files.LockSaves();
  ListInUse use = ListToUse(game);
  if (!use.writable) return;
  if (use.good) files.WriteText(kHighScoreBackup, *use.good);
  InsertHighScore(use.table, newcomer);
  files.OpenTextFile(kHighScoreFile, FileMode::Write);
  for (int i = 1; i <= kListPlaces; ++i) {
    const HighScoreEntry& entry = use.table.place[i];
    files.WriteLine(entry.Name);
    files.WriteNumberLine(entry.MonkeyWins);
    files.WriteNumberLine(entry.ChildWins);
    files.WriteNumberLine(entry.Performance);
  }
  files.CloseTextFile();
}

}  // namespace pimu
