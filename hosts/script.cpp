/*
 * Turns script text into a list of timed input events. ParseScript cuts the text into lines, skips
 * blank ones and comments, and gives each other line to ParseLine through a LineReader, whose
 * position moves on with every word taken; the helpers therefore have to be called in the order in
 * which the words stand. Bad input ends in LineReader::Fail, so the error carries the line number
 * and no partial list comes back. The events are sorted by time at the end.
 */
#include "hosts/script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "pc/ascii_case.h"
#include "pc/cp437.h"
#include "pc/decimal.h"

namespace pimu {
namespace {

constexpr double kTextKeySpacing = 0.05;  // seconds between the characters of "text"
constexpr double kClickLength = 0.1;      // seconds a clicked button is held

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

struct NamedKey {
  std::string_view name;
  // A view with its own length, made with the sv suffix: "\0H"sv has two characters, where a plain
  // literal would be measured as empty, ending at the NUL.
  std::string_view key;
};

using namespace std::string_view_literals;

// Named keys as PollKey gives them: ordinary ones as their character, extended ones as NUL and
// the PC scan code.
constexpr NamedKey kNamedKeys[] = {
    {"ENTER", "\r"sv},  {"ESC", "\x1B"sv}, {"BACKSPACE", "\b"sv}, {"SPACE", " "sv},
    {"TAB", "\t"sv},    {"UP", "\0H"sv},   {"DOWN", "\0P"sv},     {"LEFT", "\0K"sv},
    {"RIGHT", "\0M"sv}, {"HOME", "\0G"sv}, {"END", "\0O"sv},      {"PGUP", "\0I"sv},
    {"PGDN", "\0Q"sv},  {"INS", "\0R"sv},  {"DEL", "\0S"sv},      {"F1", "\0;"sv},
    {"F2", "\0<"sv},    {"F3", "\0="sv},   {"F4", "\0>"sv},       {"F5", "\0?"sv},
    {"F6", "\0@"sv},    {"F7", "\0A"sv},   {"F8", "\0B"sv},       {"F9", "\0C"sv},
    {"F10", "\0D"sv},
};

// One line of the script being read, with its number for the error messages.
class LineReader {
 public:
  LineReader(std::string_view line, int number) : line_(line), number_(number) {}

  [[noreturn]] void Fail(const std::string& what) const {
    throw ScriptError("script line " + std::to_string(number_) + ": " + what);
  }

  // The next word; empty at the end of the line.
  std::string_view Word() {
    while (pos_ < line_.size() && IsBlank(line_[pos_])) ++pos_;
    std::size_t start = pos_;
    while (pos_ < line_.size() && !IsBlank(line_[pos_])) ++pos_;
    return line_.substr(start, pos_ - start);
  }
  std::string_view RequireWord(std::string_view what) {
    std::string_view word = Word();
    if (word.empty()) Fail("missing " + std::string(what));
    return word;
  }
  void RequireEnd() {
    std::string_view rest = Word();
    if (!rest.empty()) Fail("unexpected \"" + std::string(rest) + "\"");
  }
  // Everything after the one blank that follows the current word.
  std::string_view Rest() {
    // Only one blank is dropped, so "text" followed by three blanks and "a" types two blanks and
    // then the a.
    if (pos_ < line_.size() && IsBlank(line_[pos_])) ++pos_;
    std::string_view rest = line_.substr(pos_);
    pos_ = line_.size();
    return rest;
  }

 private:
  std::string_view line_;
  int number_;
  std::size_t pos_ = 0;
};

double ParseSeconds(LineReader& reader) {
  std::string_view word = reader.RequireWord("time after \"at\"");
  double seconds = 0;
  if (ParseDecimal(word, seconds, false) != std::errc() || !std::isfinite(seconds) || seconds < 0) {
    reader.Fail("bad time \"" + std::string(word) + "\"");
  }
  return seconds;
}

int ParseInteger(LineReader& reader, std::string_view what) {
  std::string_view word = reader.RequireWord(what);
  int value = 0;
  auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  // The whole word must be used up: "12" and "-3" pass, "12.5" stops at the point and is refused.
  if (error != std::errc() || end != word.data() + word.size()) {
    reader.Fail("bad " + std::string(what) + " \"" + std::string(word) + "\"");
  }
  return value;
}

// The CP437 character of one UTF-8 character, or nothing when CP437 has none.
std::optional<char> Cp437Character(std::string_view utf8) {
  std::string converted = Utf8ToCp437(utf8);
  // A NUL is refused because it introduces the extended keys, as in "\0H".
  if (converted.size() != 1 || converted[0] == '\0') return std::nullopt;
  // A "?" that was not asked for counts as a character without a CP437 counterpart.
  if (converted == "?" && utf8 != "?") return std::nullopt;
  return converted[0];
}

// Splits UTF-8 text into its characters (a broken sequence counts byte by byte).
std::vector<std::string_view> Utf8Characters(std::string_view text) {
  std::vector<std::string_view> characters;
  for (std::size_t i = 0; i < text.size();) {
    auto lead = static_cast<unsigned char>(text[i]);
    // The high bits of the first byte give the length: "ä" is C3 A4, and C3 & E0 is C0, so 2. The
    // loop below takes only bytes of the form 10xxxxxx, so a cut-off character ends before the
    // next one begins.
    std::size_t length = lead < 0x80             ? 1
                         : (lead & 0xE0) == 0xC0 ? 2
                         : (lead & 0xF0) == 0xE0 ? 3
                                                 : 4;
    std::size_t n = 1;
    while (n < length && i + n < text.size() &&
           (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) {
      ++n;
    }
    characters.push_back(text.substr(i, n));
    i += n;
  }
  return characters;
}

std::string ParseKey(LineReader& reader) {
  std::string_view word = reader.RequireWord("key");
  reader.RequireEnd();
  for (const NamedKey& named : kNamedKeys) {
    if (SameIgnoringCase(word, named.name)) return std::string(named.key);
  }
  // Single characters keep their case, unlike names: "a" and "A" are different keys.
  if (Utf8Characters(word).size() == 1) {
    if (auto c = Cp437Character(word)) return std::string(1, *c);
  }
  reader.Fail("unknown key \"" + std::string(word) + "\"");
}

// The values are bits, left 1 and right 2, so both is 3; 0 stands for all up.
int ParseButtons(LineReader& reader) {
  std::string_view word = reader.RequireWord("button (left, right or both)");
  reader.RequireEnd();
  if (SameIgnoringCase(word, "left")) return 1;
  if (SameIgnoringCase(word, "right")) return 2;
  if (SameIgnoringCase(word, "both")) return 3;
  reader.Fail("unknown button \"" + std::string(word) + "\"");
}

ScriptEvent KeyEvent(double seconds, std::string key) {
  ScriptEvent event;
  event.seconds = seconds;
  event.kind = ScriptEvent::Kind::Key;
  event.key = std::move(key);
  return event;
}

ScriptEvent ButtonsEvent(double seconds, int buttons) {
  ScriptEvent event;
  event.seconds = seconds;
  event.kind = ScriptEvent::Kind::Buttons;
  event.buttons = buttons;
  return event;
}

void ParseLine(LineReader& reader, std::vector<ScriptEvent>& events) {
  if (!SameIgnoringCase(reader.Word(), "at")) reader.Fail("a line must begin with \"at SECONDS\"");
  double seconds = ParseSeconds(reader);
  std::string_view kind = reader.RequireWord("event");
  if (SameIgnoringCase(kind, "key")) {
    events.push_back(KeyEvent(seconds, ParseKey(reader)));
  } else if (SameIgnoringCase(kind, "text")) {
    std::string_view text = reader.Rest();
    if (text.empty()) reader.Fail("text without characters");
    // Collected apart, so that its size counts from this line's first character and sets the
    // times: the third character of "at 2 text abc" comes at 2 + 0.05 * 2 = 2.1 s.
    std::vector<ScriptEvent> typed;
    for (std::string_view character : Utf8Characters(text)) {
      auto c = Cp437Character(character);
      // Control characters are refused here; a tab can be sent with "key TAB" instead.
      if (!c || static_cast<unsigned char>(*c) < 0x20) {
        reader.Fail("no key types \"" + std::string(character) + "\"");
      }
      typed.push_back(KeyEvent(seconds + kTextKeySpacing * static_cast<double>(typed.size()),
                               std::string(1, *c)));
    }
    events.insert(events.end(), typed.begin(), typed.end());
  } else if (SameIgnoringCase(kind, "move")) {
    ScriptEvent event;
    event.seconds = seconds;
    event.kind = ScriptEvent::Kind::Move;
    event.x = ParseInteger(reader, "x");
    event.y = ParseInteger(reader, "y");
    reader.RequireEnd();
    events.push_back(event);
  } else if (SameIgnoringCase(kind, "click")) {
    int buttons = ParseButtons(reader);
    events.push_back(ButtonsEvent(seconds, buttons));
    // The state 0 lets go of every button, including one held by an earlier "press".
    events.push_back(ButtonsEvent(seconds + kClickLength, 0));
  } else if (SameIgnoringCase(kind, "press")) {
    events.push_back(ButtonsEvent(seconds, ParseButtons(reader)));
  } else if (SameIgnoringCase(kind, "release")) {
    reader.RequireEnd();
    events.push_back(ButtonsEvent(seconds, 0));
  } else {
    reader.Fail("unknown event \"" + std::string(kind) + "\"");
  }
}

}  // namespace

std::vector<ScriptEvent> ParseScript(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a byte order mark
  std::vector<ScriptEvent> events;
  int number = 0;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // Without a final line break end is npos, and npos + 1 wraps to 0: nothing would be removed
    // and the loop would never end.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // Counted before lines are skipped, so that messages name the line as an editor shows it.
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::size_t first = 0;
    while (first < line.size() && IsBlank(line[first])) ++first;
    if (first == line.size() || line[first] == '#') continue;
    LineReader reader(line.substr(first), number);
    ParseLine(reader, events);
  }
  // Needed even for a script written in order, since "text" reaches past its own time: after "at 1
  // text abc" an "at 1.06 key x" belongs between the b at 1.05 and the c at 1.1.
  std::stable_sort(events.begin(), events.end(), [](const ScriptEvent& a, const ScriptEvent& b) {
    return a.seconds < b.seconds;
  });
  return events;
}

}  // namespace pimu
