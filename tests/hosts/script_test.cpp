/*
 * Checks how ParseScript turns script text into timed key, pointer and button events, and how it
 * reports lines it cannot use. Where a line may yield several events, they are flattened to short
 * strings by Describe, so one vector comparison covers times, contents and order together. Key
 * names are checked on the event's own fields instead, since there the exact bytes matter. A
 * refused script throws ScriptError, and its text must carry the line number and the complaint.
 */
#include "hosts/script.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace pimu {
namespace {

using namespace std::string_literals;

// One event as a short text: time, kind, then the key bytes in hex, the position or the buttons.
std::string Describe(const ScriptEvent& e) {
  // Three decimals keep the comparison free of floating-point noise: a time computed as 2 plus
  // 0.05 still reads 2.050.
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%.3f", e.seconds);
  std::string out = stamp;
  switch (e.kind) {
    case ScriptEvent::Kind::Key:
      out += " key";
      // Taken as unsigned char, or a byte such as 0x84 could be negative where char is signed and
      // print as ffffff84.
      for (unsigned char c : e.key) {
        char hex[8];
        std::snprintf(hex, sizeof hex, " %02x", c);
        out += hex;
      }
      break;
    case ScriptEvent::Kind::Move:
      out += " move " + std::to_string(e.x) + " " + std::to_string(e.y);
      break;
    case ScriptEvent::Kind::Buttons:
      out += " buttons " + std::to_string(e.buttons);
      break;
  }
  return out;
}

std::vector<std::string> Parsed(std::string_view script) {
  std::vector<std::string> out;
  for (const ScriptEvent& e : ParseScript(script)) out.push_back(Describe(e));
  return out;
}

TEST(Script, KeysGiveWhatPollKeyGives) {
  // Letters become one byte of the DOS code page, so ä is 0x84. Cursor and function keys are a
  // zero byte plus a second byte; their literals need the s suffix, because a plain C string would
  // end at that zero.
  const std::pair<std::string, std::string> keys[] = {
      {"J", "J"},      {"+", "+"},       {"#", "#"},       {"ä", "\x84"},       {"ß", "\xE1"},
      {"ENTER", "\r"}, {"enter", "\r"},  {"ESC", "\x1B"},  {"BACKSPACE", "\b"}, {"SPACE", " "},
      {"UP", "\0H"s},  {"DOWN", "\0P"s}, {"LEFT", "\0K"s}, {"RIGHT", "\0M"s},   {"F1", "\0;"s},
      {"F10", "\0D"s}, {"HOME", "\0G"s}, {"END", "\0O"s},  {"PGUP", "\0I"s},    {"PGDN", "\0Q"s},
      {"INS", "\0R"s}, {"DEL", "\0S"s},
  };
  for (const auto& [name, key] : keys) {
    SCOPED_TRACE(name);
    auto events = ParseScript("at 1.5 key " + name);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, ScriptEvent::Kind::Key);
    EXPECT_EQ(events[0].seconds, 1.5);
    EXPECT_EQ(events[0].key, key);
  }
}

TEST(Script, EveryEventKind) {
  struct Case {
    std::string line;
    std::vector<std::string> events;
  };
  // Text becomes one key every 0.05 s, and only the first blank after the word separates, so
  // further and trailing blanks are typed. A click is a press plus a release 0.1 s later; left is
  // 1, right 2, both 3.
  const Case cases[] = {
      {"at 2 text Grüße",
       {"2.000 key 47", "2.050 key 72", "2.100 key 81", "2.150 key e1", "2.200 key 65"}},
      {"at 2 text  a b ",
       {"2.000 key 20", "2.050 key 61", "2.100 key 20", "2.150 key 62", "2.200 key 20"}},
      {"at 3.25 move 100 -20", {"3.250 move 100 -20"}},
      {"at 4 click left", {"4.000 buttons 1", "4.100 buttons 0"}},
      {"at 4 click right", {"4.000 buttons 2", "4.100 buttons 0"}},
      {"at 4 CLICK Both", {"4.000 buttons 3", "4.100 buttons 0"}},
      {"at 5 press left", {"5.000 buttons 1"}},
      {"at 5 press right", {"5.000 buttons 2"}},
      {"at 5 press both", {"5.000 buttons 3"}},
      {"at 6 release", {"6.000 buttons 0"}},
      {"  at\t7 key   J  ", {"7.000 key 4a"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(Parsed(c.line), c.events);
  }
}

TEST(Script, SkipsCommentsAndBlankLinesAndSortsStablyByTime) {
  // Sorting works on events, not lines: the click at 1.95 releases at 2.050, after both keys at
  // 2.000, which keep their script order B, C. The byte order mark, CRLF endings and a last line
  // without newline must not disturb parsing.
  const std::string script =
      "\xEF\xBB\xBF# a walk through the title\r\n"
      "\r\n"
      "at 2 key B\r\n"
      "   \n"
      "  # indented comment\n"
      "at 1 key A\n"
      "at 2 key C\n"
      "at 1.95 click left\n"
      "at 0.5 text xy";
  EXPECT_EQ(Parsed(script), (std::vector<std::string>{
                                "0.500 key 78", "0.550 key 79", "1.000 key 41", "1.950 buttons 1",
                                "2.000 key 42", "2.000 key 43", "2.050 buttons 0"}));
  EXPECT_TRUE(ParseScript("").empty());
}

TEST(Script, ErrorsNameTheLine) {
  const std::pair<std::string, std::string> bad[] = {
      {"key J", "begin with"},
      {"at", "missing time"},
      {"at x key J", "bad time"},
      {"at -1 key J", "bad time"},
      {"at 1e3 key J", "bad time"},
      {"at 1", "missing event"},
      {"at 1 jump", "unknown event"},
      {"at 1 key", "missing key"},
      {"at 1 key J K", "unexpected"},
      {"at 1 key F11", "unknown key"},
      {"at 1 key €", "unknown key"},
      {"at 1 text", "without characters"},
      {"at 1 text Preis: 5 €", "no key types"},
      {"at 1 move 10", "missing y"},
      {"at 1 move 10 zehn", "bad y"},
      {"at 1 move 10 20 30", "unexpected"},
      {"at 1 click middle", "unknown button"},
      {"at 1 click", "missing button"},
      {"at 1 press left right", "unexpected"},
      {"at 1 release left", "unexpected"},
  };
  for (const auto& [line, complaint] : bad) {
    SCOPED_TRACE(line);
    try {
      // The comment and the blank line count too, which makes the bad line number 4.
      ParseScript("# first\n\nat 0 key A\n" + line + "\nat 9 key B\n");
      ADD_FAILURE() << "accepted";
    } catch (const ScriptError& error) {
      std::string message = error.what();
      EXPECT_EQ(message.rfind("script line 4: ", 0), 0u) << message;
      EXPECT_NE(message.find(complaint), std::string::npos) << message;
    }
  }
}

}  // namespace
}  // namespace pimu
