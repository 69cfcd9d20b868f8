#pragma once
// A saved screen rectangle that is put back instead of being drawn again.
#include <cstdint>
#include <vector>

namespace pimu {

struct ImageBlock {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // colour attributes, row by row
  bool Empty() const { return width == 0 || height == 0; }
};

enum class PutAction { Pset, Preset, And, Or, Xor };

}  // namespace pimu
