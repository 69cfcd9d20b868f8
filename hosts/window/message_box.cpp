#include "hosts/window/message_box.h"

#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <optional>

namespace pimu {
namespace {

constexpr const char* kBoxTitle = "Pimu \u2013 Fehler";
// A locale every system of ours has, for the box's helper process.
constexpr const char* kUtf8Locale = "C.UTF-8";

std::optional<std::string> Environment(const char* name) {
  const char* value = std::getenv(name);
  if (!value) return std::nullopt;
  return std::string(value);
}

// SDL draws the box in a process of its own, forked from this thread, which holds the end
// signals back as this one does: it is ended outright.
void EndBoxHelpers() {
  const std::string self = std::to_string(::getpid());
  std::ifstream children("/proc/" + self + "/task/" + self + "/children");
  pid_t child = 0;
  while (children >> child) ::kill(child, SIGKILL);
}

// For as long as it lives, the environment names a UTF-8 locale when it did not: the box's
// helper takes its character set from there and, under C, would cut the text at the first
// umlaut.
class Utf8Environment {
 public:
  Utf8Environment() {
    if (LocaleIsUtf8(Environment("LC_ALL").value_or(""), Environment("LC_CTYPE").value_or(""),
                     Environment("LANG").value_or(""))) {
      return;
    }
    changed_ = true;
    before_ = Environment("LC_ALL");
    ::setenv("LC_ALL", kUtf8Locale, 1);
  }
  ~Utf8Environment() {
    if (!changed_) return;
    if (before_) {
      ::setenv("LC_ALL", before_->c_str(), 1);
    } else {
      ::unsetenv("LC_ALL");
    }
  }
  Utf8Environment(const Utf8Environment&) = delete;
  Utf8Environment& operator=(const Utf8Environment&) = delete;

 private:
  bool changed_ = false;
  std::optional<std::string> before_;
};

}  // namespace

bool LocaleIsUtf8(const std::string& lcAll, const std::string& lcCtype, const std::string& lang) {
  const std::string& named = !lcAll.empty() ? lcAll : !lcCtype.empty() ? lcCtype : lang;
  std::string lower = named;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // "de_DE.UTF-8", "C.utf8", "en_US.UTF-8@euro"
  return lower.find("utf-8") != std::string::npos || lower.find("utf8") != std::string::npos;
}

void ShowErrorBox(SDL_Window* window, const std::string& text, EndSignals& signals) {
  if (signals.Arrived()) return;
  Utf8Environment utf8;
  EndSignals::Waking closing(signals, EndBoxHelpers);
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, kBoxTitle, text.c_str(), window);
}

}  // namespace pimu
