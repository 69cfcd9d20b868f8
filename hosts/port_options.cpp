#include "hosts/port_options.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "pc/decimal.h"
#include "pc/utf8_path.h"

namespace pimu {

const char* const kUsage =
    "Aufruf: pimu [--headless] [--script DATEI] [--seed N] [--time HH:MM:SS] [--until SEKUNDEN]\n"
    "             [--shot SEKUNDEN:DATEI.png] [--audio DATEI.wav] [--trace DATEI] [--no-mouse]\n"
    "             [--scale N] [--fullscreen] [--folder ORDNER] [/SPEED] [/T] [!] [P]\n";

namespace {

double ParseSeconds(const std::string& text, const std::string& option) {
  // A decimal number, nothing before or after it: "" and " 5" are no numbers of seconds.
  double value = 0;
  if (ParseDecimal(text, value, true) != std::errc() || !std::isfinite(value) || value < 0) {
    throw OptionError(option + ": keine gültige Zahl von Sekunden: " + text);
  }
  return value;
}

double ParseTimeOfDay(const std::string& text) {
  int h = -1, m = -1, s = -1, used = 0;
  if (std::sscanf(text.c_str(), "%2d:%2d:%2d%n", &h, &m, &s, &used) != 3 ||
      used != static_cast<int>(text.size()) || h < 0 || h > 23 || m < 0 || m > 59 || s < 0 ||
      s > 59) {
    throw OptionError("--time: erwartet HH:MM:SS, nicht " + text);
  }
  return h * 3600.0 + m * 60.0 + s;
}

std::string ReadWholeFile(const std::string& path) {
  // A folder opens like a file but reads as nothing; it is no script. (A pipe is one.)
  std::error_code error;
  if (std::filesystem::is_directory(PathFromUtf8(path), error)) {
    throw OptionError("--script: ein Ordner, keine Datei: " + path);
  }
  std::ifstream in(PathFromUtf8(path), std::ios::binary);
  if (!in) throw OptionError("--script: Datei nicht gefunden: " + path);
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw OptionError("--script: Datei nicht lesbar: " + path);
  return text.str();
}

}  // namespace

PortOptions ParsePortOptions(const std::vector<std::string>& args) {
  PortOptions o;
  std::string tail;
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
      try {
        o.machine.script = ParseScript(ReadWholeFile(value(i)));
      } catch (const ScriptError& e) {
        throw OptionError(std::string("--script: ") + e.what());
      }
    } else if (a == "--seed") {
      const std::string& v = value(i);
      std::uint64_t seed = 0;
      auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), seed);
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

std::string HeadlessCommand(const std::string& startedAs, const std::string& programName) {
  const std::string& command = !startedAs.empty()     ? startedAs
                               : !programName.empty() ? programName
                                                      : "pimu";
  return command + " --headless";
}

}  // namespace pimu
