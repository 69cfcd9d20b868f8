#include "hosts/page/button_feed.h"

namespace pimu {
namespace {

// A change kept for the game: more waiting than this and the oldest go (the hand is far ahead).
constexpr std::size_t kMostWaiting = 8;

bool OnlyAdds(int from, int to) {
  return (from & to) == from && to != from;
}

}  // namespace

void ButtonFeed::Hand(int buttons) {
  buttons &= 3;
  int last = waiting_.empty() ? shown_ : waiting_.back();
  if (buttons == last) return;
  // A second button joining a press not yet shown is one press of both.
  if (!waiting_.empty() && OnlyAdds(last, buttons)) {
    int before = waiting_.size() > 1 ? waiting_[waiting_.size() - 2] : shown_;
    if (OnlyAdds(before, last)) {
      waiting_.back() = buttons;
      return;
    }
  }
  waiting_.push_back(buttons);
  while (waiting_.size() > kMostWaiting) waiting_.pop_front();
}

void ButtonFeed::Click(int buttons) {
  Hand(buttons);
  Hand(0);
}

void ButtonFeed::ReleaseAll() {
  waiting_.clear();
  if (shown_ != 0) waiting_.push_back(0);
}

std::optional<int> ButtonFeed::Due(VirtualTime now) {
  if (waiting_.empty()) return std::nullopt;
  int next = waiting_.front();
  VirtualTime wait = OnlyAdds(shown_, next) ? (shown_ == 0 ? kApart : 0) : kHeld;
  if (now - shownAt_ < wait) return std::nullopt;
  waiting_.pop_front();
  shown_ = next;
  shownAt_ = now;
  return next;
}

}  // namespace pimu
