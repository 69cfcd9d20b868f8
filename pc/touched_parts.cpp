#include "pc/touched_parts.h"

namespace pimu {
namespace {

long long Area(PixelRect r) {
  return r.Empty() ? 0 : static_cast<long long>(r.w) * r.h;
}

bool Holds(PixelRect outer, PixelRect inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

// The pixels the rectangle around both holds beyond the two (less than nothing where they
// overlap).
long long JoinCost(PixelRect a, PixelRect b) {
  return Area(Union(a, b)) - Area(a) - Area(b);
}

}  // namespace

void TouchedParts::Add(PixelRect rect) {
  if (rect.Empty()) return;
  int cheapest = -1;
  long long cheapestCost = 0;
  for (int i = 0; i < count_; ++i) {
    if (Holds(parts_[i], rect)) return;
    const long long cost = JoinCost(parts_[i], rect);
    if (cheapest < 0 || cost < cheapestCost) {
      cheapest = i;
      cheapestCost = cost;
    }
  }
  if (cheapest >= 0 && cheapestCost <= kJoinAllowance) {
    JoinInto(cheapest, rect);
    return;
  }
  if (count_ < kMostParts) {
    parts_[count_++] = rect;
    return;
  }
  // All parts are taken: the two that cost least together (of the parts and the new rectangle)
  // become one.
  int pairA = 0, pairB = 1;
  long long pairCost = JoinCost(parts_[0], parts_[1]);
  for (int a = 0; a < count_; ++a) {
    for (int b = a + 1; b < count_; ++b) {
      const long long cost = JoinCost(parts_[a], parts_[b]);
      if (cost < pairCost) {
        pairA = a;
        pairB = b;
        pairCost = cost;
      }
    }
  }
  if (cheapestCost <= pairCost) {
    JoinInto(cheapest, rect);
    return;
  }
  const PixelRect other = parts_[pairB];
  parts_[pairB] = rect;
  JoinInto(pairA, other);
}

// Part kept grows to hold rect too; parts it now holds go.
void TouchedParts::JoinInto(int kept, PixelRect rect) {
  parts_[kept] = Union(parts_[kept], rect);
  for (int i = count_ - 1; i >= 0; --i) {
    if (i != kept && Holds(parts_[kept], parts_[i])) {
      Remove(i);
      if (i < kept) --kept;
    }
  }
}

void TouchedParts::Remove(int at) {
  for (int i = at; i + 1 < count_; ++i) parts_[i] = parts_[i + 1];
  --count_;
}

PixelRect TouchedParts::Around() const {
  PixelRect around;
  for (const PixelRect& part : *this) around = Union(around, part);
  return around;
}

TouchedParts TouchedParts::Within(PixelRect bounds) const {
  TouchedParts within;
  for (const PixelRect& part : *this) {
    const PixelRect clipped = Intersection(part, bounds);
    if (!clipped.Empty()) within.parts_[within.count_++] = clipped;
  }
  return within;
}

}  // namespace pimu
