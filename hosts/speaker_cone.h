#pragma once
// The speaker cone driven by the 1-bit line: a fourth-order Butterworth low-pass over the line
// level (0 low, 1 high). The line only changes at bit edges and port writes, so the filter is
// stepped exactly over each stretch of constant level, whatever its length: bits at any rate go
// in unchanged, and the output can be read at any moment (the renderer reads it at 48 kHz).
// Without this, the idle tone of the speech modulator near the bit rate would fold down into
// the audible band.
//
// The filter runs once per output sample on the audio thread, so its steps are plain real
// arithmetic on the two modes (complex in the mathematics, pairs of doubles here).
#include <array>
#include <cstddef>

#include "pc/virtual_time.h"

namespace pimu {

class SpeakerCone {
 public:
  explicit SpeakerCone(double cutoffHertz = 6000);

  // The cone at rest under a line held at level for a long time.
  void Settle(double level);
  // The line stays at level for dt.
  void Step(double level, VirtualTime dt);
  // One stretch of length dt over which the line changes: Decay(dt) first, then Drive for each
  // change of level in the stretch, given by how long before the end of the stretch it comes
  // (dt for the level the stretch begins with, driven from 0). The same as a Step for each
  // part of constant level, with one factor to look up for each change instead of two for
  // each part.
  void Decay(VirtualTime dt);
  void Drive(double change, VirtualTime beforeEnd);
  // Makes steps of this length cheapest (the output sample periods); the last two lengths
  // prepared are kept. Steps of other lengths (a bit edge within an output sample) take their
  // factors from small tables, without an exponential of their own.
  void Prepare(VirtualTime dt);
  double Output() const;
  // True when the cone rests at the low level to within tolerance (each of its modes).
  bool QuietBelow(double tolerance) const;

 private:
  // A complex number as two doubles: the library's multiplication checks for NaN on every
  // product and may call out of line.
  struct Mode {
    double re = 0, im = 0;
  };
  // The same operations, in the same order, as std::complex's product without its NaN recovery.
  static Mode Times(const Mode& a, const Mode& b) {
    return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
  }
  // For each mode: the decay e^(p dt) and the gain (e^(p dt) - 1) / p of a step of length dt.
  struct StepFactors {
    VirtualTime dt = -1;
    Mode decay[2];
    Mode gain[2];
  };
  void Fill(StepFactors& f, VirtualTime dt) const;
  // The factors of a step of length dt: prepared, from the tables, or computed.
  const StepFactors& FactorsOf(VirtualTime dt);
  const StepFactors& UnpreparedFactorsOf(VirtualTime dt);
  // The gain of a step of length dt, into gain.
  void GainOf(VirtualTime dt, Mode gain[2]);
  void UntabledGainOf(VirtualTime dt, Mode gain[2]);

  // For dt = fine index ns: the decay and the gain; for dt = coarse index * kFineSteps ns: the
  // gain. Every length below kTabled is one sum of the two (see GainOf).
  static constexpr int kFineSteps = 256;
  static constexpr VirtualTime kTabled = VirtualTime{kFineSteps} * kFineSteps;
  std::array<Mode, kFineSteps> fineDecay_[2];
  std::array<Mode, kFineSteps> fineGain_[2];
  std::array<Mode, kFineSteps> coarseGain_[2];
  std::array<Mode, kFineSteps> coarseDecay_[2];
  Mode inversePole_[2];

  // One pole of each conjugate pair; the other pole's state is the conjugate.
  Mode pole_[2];
  Mode residue_[2];
  Mode state_[2];
  StepFactors prepared_[2];
  StepFactors scratch_;
  VirtualTime stretch_ = 0;  // the stretch being driven, and its whole gain
  Mode stretchGain_[2];
  int nextPrepared_ = 0;
};

// The steps taken once or more for every output sample, here to be inlined into the renderer.

inline const SpeakerCone::StepFactors& SpeakerCone::FactorsOf(VirtualTime dt) {
  if (prepared_[0].dt == dt) return prepared_[0];
  if (prepared_[1].dt == dt) return prepared_[1];
  return UnpreparedFactorsOf(dt);
}

inline void SpeakerCone::GainOf(VirtualTime dt, Mode gain[2]) {
  if (dt >= kTabled) {
    UntabledGainOf(dt, gain);
    return;
  }
  // The gain of a + b is the gain of a plus the gain of b decayed over a.
  auto fine = static_cast<std::size_t>(dt % kFineSteps);
  auto coarse = static_cast<std::size_t>(dt / kFineSteps);
  for (int k = 0; k < 2; ++k) {
    Mode spread = Times(fineDecay_[k][fine], coarseGain_[k][coarse]);
    gain[k] = {spread.re + fineGain_[k][fine].re, spread.im + fineGain_[k][fine].im};
  }
}

inline void SpeakerCone::Decay(VirtualTime dt) {
  stretch_ = dt;
  if (dt <= 0) return;
  const StepFactors& f = FactorsOf(dt);
  for (int k = 0; k < 2; ++k) {
    state_[k] = Times(f.decay[k], state_[k]);
    stretchGain_[k] = f.gain[k];
  }
}

inline void SpeakerCone::Drive(double change, VirtualTime beforeEnd) {
  // A line that rises by change at time a in a stretch ending at e adds change times the
  // integral of e^(p (e - t)) from a to e: the gain of a step of length e - a.
  Mode gain[2];
  if (beforeEnd == stretch_) {
    gain[0] = stretchGain_[0];
    gain[1] = stretchGain_[1];
  } else {
    GainOf(beforeEnd, gain);
  }
  for (int k = 0; k < 2; ++k) {
    state_[k].re += gain[k].re * change;
    state_[k].im += gain[k].im * change;
  }
}

inline double SpeakerCone::Output() const {
  Mode a = Times(residue_[0], state_[0]);
  Mode b = Times(residue_[1], state_[1]);
  return 2 * (a.re + b.re);
}

}  // namespace pimu
