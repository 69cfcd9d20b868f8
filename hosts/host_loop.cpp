#include "hosts/host_loop.h"

#include <algorithm>

#include "hosts/frame_update.h"
#include "hosts/quiet_sound.h"

namespace pimu {
namespace {

// The longest wait at a time (the hand's input ends a wait early) is this much longer than the
// longest slice, so one wait covers a look's lead also when the sound's lead adds a fraction of
// a millisecond. While sound plays, where it stands is learnt afresh after each wait; the game
// is kept a device buffer and more ahead of it.
constexpr VirtualTime kWaitBeyondSlice = 20'000'000;
// A sound on a black screen starts the pacing once it has gone on this long.
constexpr VirtualTime kSoundAloneBeforePacing = 50'000'000;
// A part that only flips between two states is shown in its state of the moment this often.
constexpr std::int64_t kFlipInterval = 100'000'000;

// The wait, in whole milliseconds (at least one and at most longest), for a game that is ahead
// by this much.
int WaitMillis(VirtualTime ahead, VirtualTime longest) {
  return static_cast<int>(
      std::clamp<VirtualTime>((ahead + 999'999) / 1'000'000, 1, longest / 1'000'000));
}

}  // namespace

HostLoop::HostLoop(std::unique_ptr<HostPort> port, std::filesystem::path audioFile)
    : port_(std::move(port)), pace_(port_->Pace()), sound_(std::move(audioFile)) {}

void HostLoop::OnTime(MachineFeed& machine) {
  m_ = &machine;
  VirtualTime now = machine.Now();
  // After a look that found the picture still, the first change is looked at at once: it is
  // shown at its own time, not up to a long slice early, and the cadence is the busy one again.
  if (now < nextCheck_ && !(still_ && shown_.MayHaveChanged(machine))) return;
  bool busy = Check(now);
  // While nothing happens (a still picture, no input) the game runs further ahead between looks,
  // so a waiting game wakes the host less often; anything shown or typed brings the step back.
  // A part that flips is shown in its state of the moment once a flip interval, so the slice
  // stays that short while it flips.
  const VirtualTime longest =
      flips_.Flipping() ? std::min<VirtualTime>(pace_.idleSlice, kFlipInterval) : pace_.idleSlice;
  slice_ = busy ? pace_.slice : std::min(std::max(slice_, pace_.slice) * 2, longest);
  // The looks fall on whole multiples of the slice. Looks one slice after the last one would
  // fall after the same pass of a game loop whose passes all last alike, and a picture that
  // alternates from pass to pass (the name prompt's frame) would be shown in one state only.
  nextCheck_ = (now / slice_ + 1) * slice_;
}

void HostLoop::KeepShown(MachineFeed& machine, const ProgramEnd& end) {
  m_ = &machine;
  ended_ = true;
  port_->KeepShown(machine, end);
}

void HostLoop::Finish(MachineFeed& machine) {
  m_ = &machine;
  ended_ = true;
  VirtualTime now = machine.Now();
  Poll();
  PlaySound(now);
  PresentIfDue(port_->WallNanos(), Presenting::kNow);
  port_->Finish();
  sound_.Finish(machine.sound().Timeline(), now);
}

bool HostLoop::Check(VirtualTime now) {
  presents_ = events_ = hand_ = 0;
  still_ = seen_ && !PictureWaiting();
  Poll();
  // Until just after the first sight the looks come at the busy cadence, so the start of the
  // pacing is found to within one slice.
  const bool starting = !seen_;
  if (starting) LookForFirstSight(now);
  const AudioClock* audio = PlaySound(now);
  bool waited = false;
  while (seen_) {
    std::int64_t wall = port_->WallNanos();
    const std::optional<VirtualTime> bySound = BySound(wall, audio);
    const VirtualTime ahead = now - clock_.Follow(now, wall, bySound);
    if (ahead <= 0) break;
    // What the game drew in the last slice goes out before the wait, at most a slice early; what
    // a look at a change after a still stretch found, further ahead, goes out after it, in its
    // time. What answers the hand, and the first sight, go out at once.
    const bool showNow = ahead <= pace_.slice || handSinceNews_ || starting;
    if (showNow) PresentIfDue(wall, waited ? Presenting::kAfterWake : Presenting::kLook);
    // What came meanwhile is taken before waiting, so the wait is not cut short by old news.
    Poll();
    // A key or a click goes to the game at once rather than after the wait, unless the game is
    // already a long slice ahead; the next look waits the longer.
    if (hand_ > 0 && ahead <= pace_.idleSlice) break;
    // What answers the hand, held back by the frame interval, goes out when the interval is
    // over, not after the whole wait (a letter typed while the game is ahead would come up to a
    // slice late). The game's own picture held back goes out after the wait, in its time, without
    // a wake of its own.
    const VirtualTime longest = pace_.idleSlice + kWaitBeyondSlice;
    int ms = WaitMillis(ahead, longest);
    std::optional<std::int64_t> due = PresentDueAt();
    if (handSinceNews_ && due) ms = std::min(ms, WaitMillis(*due - wall, longest));
    // A sound just starting plays what the game wrote at its own pace before its clock first
    // tells where it stands: the game looks again soon rather than after the wall clock's wait.
    if (audio && !bySound) ms = std::min(ms, WaitMillis(pace_.slice, longest));
    port_->Wait(ms);
    waited = true;
    // What ended the wait early (the pointer moved) is shown at once.
    Poll();
  }
  // A game that is behind does not wait, but still lets the host do its own work.
  if (!waited) port_->Wait(0);
  Poll();
  FollowGamePointer();
  PresentIfDue(port_->WallNanos(), Presenting::kLook);
  lastLook_ = now;
  return starting || presents_ + events_ > 0 || (shown_.Stale() && !flips_.Flipping());
}

void HostLoop::LookForFirstSight(VirtualTime now) {
  shown_.Outdated(*m_);
  shown_.Take(*m_);
  const bool shown = shown_.ShownAnything() || m_->MousePointerVisible();
  const SoundTimeline& timeline = m_->sound().Timeline();
  if (!firstSound_ && timeline.LastEnd() > 0) {
    firstSound_ = FirstSoundFrom(timeline, 0, timeline.LastEnd() + 1);
  }
  // A picture that follows the first sound closely (the title after the music's first note)
  // comes at once with it; a sound alone starts the clock at its own beginning.
  const bool heardAlone = firstSound_ && now - *firstSound_ >= kSoundAloneBeforePacing;
  seen_ = shown || heardAlone;
  if (!seen_) return;
  // It came after the last look, which still found nothing: the clock starts there, so the
  // picture or the sound is not hurried through (a long tone may pass in one step of the game).
  const std::int64_t wall = port_->WallNanos();
  clock_.Anchor(shown ? std::min(lastLook_, now) : *firstSound_, wall);
  lastPresent_ = wall - pace_.frameInterval;  // the first picture goes out at once
}

// Where virtual time may be at wall time wall by the sound being heard, if there is any: a
// little ahead of it, so picture and sound stay together (else the wall clock holds the game).
std::optional<VirtualTime> HostLoop::BySound(std::int64_t wall, const AudioClock* audio) {
  if (!audio) return std::nullopt;
  std::optional<VirtualTime> playing = audio->PlayingAt(wall);
  if (!playing) return std::nullopt;
  return *playing + audio->Lead();
}

const AudioClock* HostLoop::PlaySound(VirtualTime now) {
  SoundTimeline& timeline = m_->sound().Timeline();
  const AudioClock* audio = port_->PlaySound(timeline, now);
  sound_.Forget(timeline, now, audio ? audio->KeepFrom() : now);
  return audio;
}

void HostLoop::Poll() {
  port_->PollInput(*this);
}

// Whether the host is not showing the picture as it stands: the game drew or moved its pointer,
// or a change was taken or composed but not presented, or the host needs the whole frame.
bool HostLoop::PictureWaiting() {
  // Outdated also takes over what drawing touched, so it is asked every time.
  const bool outdated = shown_.Outdated(*m_);
  return outdated || dirty_ || !unshown_.empty() || shown_.TakenNotComposed();
}

// When the next picture may go out, if there is one to show: a flip of a blinking part waits
// for the flip interval, unless the hand has done something that the picture does not show yet.
std::optional<std::int64_t> HostLoop::PresentDueAt() {
  if (!PictureWaiting()) return std::nullopt;
  const bool flipOnly = flips_.Flipping() && !dirty_ && !handSinceNews_;
  return lastPresent_ + (flipOnly ? kFlipInterval : pace_.frameInterval);
}

// How long after the last picture the next may go out. The looks come once a slice while the
// picture moves, each when a sleep has ended, and sleeps end late by varying amounts, so a look's
// picture goes out once the frame interval is over but for half a slice: else a look a little
// early would hold it back for a wake of its own, or until the next look. After a wake in the
// middle of a look (the hand did something) the whole interval is kept.
std::int64_t HostLoop::PresentGap(Presenting when) const {
  switch (when) {
    case Presenting::kLook:
      return std::max<std::int64_t>(pace_.frameInterval - pace_.slice / 2, 0);
    case Presenting::kAfterWake:
      return pace_.frameInterval;
    case Presenting::kNow:
      break;
  }
  return 0;
}

// Presents at most once a PresentGap, and only when the picture or the pointer changed; kNow
// presents what there is now. A flip of a blinking part is shown at most once a kFlipInterval,
// and is no news the loop should hurry for (presents_ counts only news).
void HostLoop::PresentIfDue(std::int64_t wall, Presenting when) {
  const bool force = when == Presenting::kNow;
  if (!force && !PictureWaiting()) return;
  if (!force && wall - lastPresent_ < PresentGap(when)) return;
  shown_.Take(*m_);
  const FrameParts changed = shown_.Compose(true);
  const bool flip = !changed.empty() &&
                    flips_.Changed(shown_.Frame(), kFrameWidth, PartsAround(changed), m_->Now());
  unshown_.insert(unshown_.end(), changed.begin(), changed.end());
  JoinParts(unshown_, ChangedParts::kMostParts);
  if (!force && !dirty_ && flip && !handSinceNews_ && wall - lastPresent_ < kFlipInterval) {
    return;
  }
  if (dirty_) {
    port_->Present(shown_.Frame(), {}, m_->Now());
  } else if (!unshown_.empty()) {
    port_->Present(shown_.Frame(), unshown_, m_->Now());
  }
  if (dirty_ || (!changed.empty() && !flip)) {
    ++presents_;
    handSinceNews_ = false;
  }
  unshown_.clear();
  dirty_ = false;
  lastPresent_ = wall;
}

// The game (or a script, or the arrow keys) moved the pointer: a system pointer that the host can
// place follows it, so both leave the picture at the same spot.
void HostLoop::FollowGamePointer() {
  if (m_->MouseX() == knownX_ && m_->MouseY() == knownY_) return;
  knownX_ = m_->MouseX();
  knownY_ = m_->MouseY();
  if (motion_.Inside() && port_->PlacesSystemPointer()) PlaceSystemPointerOnGamePointer();
}

bool HostLoop::PlaceSystemPointerOnGamePointer() {
  int x = 0, y = 0;
  motion_.WindowPointOf(m_->MouseX(), m_->MouseY(), x, y);
  if (!port_->PlaceSystemPointer(x, y)) return false;
  motion_.PlacedAt(x, y);
  return true;
}

VirtualTime HostLoop::Now() {
  return m_->Now();
}

ScreenPoint HostLoop::GamePointer() {
  return {m_->MouseX(), m_->MouseY()};
}

void HostLoop::Keys(std::string_view keys) {
  ++events_;
  ++hand_;
  handSinceNews_ = true;
  if (keys.empty()) return;
  if (keys[0] == '\0') {
    m_->PushKey(std::string(keys));
  } else {
    for (char c : keys) m_->PushKey(std::string(1, c));
  }
}

// Only motion over the picture moves the game's pointer. Coming back over it moves nothing where
// the host places the system pointer onto the game's one; where it cannot, the game's pointer
// comes to the system pointer.
void HostLoop::PointerAt(int x, int y) {
  ++events_;
  handSinceNews_ = true;
  PointerStep step = motion_.MovedTo(x, y);
  port_->ShowSystemPointer(!step.inside);
  if (step.entered) {
    if (port_->PlacesSystemPointer()) {
      PlaceSystemPointerOnGamePointer();
    } else {
      PointTo(x, y);
    }
  } else if (step.dx != 0 || step.dy != 0) {
    m_->MoveMouseTo(m_->MouseX() + step.dx, m_->MouseY() + step.dy);
  }
  knownX_ = m_->MouseX();
  knownY_ = m_->MouseY();
}

void HostLoop::PointTo(int x, int y) {
  ++events_;
  if (picture_.w <= 0 || picture_.h <= 0) return;
  const ScreenPoint p = ScreenPointAt(picture_, x, y);
  m_->MoveMouseTo(p.x, p.y);
}

void HostLoop::PointerLeft() {
  ++events_;
  motion_.Left();
  port_->ShowSystemPointer(true);
}

void HostLoop::Buttons(int buttons) {
  ++events_;
  ++hand_;
  handSinceNews_ = true;
  m_->SetMouseButtons(buttons);
}

void HostLoop::Picture(PixelRect rect, double unitsPerPixel) {
  ++events_;
  picture_ = rect;
  motion_.SetPicture(rect, unitsPerPixel);
}

void HostLoop::Redraw() {
  ++events_;
  dirty_ = true;
}

void HostLoop::TouchScreen() {
  m_->SetTouchScreen();
}

void HostLoop::Close() {
  ++events_;
  if (!ended_) m_->EndProgram(EndReason::Buttons);
}

}  // namespace pimu
