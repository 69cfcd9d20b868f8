/*
 * Keeps the virtual clock of the emulated PC and makes the game's calls cost time on it. A charged
 * call settles the pixels drawn so far and advances the clock by its own cost; advancing does what
 * the timetable has due and then calls the backend. Keys and mouse changes from outside land in
 * the queue and mouse fields, which the game's polling calls read later. So any call that advances
 * time may change the input or end the program by an exception.
 */
#include "pc/machine.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "pc/costs.h"
#include "pc/machine_feed.h"
#include "pc/pc_codes.h"
#include "pc/trace.h"

namespace pimu {
namespace {

// Keys that can wait at once; PushKey drops a sixteenth.
constexpr std::size_t kKeyboardCapacity = 15;
// A remembered press is reported by the reading that finds it and by the repeat that the game
// makes at once while a button is down; so the game sees one press, then the release.
constexpr int kReadsPerRememberedPress = 2;

// A tail of nothing but blanks gives npos, which substr would refuse with an exception, so it
// becomes the empty string. Only a-z change; other CP437 letters stay as typed.
std::string UpperCaseTail(std::string_view tail) {
  std::size_t start = tail.find_first_not_of(' ');
  std::string out(start == std::string_view::npos ? std::string_view{} : tail.substr(start));
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

// Spreads the seed over all 64 bits so that neighbouring seeds give unlike states. The addition
// comes first because the steps after it would leave 0 at 0.
std::uint64_t SplitMix(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

}  // namespace

// world_ takes only the MachineWorld part of the options. Members are made in the order of the
// header, so feed_ gets a machine that is not finished yet, and the file callbacks use a trace_
// made after files_: neither may act on the machine before construction is over.
Machine::Machine(MachineOptions options, Backend* backend, std::unique_ptr<Timetable> timetable)
    : world_(options),
      backend_(backend),
      timetable_(std::move(timetable)),
      feed_(new MachineFeed(*this)),
      files_(
          world_.gameFolder,
          [this](const std::string& name) {
            TraceEvent("write", name);
            if (backend_) backend_->FileWritten(name);
          },
          [this](const std::string& name, const std::string& aside) {
            trace_->Write(ToSeconds(now_), "aside", {name, aside}, std::nullopt);
            if (backend_) backend_->FileSetAside(name, aside);
          },
          options.lockSaves, options.fileArrival),
      gameFiles_(files_,
                 [this] {
                   Settle();
                   Advance(costs::kFileOperation);
                 }),
      trace_(std::make_unique<Trace>()),
      commandLine_(UpperCaseTail(world_.commandTail)),
      notice_(options.notice),
      mousePresent_(world_.mousePresent),
      touchScreen_(world_.touchScreen) {
  trace_->Open(options.tracePath, options.keepTraceLines);
  random_ = SplitMix(world_.seed);
  // Without a timetable nothing is ever due, which keeps the loop in Advance away from the null
  // pointer.
  nextDue_ = timetable_ ? timetable_->NextDue() : Timetable::kNever;
}

MachineFeed& FeedOf(Machine& machine) {
  return *machine.feed_;
}

const std::vector<std::string>& Machine::TraceLines() const {
  return trace_->Lines();
}

// Defined here because the header only declares Trace and MachineFeed, and unique_ptr needs the
// whole type to delete one.
Machine::~Machine() = default;

// --- Time ---------------------------------------------------------------------------------------

void Machine::Settle() {
  std::int64_t pixels = screen_.TakePixelCount();
  if (pixels > 0) Advance(pixels * costs::kPixel);
}

VirtualTime Machine::Now() {
  Settle();
  return now_;
}

void Machine::Advance(VirtualTime duration) {
  if (duration < 0) duration = 0;
  VirtualTime target = now_ + duration;
  // Most calls (a waiting game polls the keyboard many thousand times a second) find nothing
  // due. What is due happens at its own time, in order; the timetable may end the program there,
  // so a timed run stops at its limit exactly.
  while (target >= nextDue_) {
    // From 100 to 160 with something due at 130, the clock stops at 130, acts, and goes on to 160.
    // Something due at 90 is done at 100, since the clock must not run back. Reach has to leave a
    // later NextDue, or the loop would not end.
    now_ = std::max(now_, nextDue_);
    timetable_->Reach(*feed_, now_);
    nextDue_ = timetable_->NextDue();
  }
  now_ = target;
  // Drawing done by the backend's own callbacks is not charged twice.
  if (backend_ && !inAdvance_) {
    inAdvance_ = true;
    // The destructor clears the flag even when OnTime throws to end the program. While it is set,
    // a nested Advance still moves the clock but does not call the backend again.
    struct Reset {
      bool& flag;
      ~Reset() { flag = false; }
    } reset{inAdvance_};
    backend_->OnTime(*feed_);
  }
}

double Machine::ClockSeconds() {
  Settle();
  Advance(costs::kClockRead);
  // Time with interrupts held is left out: at 10 s, with 2 s of finished holds and one begun 1 s
  // ago, the clock has run 7 s.
  VirtualTime running = now_ - heldTotal_ - (held_ ? now_ - heldSince_ : 0);
  double seconds = world_.startTimeOfDay + ToSeconds(running);
  auto ticks =
      static_cast<std::int64_t>(std::floor(seconds * kTimerTicksPerSecond)) % kTimerTicksPerDay;
  return static_cast<float>(static_cast<double>(ticks) / kTimerTicksPerSecond);
}

void Machine::CountPasses(long passes) {
  Settle();
  if (passes > 0) Advance(passes * costs::kDelayPass);
}

// --- Keyboard -----------------------------------------------------------------------------------

std::string Machine::PollKey() {
  Settle();
  // The buffer is read before the call's time passes: a key that arrives meanwhile waits for the
  // next call instead of being lost to a caller that is emptying the buffer.
  std::string key;
  if (!keys_.empty()) {
    key = std::move(keys_.front());
    keys_.pop_front();
  }
  Advance(costs::kPollKey);
  return key;
}

// An empty key is refused because PollKey returns "" for no key at all. When the buffer is full
// the new key is lost and the older ones stay.
void Machine::PushKey(std::string key) {
  if (key.empty()) return;
  if (keys_.size() < kKeyboardCapacity) keys_.push_back(std::move(key));
}

// --- Mouse driver -------------------------------------------------------------------------------

bool Machine::MouseReset() {
  Settle();
  Advance(costs::kMouseCall);
  if (!mousePresent_) return false;
  // At -1 the pointer is hidden, and a single show brings it to 0. Buttons still held are kept;
  // only the remembered press goes.
  mouseCounter_ = -1;
  rangeX0_ = 0;
  rangeX1_ = Screen::kWidth - 1;
  rangeY0_ = 0;
  rangeY1_ = Screen::kHeight - 1;
  mouseX_ = Screen::kWidth / 2;
  mouseY_ = Screen::kHeight / 2;
  unreadPress_ = 0;
  unreadPressReads_ = 0;
  return true;
}

void Machine::MouseSetPosition(int x, int y) {
  Settle();
  Advance(costs::kMouseCall);
  if (!mousePresent_) return;
  mouseX_ = std::clamp(x, rangeX0_, rangeX1_);
  mouseY_ = std::clamp(y, rangeY0_, rangeY1_);
}

void Machine::MouseRead(int& x, int& y, int& buttons) {
  Settle();
  // Time passes before the state is read, so input that arrives during the call is already in this
  // reading.
  Advance(costs::kMouseCall);
  if (!mousePresent_) {
    x = y = buttons = 0;
    return;
  }
  x = mouseX_;
  y = mouseY_;
  buttons = mouseButtons_;
  // A left click that came and went between readings gives 1, 1 and then 0.
  if (unreadPress_ != 0) {
    buttons = unreadPress_;
    if (--unreadPressReads_ == 0) unreadPress_ = 0;
  }
}

void Machine::MouseForgetPress() {
  unreadPress_ = 0;
  unreadPressReads_ = 0;
}

int Machine::MouseButtonsToReport() const {
  if (!mousePresent_) return 0;
  return unreadPress_ != 0 ? unreadPress_ : mouseButtons_;
}

void Machine::MousePlace(int& x, int& y) const {
  x = mousePresent_ ? mouseX_ : 0;
  y = mousePresent_ ? mouseY_ : 0;
}

void Machine::MouseSetRange(int xmin, int xmax, int ymin, int ymax) {
  Settle();
  Advance(costs::kMouseCall);
  if (!mousePresent_) return;
  // std::clamp needs the lower bound first, so a range given as 400 to 100 is kept as 100 to 400.
  rangeX0_ = std::min(xmin, xmax);
  rangeX1_ = std::max(xmin, xmax);
  rangeY0_ = std::min(ymin, ymax);
  rangeY1_ = std::max(ymin, ymax);
  mouseX_ = std::clamp(mouseX_, rangeX0_, rangeX1_);
  mouseY_ = std::clamp(mouseY_, rangeY0_, rangeY1_);
}

void Machine::MouseShowPointer(bool show) {
  Settle();
  Advance(costs::kMouseCall);
  if (show) {
    // Hides add up and shows do not: after two hides from 0 the counter is -2 and two shows are
    // needed, while a show at 0 changes nothing.
    mouseCounter_ = std::min(mouseCounter_ + 1, 0);
  } else {
    --mouseCounter_;
  }
}

void Machine::MoveMouseTo(int x, int y) {
  mouseX_ = std::clamp(x, rangeX0_, rangeX1_);
  mouseY_ = std::clamp(y, rangeY0_, rangeY1_);
}

void Machine::SetMouseButtons(int buttons) {
  buttons &= 3;
  // Only a button that was up before counts as a press. Going from 1 to 3 is one, going from 3 to
  // 1 is not.
  const bool pressed = (buttons & ~mouseButtons_) != 0;
  mouseButtons_ = buttons;
  // The first press since the last reading is kept for it, however short; both buttons down at
  // once replace it, so that they still end the program.
  if (pressed && (unreadPress_ == 0 || buttons == 3)) {
    unreadPress_ = buttons;
    unreadPressReads_ = kReadsPerRememberedPress;
  }
}

// --- Display ------------------------------------------------------------------------------------

void Machine::SetScreenMode(int mode) {
  // The mode changes before time passes, so the backend called by Advance already finds the new
  // one.
  screen_.SetScreenMode(mode);
  Settle();
  Advance(costs::kPortAccess);
  TraceEvent("mode", {mode});
}

void Machine::SetDisplayEnabled(bool on) {
  screen_.SetDisplayEnabled(on);
  Settle();
  Advance(costs::kPortAccess);
}

// --- Sound --------------------------------------------------------------------------------------

void Machine::PlayMusic(std::string_view text) {
  VirtualTime t = Now();
  VirtualTime until = sound_.PlayMusic(t, text);
  // The sound tells until when the caller must wait; a time not after t costs nothing.
  Advance(until - t);
}

void Machine::SoundTone(double hertz, double ticks) {
  VirtualTime t = Now();
  VirtualTime until = sound_.SoundTone(t, hertz, ticks);
  Advance(until - t);
}

int Machine::QueuedNotes() {
  return sound_.QueuedNotes(Now());
}

int Machine::SpeakerPort() {
  Settle();
  Advance(costs::kPortAccess);
  return sound_.ReadSpeakerPort();
}

void Machine::SpeakerPort(int value) {
  Settle();
  Advance(costs::kPortAccess);
  // The write takes effect at the time after the port access has been paid for.
  sound_.WriteSpeakerPort(now_, value);
}

void Machine::HoldInterrupts() {
  // Holds do not nest: a second one is ignored, and a single release ends them.
  if (held_) return;
  VirtualTime t = Now();
  held_ = true;
  heldSince_ = t;
  sound_.HoldInterrupts(t);
}

void Machine::ReleaseInterrupts() {
  if (!held_) return;
  VirtualTime t = Now();
  heldTotal_ += t - heldSince_;
  held_ = false;
  sound_.ReleaseInterrupts(t);
}

void Machine::PlayBits(const std::uint8_t* data, std::size_t count, int bitDelay) {
  if (count == 0) count = 65536;
  // The delay is an unsigned 16-bit count that may come as a negative number: -1 stands for 65,535
  // passes.
  long passes = bitDelay == 0 ? 65536 : (bitDelay < 0 ? bitDelay + 65536 : bitDelay);
  VirtualTime period = costs::kBitFixed + passes * costs::kBitWaitPass;
  bool wasHeld = held_;
  HoldInterrupts();
  VirtualTime t = Now();
  sound_.PlayBits(t, data, count, period);
  Advance(static_cast<VirtualTime>(count) * 8 * period);
  // A hold that the caller had begun before the samples stays in force.
  if (!wasHeld) ReleaseInterrupts();
}

// --- Random numbers -----------------------------------------------------------------------------

double Machine::NextRandom() {
  // xorshift64*, reduced to the 24 bits of a single-precision real as the reference machine gives.
  random_ ^= random_ >> 12;
  random_ ^= random_ << 25;
  random_ ^= random_ >> 27;
  std::uint64_t r = random_ * 0x2545F4914F6CDD1Dull;
  // The top 24 bits divided by 2^24 give at most 16777215/16777216, so 1 is never reached.
  return static_cast<double>(r >> 40) / 16777216.0;
}

void Machine::SeedRandom(double seed) {
  // The seed's bits (as std::bit_cast would give them; the browser's library lacks it).
  std::uint64_t bits = 0;
  std::memcpy(&bits, &seed, sizeof bits);
  // The same seed repeats its sequence within one world seed, and another world seed gives another
  // sequence.
  random_ = SplitMix(bits ^ SplitMix(world_.seed));
  // xorshift never leaves a state of 0 and would return 0 for good.
  if (random_ == 0) random_ = 1;
}

// --- Files --------------------------------------------------------------------------------------

bool Machine::FileExists(std::string_view dosName) {
  Settle();
  Advance(costs::kFileExists);
  // Asks the folder directly, because this call has its own price instead of kFileOperation.
  return files_.FileExists(dosName);
}

// --- Trace --------------------------------------------------------------------------------------

void Machine::TraceEvent(std::string_view event, std::initializer_list<long> fields,
                         std::optional<std::string_view> text) {
  std::vector<std::string> words;
  for (long f : fields) words.push_back(std::to_string(f));
  // Stamped with now_ as it stands; Now() would settle drawing and could call the backend, so
  // tracing would alter the run.
  trace_->Write(ToSeconds(now_), event, words, text);
}

void Machine::TraceEvent(std::string_view event, std::string_view field) {
  trace_->Write(ToSeconds(now_), event, {std::string(field)}, std::nullopt);
}

void Machine::Notice(std::string_view message) {
  TraceEvent("notice", {}, message);
  if (notice_) notice_(message);
}

// --- End ----------------------------------------------------------------------------------------

void Machine::EndProgram(EndReason reason, std::string message) {
  throw ProgramEnd{reason, std::move(message)};
}

void Machine::ShowEndMessage(std::string_view message) {
  // Goes to the screen itself, not through Machine::SetScreenMode, whose Advance could run the
  // timetable and end the program a second time.
  screen_.SetScreenMode(0);
  screen_.SetTextColor(7);
  screen_.PrintText(message, true);
}

}  // namespace pimu
