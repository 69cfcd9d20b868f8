#pragma once
// The one way out of the program: EndProgram throws ProgramEnd, which only main and the test
// harness catch. Game code never catches everything.
#include <string>
#include <string_view>

namespace pimu {

enum class EndReason { Escape, Buttons, Series, Setup, NoMouse, Return, Until, Error };

std::string_view EndReasonName(EndReason reason);

struct ProgramEnd {
  EndReason reason;
  // What the user has to read: for Error the message naming the file, for the set-up screen's
  // save its last words (CP437). A window keeps showing the screen of an end with a message.
  std::string message;
};

}  // namespace pimu
