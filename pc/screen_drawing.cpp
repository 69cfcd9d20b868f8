// The pixel primitives of the screen device: lines and boxes, flood fill, single pixels and
// saved image blocks. Everything is clipped pixel by pixel at the screen edges.
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "pc/screen.h"

namespace pimu {

// Bresenham from the end with the smaller x (the smaller y for an upright line), so a line looks
// the same whichever way round its ends are given and the style mask starts at that end. The
// long axis steps every pixel; the error starts at half the long distance, so where the ideal
// line passes exactly halfway between two pixels the one on the start's side is taken.
// A solid row from x1 to x2 (x1 <= x2), the part on the screen written in one go, as Plot would.
void Screen::SolidRow(int x1, int x2, int y, int colour) {
  TouchClipped(x1, y, x2, y);
  if (y < 0 || y >= kHeight) return;
  const int from = std::max(x1, 0), to = std::min(x2, kWidth - 1);
  if (from > to) return;
  std::fill_n(pixels_.begin() + y * kWidth + from, to - from + 1,
              static_cast<std::uint8_t>(colour & 15));
  pixelCount_ += to - from + 1;
}

void Screen::StyledLine(int x1, int y1, int x2, int y2, int colour, std::uint16_t mask, int& bit) {
  if (x2 < x1 || (x2 == x1 && y2 < y1)) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  if (y1 == y2 && mask == kSolidStyle) {
    SolidRow(x1, x2, y1, colour);
    bit = ((bit - (x2 - x1 + 1)) % kStyleBits + kStyleBits) % kStyleBits;
    return;
  }
  auto step = [&](int x, int y) {
    if (mask & (1u << bit)) Plot(x, y, colour);
    bit = bit == 0 ? kStyleBits - 1 : bit - 1;
  };
  int dx = x2 - x1;
  int dy = std::abs(y2 - y1);
  int sy = y2 < y1 ? -1 : 1;
  TouchClipped(x1, std::min(y1, y2), x2, std::max(y1, y2));
  if (dx >= dy) {
    int error = dx / 2;
    for (int x = x1, y = y1; x <= x2; ++x) {
      step(x, y);
      error -= dy;
      if (error < 0) {
        y += sy;
        error += dx;
      }
    }
  } else {
    int error = dy / 2;
    for (int i = 0, x = x1, y = y1; i <= dy; ++i, y += sy) {
      step(x, y);
      error -= dx;
      if (error < 0) {
        ++x;
        error += dy;
      }
    }
  }
}

void Screen::DrawLine(int x1, int y1, int x2, int y2, int colour, LineForm form, int style) {
  auto mask = static_cast<std::uint16_t>(style & 0xFFFF);
  int bit = 15;
  if (form == LineForm::Line) {
    StyledLine(x1, y1, x2, y2, colour, mask, bit);
    return;
  }
  int left = std::min(x1, x2), right = std::max(x1, x2);
  int top = std::min(y1, y2), bottom = std::max(y1, y2);
  if (form == LineForm::FilledBox) {
    // A filled box ignores the style, as on the reference machine.
    int x0 = std::max(left, 0), xe = std::min(right, kWidth - 1);
    int y0 = std::max(top, 0), ye = std::min(bottom, kHeight - 1);
    if (x0 > xe || y0 > ye) return;
    for (int y = y0; y <= ye; ++y) {
      std::fill_n(pixels_.begin() + y * kWidth + x0, xe - x0 + 1,
                  static_cast<std::uint8_t>(colour & 15));
    }
    pixelCount_ += static_cast<std::int64_t>(xe - x0 + 1) * (ye - y0 + 1);
    Touch(x0, y0, xe, ye);
    return;
  }
  // The outline: top and bottom edge, then the two sides between them; every pixel once, the
  // style running on from edge to edge.
  StyledLine(left, top, right, top, colour, mask, bit);
  if (bottom != top) StyledLine(left, bottom, right, bottom, colour, mask, bit);
  if (bottom - top >= 2) {
    StyledLine(left, top + 1, left, bottom - 1, colour, mask, bit);
    if (right != left) StyledLine(right, top + 1, right, bottom - 1, colour, mask, bit);
  }
}

// Scanline fill over the pixels not holding the border. The seen marks keep a region that
// already holds the fill colour (fill and border differ) from being walked twice.
void Screen::FloodFill(int x, int y, int fill, std::optional<int> border) {
  int edge = border.value_or(fill) & 15;
  if (x < 0 || x >= kWidth || y < 0 || y >= kHeight) return;
  if (pixels_[y * kWidth + x] == edge) return;
  if (++fillGeneration_ == 0) {
    std::fill(fillSeen_.begin(), fillSeen_.end(), 0);
    fillGeneration_ = 1;
  }
  const std::uint32_t seen = fillGeneration_;
  const std::uint8_t* pixels = pixels_.data();
  std::uint32_t* marks = fillSeen_.data();
  auto open = [&](int px, int py) {
    std::size_t i = static_cast<std::size_t>(py) * kWidth + px;
    return pixels[i] != edge && marks[i] != seen;
  };
  auto colour = static_cast<std::uint8_t>(fill & 15);
  std::vector<std::pair<int, int>> seeds{{x, y}};
  while (!seeds.empty()) {
    auto [sx, sy] = seeds.back();
    seeds.pop_back();
    if (!open(sx, sy)) continue;
    int left = sx, right = sx;
    while (left > 0 && open(left - 1, sy)) --left;
    while (right < kWidth - 1 && open(right + 1, sy)) ++right;
    for (int px = left; px <= right; ++px) {
      std::size_t i = static_cast<std::size_t>(sy) * kWidth + px;
      marks[i] = seen;
      pixels_[i] = colour;
    }
    pixelCount_ += right - left + 1;
    Touch(left, sy, right, sy);
    for (int ny : {sy - 1, sy + 1}) {
      if (ny < 0 || ny >= kHeight) continue;
      bool inRun = false;
      for (int px = left; px <= right; ++px) {
        bool here = open(px, ny);
        if (here && !inRun) seeds.emplace_back(px, ny);
        inRun = here;
      }
    }
  }
}

int Screen::ReadPixel(int x, int y) const {
  if (x < 0 || x >= kWidth || y < 0 || y >= kHeight) return -1;
  return pixels_[y * kWidth + x];
}

void Screen::SetPixel(int x, int y, int colour) {
  Plot(x, y, colour);
  TouchClipped(x, y, x, y);
}

ImageBlock Screen::SaveImage(int x1, int y1, int x2, int y2) const {
  int left = std::min(x1, x2), top = std::min(y1, y2);
  ImageBlock block;
  block.width = std::abs(x2 - x1) + 1;
  block.height = std::abs(y2 - y1) + 1;
  block.pixels.assign(static_cast<std::size_t>(block.width) * block.height, 0);
  for (int j = 0; j < block.height; ++j) {
    for (int i = 0; i < block.width; ++i) {
      int p = ReadPixel(left + i, top + j);
      if (p > 0)
        block.pixels[static_cast<std::size_t>(j) * block.width + i] = static_cast<std::uint8_t>(p);
    }
  }
  return block;
}

void Screen::PutImage(int x, int y, const ImageBlock& block, PutAction action) {
  for (int j = 0; j < block.height; ++j) {
    int py = y + j;
    if (py < 0 || py >= kHeight) continue;
    for (int i = 0; i < block.width; ++i) {
      int px = x + i;
      if (px < 0 || px >= kWidth) continue;
      std::uint8_t source = block.pixels[static_cast<std::size_t>(j) * block.width + i] & 15;
      std::uint8_t& target = pixels_[py * kWidth + px];
      switch (action) {
        case PutAction::Pset:
          target = source;
          break;
        case PutAction::Preset:
          target = 15 - source;
          break;
        case PutAction::And:
          target &= source;
          break;
        case PutAction::Or:
          target |= source;
          break;
        case PutAction::Xor:
          target ^= source;
          break;
      }
      ++pixelCount_;
    }
  }
  int left = std::max(x, 0), top = std::max(y, 0);
  int right = std::min(x + block.width, kWidth) - 1,
      bottom = std::min(y + block.height, kHeight) - 1;
  if (left <= right && top <= bottom) Touch(left, top, right, bottom);
}

}  // namespace pimu
