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
  std::string message;  // for Error: the message shown to the user, naming the file
};

}  // namespace pimu
