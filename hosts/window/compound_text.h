#pragma once
// A UTF-8 text as X11 compound text, the encoding of the window-name property that every X
// window manager reads: ASCII and the Latin-1 letters as themselves, everything else (the dash
// of the title) in UTF-8 segments, which the X library turns back into any locale.
#include <string>
#include <string_view>

namespace pimu {

std::string CompoundText(std::string_view utf8);

}  // namespace pimu
