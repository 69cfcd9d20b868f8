/*
 * Turns the command line into PortOptions and checks the paths in it against the game's files.
 * ParsePortOptions walks the words once: those beginning with "--" set fields, the rest become the
 * game's command tail, and bad input leaves as an OptionError with a German message. The script is
 * read and parsed during that walk. RefusedPortPath is a separate call on the finished options; it
 * judges paths by name and folder and returns a reason instead of throwing.
 */
#include "hosts/port_options.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string_view>

#include "pc/ascii_case.h"
#include "pc/decimal.h"
#include "pc/utf8_path.h"

namespace pimu {

const char* const kUsage =
    "Aufruf: pimu [--headless] [--script DATEI] [--seed N] [--time HH:MM:SS] [--until SEKUNDEN]\n"
    "             [--shot SEKUNDEN:DATEI.png] [--audio DATEI.wav] [--trace DATEI] [--no-mouse]\n"
    "             [--touch] [--scale N] [--fullscreen] [--folder ORDNER] [/SPEED] [/T] [!] [P]\n";

namespace {

double ParseSeconds(const std::string& text, const std::string& option) {
  // A decimal number, nothing before or after it: "" and " 5" are no numbers of seconds.
  double value = 0;
  // isfinite keeps out infinity and NaN; a NaN would slip past the test for negative values, since
  // comparing it with 0 gives false.
  if (ParseDecimal(text, value, true) != std::errc() || !std::isfinite(value) || value < 0) {
    throw OptionError(option + ": keine gültige Zahl von Sekunden: " + text);
  }
  return value;
}

double ParseTimeOfDay(const std::string& text) {
  int h = -1, m = -1, s = -1, used = 0;
  // sscanf returns 3 even with characters left over, so %n notes where it stopped: "12:00:00x"
  // stops at 8 of 9 characters and is refused. One digit is enough for a field: "9:05:00" gives
  // 32400 + 300 = 32700 seconds.
  if (std::sscanf(text.c_str(), "%2d:%2d:%2d%n", &h, &m, &s, &used) != 3 ||
      used != static_cast<int>(text.size()) || h < 0 || h > 23 || m < 0 || m > 59 || s < 0 ||
      s > 59) {
    throw OptionError("--time: erwartet HH:MM:SS, nicht " + text);
  }
  return h * 3600.0 + m * 60.0 + s;
}

// At most kScriptLimit bytes: a device that never ends (/dev/zero) or a huge file is refused
// after reading just past the limit.
std::string ReadScriptFile(const std::string& path) {
  // A folder opens like a file but reads as nothing; it is no script. (A pipe is one.)
  std::error_code error;
  if (std::filesystem::is_directory(PathFromUtf8(path), error)) {
    throw OptionError("--script: ein Ordner, keine Datei: " + path);
  }
  std::ifstream in(PathFromUtf8(path), std::ios::binary);
  if (!in) {
    throw OptionError(std::filesystem::exists(PathFromUtf8(path), error)
                          ? "--script: Datei nicht lesbar: " + path
                          : "--script: Datei nicht gefunden: " + path);
  }
  std::string text;
  char buffer[1 << 16];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    text.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (text.size() > kScriptLimit) {
      throw OptionError("--script: Datei zu groß (mehr als 1 MB): " + path);
    }
  }
  // The end of the file sets the eof and fail bits too, so only bad tells a real read error.
  if (in.bad()) throw OptionError("--script: Datei nicht lesbar: " + path);
  return text;
}

// The files of a game folder, in lower case, and the folder of the speech samples. A set-aside
// file ("4_brimol.lst.defekt-1") belongs to the game too.
constexpr std::array<std::string_view, 7> kGameFiles = {
    "4_brimol.lst", "4_brimol.bak", "pimu.par", "pimu_4br.tok",
    "pimu_ini.tok", "say_test.ton", "pimu.key"};
constexpr std::string_view kSampleFolder = "ton_4br";

// Matches whole names and, by the prefix test, set-aside copies with any ending:
// "4_BRIMOL.LST.DEFEKT-2" belongs to the game, "my_4_brimol.lst" does not.
bool IsGameFileName(const std::string& name) {
  const std::string lower = LowerAsciiText(name);
  return std::any_of(kGameFiles.begin(), kGameFiles.end(), [&](std::string_view file) {
    return lower == file || lower.rfind(std::string(file) + ".defekt-", 0) == 0;
  });
}

// Gives paths one spelling before they are compared. weakly_canonical resolves links and dots in
// the part that exists and keeps the rest, so a file yet to be written can be checked as well;
// when it fails, the absolute path serves.
std::filesystem::path Canonical(const std::filesystem::path& path) {
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(path, error);
  std::filesystem::path canonical = std::filesystem::weakly_canonical(absolute, error);
  return (error ? absolute : canonical).lexically_normal();
}

// Compares whole path components, so /a/bc is not inside /a/b, while a folder counts as inside
// itself. Both paths must come from Canonical.
bool Inside(const std::filesystem::path& path, const std::filesystem::path& folder) {
  auto [end, rest] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
  return end == folder.end();
}

}  // namespace

PortOptions ParsePortOptions(const std::vector<std::string>& args) {
  PortOptions o;
  std::string tail;
  // Advances the caller's index, so the loop goes on behind the value. The next word is taken
  // whatever it is, even one that begins with "--".
  auto value = [&](std::size_t& i) -> const std::string& {
    if (i + 1 >= args.size()) throw OptionError(args[i] + ": Wert fehlt");
    return args[++i];
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a.rfind("--", 0) != 0) {
      if (!tail.empty()) tail += ' ';
      tail += a;
      continue;
    }
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--script") {
      // Only ScriptError is translated; the OptionErrors of value and ReadScriptFile pass through
      // with their own text.
      try {
        const std::string& file = value(i);
        o.scriptFile = PathFromUtf8(file);
        o.machine.script = ParseScript(ReadScriptFile(file));
      } catch (const ScriptError& e) {
        throw OptionError(std::string("--script: ") + e.what());
      }
    } else if (a == "--seed") {
      const std::string& v = value(i);
      std::uint64_t seed = 0;
      auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), seed);
      // from_chars stops at the first character that is no digit, so the end must be checked too:
      // "12x" is refused, as are "", "-1" and numbers beyond 64 bits.
      if (ec != std::errc() || end != v.data() + v.size()) {
        throw OptionError("--seed: keine ganze Zahl: " + v);
      }
      o.machine.seed = seed;
    } else if (a == "--time") {
      o.machine.startTimeOfDay = ParseTimeOfDay(value(i));
    } else if (a == "--until") {
      o.machine.until = ParseSeconds(value(i), a);
    } else if (a == "--shot") {
      const std::string& v = value(i);
      // The first colon splits, so the path may hold more of them: "2.5:C:\a.png" gives 2.5
      // seconds and C:\a.png.
      std::size_t colon = v.find(':');
      if (colon == std::string::npos || colon == 0 || colon + 1 >= v.size()) {
        throw OptionError("--shot: erwartet SEKUNDEN:DATEI.png, nicht " + v);
      }
      o.machine.shots.push_back(
          {ParseSeconds(v.substr(0, colon), a), PathFromUtf8(v.substr(colon + 1))});
    } else if (a == "--audio") {
      o.audioFile = PathFromUtf8(value(i));
    } else if (a == "--trace") {
      o.machine.tracePath = PathFromUtf8(value(i));
    } else if (a == "--no-mouse") {
      o.machine.mousePresent = false;
    } else if (a == "--touch") {
      o.machine.touchScreen = true;
    } else if (a == "--scale") {
      const std::string& v = value(i);
      int scale = 0;
      auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), scale);
      if (ec != std::errc() || end != v.data() + v.size() || scale < 1 || scale > 16) {
        throw OptionError("--scale: erwartet eine ganze Zahl von 1 bis 16, nicht " + v);
      }
      o.scale = scale;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--folder") {
      o.folder = PathFromUtf8(value(i));
      if (o.folder.empty()) throw OptionError("--folder: Ordner fehlt");
    } else if (a == "--help") {
      o.help = true;
    } else {
      throw OptionError("unbekannte Option: " + a);
    }
  }
  o.machine.commandTail = tail;
  // Headless runs never hang: they stop after one virtual hour unless told otherwise.
  if (o.headless && !o.machine.until) o.machine.until = kHeadlessLimitSeconds;
  return o;
}

std::optional<std::string> RefusedPortPath(
    const PortOptions& options, const std::filesystem::path& gameFolder,
    const std::vector<std::filesystem::path>& closedFolders) {
  // An empty folder stays empty instead of going through Canonical, which switches off the tests
  // against the game's files below.
  const std::filesystem::path game = gameFolder.empty() ? gameFolder : Canonical(gameFolder);
  std::vector<std::filesystem::path> closed;
  for (const auto& folder : closedFolders) closed.push_back(Canonical(folder));
  auto refused = [&](const std::filesystem::path& named) {
    const std::filesystem::path path = Canonical(named);
    for (const auto& folder : closed) {
      if (Inside(path, folder)) return true;
    }
    if (game.empty()) return false;
    // Directly in the game folder only the listed names are refused, so other files there are
    // allowed; one level down, whatever lies in the sample folder is refused.
    const std::filesystem::path parent = path.parent_path();
    if (parent == game) return IsGameFileName(Utf8Name(path.filename()));
    return parent.parent_path() == game &&
           LowerAsciiText(Utf8Name(parent.filename())) == kSampleFolder;
  };
  auto why = [](const std::string& option, const std::filesystem::path& path) {
    return option + ": " + Utf8Name(path) +
           " gehört zu den Dateien des Spiels und bleibt unberührt";
  };
  if (!options.machine.tracePath.empty() && refused(options.machine.tracePath)) {
    return why("--trace", options.machine.tracePath);
  }
  if (!options.audioFile.empty() && refused(options.audioFile)) {
    return why("--audio", options.audioFile);
  }
  for (const auto& shot : options.machine.shots) {
    if (refused(shot.file)) return why("--shot", shot.file);
  }
  if (!options.scriptFile.empty() && refused(options.scriptFile)) {
    return why("--script", options.scriptFile);
  }
  // --folder is held against the closed folders alone: naming the game's own folder is what the
  // option is for.
  if (!options.folder.empty()) {
    const std::filesystem::path folder = Canonical(options.folder);
    for (const auto& closedFolder : closed) {
      if (Inside(folder, closedFolder)) return why("--folder", options.folder);
    }
  }
  return std::nullopt;
}

std::string HeadlessCommand(const std::string& startedAs, const std::string& programName) {
  // The literal makes the whole expression a temporary string; binding it to a const reference
  // keeps it alive until the return.
  const std::string& command = !startedAs.empty()     ? startedAs
                               : !programName.empty() ? programName
                                                      : "pimu";
  return command + " --headless";
}

}  // namespace pimu
