/*
 * Turns an end reason into a fixed lower-case word, viewing a string literal that stays valid for
 * the whole run.
 */
#include "pc/end.h"

namespace pimu {

std::string_view EndReasonName(EndReason reason) {
  switch (reason) {
    case EndReason::Escape:
      return "escape";
    case EndReason::Buttons:
      return "buttons";
    case EndReason::Series:
      return "series";
    case EndReason::Setup:
      return "setup";
    case EndReason::NoMouse:
      return "nomouse";
    case EndReason::Return:
      return "return";
    case EndReason::Until:
      return "until";
    case EndReason::Error:
      return "error";
  }
  // Reached only by a value that matches no enumerator, such as a cast integer.
  return "error";
}

}  // namespace pimu
