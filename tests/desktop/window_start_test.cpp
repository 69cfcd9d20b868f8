// What the window asks of the environment before it opens: the video drivers to try, the words
// when no window can open, the locale its message box is given.
#include <gtest/gtest.h>

#include "hosts/window/message_box.h"
#include "hosts/window/window_drivers.h"

namespace pimu {
namespace {

TEST(WindowDrivers, OnlyTheDisplaysThatAreNamedAreAskedAbout) {
  struct Case {
    DisplayFacts facts;
    const char* drivers;
  };
  const Case cases[] = {
      {{"", ":0", ""}, "x11"},
      {{"", "", "wayland-0"}, "wayland"},
      {{"", ":0", "wayland-0"}, "x11,wayland"},
      {{"", "", ""}, ""},
      {{"kmsdrm", "", ""}, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WindowDriversFor(c.facts), c.drivers) << c.facts.x11Display << c.facts.waylandDisplay;
  }
}

TEST(WindowDrivers, TheMessageSaysWhyInGermanAndNamesTheCommandThatWorks) {
  struct Case {
    DisplayFacts facts;
    const char* sdlError;
    const char* message;
  };
  const Case cases[] = {
      {{"", "", ""},
       "",
       "kein Fenster: Keine Anzeige gefunden (weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt). "
       "Ohne Fenster spielen: ./play.sh --headless"},
      // SDL's English list of drivers tells nobody anything here.
      {{"", ":7", ""},
       "x11 not available",
       "kein Fenster: Die Anzeige :7 l\u00e4sst sich nicht \u00f6ffnen. "
       "Ohne Fenster spielen: ./play.sh --headless"},
      {{"", ":7", "wayland-1"},
       "x11,wayland not available",
       "kein Fenster: Die Anzeige :7 oder wayland-1 l\u00e4sst sich nicht \u00f6ffnen. "
       "Ohne Fenster spielen: ./play.sh --headless"},
      // A driver the user chose: SDL's own words explain its trouble.
      {{"kmsdrm", "", ""},
       "kmsdrm not available",
       "kein Fenster: Der Bildtreiber kmsdrm (SDL_VIDEODRIVER) ist nicht nutzbar (kmsdrm not "
       "available). Ohne Fenster spielen: ./play.sh --headless"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NoWindowMessage(c.facts, "./play.sh --headless", c.sdlError), c.message);
  }
}

TEST(MessageBoxLocale, AUtf8LocaleIsSeenWhereverTheEnvironmentNamesIt) {
  struct Case {
    const char* lcAll;
    const char* lcCtype;
    const char* lang;
    bool utf8;
  };
  const Case cases[] = {
      {"", "", "", false},
      {"", "", "C", false},
      {"", "", "POSIX", false},
      {"", "", "de_DE.UTF-8", true},
      {"", "", "C.utf8", true},
      {"", "", "de_DE@euro", false},
      {"", "de_DE.ISO-8859-1", "de_DE.UTF-8", false},  // LC_CTYPE before LANG
      {"C", "", "de_DE.UTF-8", false},                 // LC_ALL before all
      {"en_US.UTF-8", "C", "C", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LocaleIsUtf8(c.lcAll, c.lcCtype, c.lang), c.utf8)
        << c.lcAll << "|" << c.lcCtype << "|" << c.lang;
  }
}

}  // namespace
}  // namespace pimu
