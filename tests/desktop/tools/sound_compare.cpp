// Compares the sound the window wrote through SDL's disk audio driver (raw 32-bit floats, mono,
// 48 kHz) with the headless rendering of the same run (16-bit mono WAV): both are cut into frames
// 10 ms apart, each frame gets its loudness and its strongest frequency, and the two tracks must
// agree once the window's start is lined up with the headless one (the window may begin with a
// little silence while the game starts, or leave out quiet before the first sound). Long quiet
// stretches split the sound into parts, each lined up on its own: the window's device is closed
// while all is quiet, so its quiet stretches may be shorter, but never longer. Prints the figures;
// exit status 0 when they agree.
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

#include "tools/voice/fft.h"

namespace {

constexpr int kRate = 48000;
constexpr int kHop = 480;      // 10 ms
constexpr int kWindow = 2048;  // about 43 ms
constexpr double kVoiced = 0.02;
constexpr double kPitchTolerance = 0.03;
constexpr double kAgreementNeeded = 0.95;
constexpr double kMaxStartOffset = 0.3;
constexpr double kLoud = 0.05;
// The strongest frequency is looked for from here up. Below it lie the slow swings of the speaker
// line between rest and the speech's level around every chunk edge of the speech, whose peak
// tips either way with where the output samples fall.
constexpr int kLowestHertz = 100;
// Quiet stretches this long split the sound into parts, each lined up on its own: the window
// closes its audio device while all is quiet, so its quiet stretches may be shorter.
constexpr double kQuietGap = 1.5;
// A part may start this much later in the window than the parts before it let expect.
constexpr double kMaxGapGrowth = 0.02;

std::vector<char> ReadBytes(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(std::string("cannot read ") + path);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<float> ReadWav(const char* path) {
  std::vector<char> b = ReadBytes(path);
  std::size_t at = 12;
  while (at + 8 <= b.size()) {
    std::uint32_t size = 0;
    std::memcpy(&size, &b[at + 4], 4);
    if (std::memcmp(&b[at], "data", 4) == 0) {
      std::vector<float> out(std::min<std::size_t>(size, b.size() - at - 8) / 2);
      for (std::size_t i = 0; i < out.size(); ++i) {
        std::int16_t s = 0;
        std::memcpy(&s, &b[at + 8 + 2 * i], 2);
        out[i] = static_cast<float>(s / 32768.0);
      }
      return out;
    }
    at += 8 + size + (size & 1);
  }
  throw std::runtime_error(std::string("no data in ") + path);
}

std::vector<float> ReadRawFloats(const char* path) {
  std::vector<char> b = ReadBytes(path);
  std::vector<float> out(b.size() / 4);
  std::memcpy(out.data(), b.data(), out.size() * 4);
  return out;
}

struct Frame {
  bool voiced = false;
  double hertz = 0;
};

// Frames of s from sample from on, for count frames at most.
std::vector<Frame> Track(const std::vector<float>& s, std::size_t from, std::size_t count) {
  std::vector<Frame> frames;
  std::vector<std::complex<double>> buf(kWindow);
  for (std::size_t at = from; at + kWindow <= s.size() && frames.size() < count; at += kHop) {
    double energy = 0;
    for (int i = 0; i < kWindow; ++i) {
      double hann = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / (kWindow - 1));
      buf[i] = s[at + i] * hann;
      energy += s[at + i] * s[at + i];
    }
    Frame f;
    f.voiced = std::sqrt(energy / kWindow) > kVoiced;
    if (f.voiced) {
      pimu::voice::Fft(buf);
      int lo = kLowestHertz * kWindow / kRate, hi = 5000 * kWindow / kRate, best = lo;
      for (int k = lo; k <= hi; ++k) {
        if (std::abs(buf[k]) > std::abs(buf[best])) best = k;
      }
      double a = std::abs(buf[best - 1]), b = std::abs(buf[best]), c = std::abs(buf[best + 1]);
      double shift = (a - 2 * b + c) != 0 ? 0.5 * (a - c) / (a - 2 * b + c) : 0;
      f.hertz = (best + shift) * kRate / kWindow;
    }
    frames.push_back(f);
  }
  return frames;
}

bool Loud(float x) {
  return std::fabs(x) > kLoud;
}

// The first loud sample at or after from.
std::size_t FirstSound(const std::vector<float>& s, std::size_t from) {
  for (std::size_t i = from; i < s.size(); ++i) {
    if (Loud(s[i])) return i;
  }
  return s.size();
}

// Where the quiet after the sound beginning at from begins: the start of the first stretch of
// kQuietGap seconds without a loud sample (or the end).
std::size_t QuietAfter(const std::vector<float>& s, std::size_t from) {
  std::size_t lastLoud = from;
  for (std::size_t i = from; i < s.size(); ++i) {
    if (Loud(s[i])) {
      lastLoud = i;
    } else if (i - lastLoud >= static_cast<std::size_t>(kQuietGap * kRate)) {
      return lastLoud + 1;
    }
  }
  return s.size();
}

bool SamePitch(const Frame& a, const Frame& b) {
  return a.voiced && b.voiced && std::fabs(a.hertz - b.hertz) <= kPitchTolerance * a.hertz;
}

// Frames where the pitch moves to another note.
std::vector<std::size_t> NoteChanges(const std::vector<Frame>& t) {
  std::vector<std::size_t> out;
  for (std::size_t i = 1; i < t.size(); ++i) {
    if (t[i].voiced != t[i - 1].voiced || (t[i].voiced && !SamePitch(t[i - 1], t[i]))) {
      out.push_back(i);
    }
  }
  return out;
}

struct Tally {
  std::size_t voiced = 0, agree = 0, changes = 0, windowChanges = 0, matched = 0, worst = 0;
};

// Compares count frames of both tracks from the given samples on.
void CompareFrames(const std::vector<float>& headless, std::size_t h,
                   const std::vector<float>& disk, std::size_t d, std::size_t count, Tally& tally) {
  std::vector<Frame> th = Track(headless, h, count), td = Track(disk, d, count);
  std::size_t n = std::min(th.size(), td.size());
  th.resize(n);
  td.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    if (!th[i].voiced) continue;
    ++tally.voiced;
    tally.agree += SamePitch(th[i], td[i]);
  }
  std::vector<std::size_t> ch = NoteChanges(th), cd = NoteChanges(td);
  tally.changes += ch.size();
  tally.windowChanges += cd.size();
  for (std::size_t c : ch) {
    auto near = std::min_element(cd.begin(), cd.end(), [&](std::size_t a, std::size_t b) {
      return std::max(a, c) - std::min(a, c) < std::max(b, c) - std::min(b, c);
    });
    if (near == cd.end()) continue;
    std::size_t dist = std::max(*near, c) - std::min(*near, c);
    if (dist <= 2) ++tally.matched;
    tally.worst = std::max(tally.worst, dist);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: sound_compare HEADLESS.wav DISK.raw\n";
    return 2;
  }
  try {
    std::vector<float> headless = ReadWav(argv[1]);
    std::vector<float> disk = ReadRawFloats(argv[2]);
    std::size_t h = FirstSound(headless, 0), d = FirstSound(disk, 0);
    if (h == headless.size() || d == disk.size()) {
      std::cerr << "no sound in " << (h == headless.size() ? argv[1] : argv[2]) << '\n';
      return 1;
    }
    double offset = (static_cast<double>(d) - static_cast<double>(h)) / kRate;
    Tally tally;
    std::size_t parts = 0;
    double worstGrowth = 0;
    // Part by part: each starts a little before its first sound, at the same distance in both.
    while (h < headless.size() && d < disk.size()) {
      std::size_t end = QuietAfter(headless, h);
      std::size_t lead = std::min<std::size_t>({h, d, kRate / 10});
      CompareFrames(headless, h - lead, disk, d - lead, (end - h + lead) / kHop + 1, tally);
      ++parts;
      std::size_t nextH = FirstSound(headless, end);
      // The window's quiet stretch is never much shorter than the headless one (or than the
      // quiet the device waits before it closes): the next part starts well past its middle.
      std::size_t nextD =
          FirstSound(disk, d + (end - h) + static_cast<std::size_t>(kQuietGap / 2 * kRate));
      if (nextH == headless.size()) break;
      if (nextD == disk.size()) {
        std::cerr << "the window's sound ends before part " << parts + 1 << '\n';
        return 1;
      }
      // The window may leave quiet out, but never adds to it.
      double growth = ((static_cast<double>(nextD) - static_cast<double>(d)) -
                       (static_cast<double>(nextH) - static_cast<double>(h))) /
                      kRate;
      worstGrowth = std::max(worstGrowth, growth);
      h = nextH;
      d = nextD;
    }
    double agreement = tally.voiced ? static_cast<double>(tally.agree) / tally.voiced : 0;
    std::printf(
        "start offset %.1f ms, %zu parts, %zu sounding frames compared, pitch agrees in "
        "%.1f %%\n",
        offset * 1000, parts, tally.voiced, agreement * 100);
    std::printf("note changes: %zu headless, %zu window, %zu within 20 ms, worst %zu0 ms\n",
                tally.changes, tally.windowChanges, tally.matched, tally.worst);
    std::printf("quiet added between parts: at most %.1f ms\n", std::max(worstGrowth, 0.0) * 1000);
    bool ok = tally.voiced > 100 && agreement >= kAgreementNeeded && offset <= kMaxStartOffset &&
              tally.matched >= tally.changes * 95 / 100 && worstGrowth <= kMaxGapGrowth;
    std::puts(ok ? "same sound" : "DIFFERENT SOUND");
    return ok ? 0 : 1;
  } catch (const std::exception& e) {
    std::cerr << e.what() << '\n';
    return 2;
  }
}
