#pragma once
// The speaker cone driven by the 1-bit line: a fourth-order Butterworth low-pass over the line
// level (0 low, 1 high). The line only changes at bit edges and port writes, so the filter is
// stepped exactly over each stretch of constant level, whatever its length: bits at any rate go
// in unchanged, and the output can be read at any moment (the renderer reads it at 48 kHz).
// Without this, the idle tone of the speech modulator near the bit rate would fold down into
// the audible band.
#include <complex>

#include "pc/virtual_time.h"

namespace pimu {

class SpeakerCone {
 public:
  explicit SpeakerCone(double cutoffHertz = 6000);

  // The cone at rest under a line held at level for a long time.
  void Settle(double level);
  // The line stays at level for dt.
  void Step(double level, VirtualTime dt);
  // Makes steps of this length cheap (the bit period of a stream, the output sample period);
  // the last two lengths prepared are kept.
  void Prepare(VirtualTime dt);
  double Output() const;
  // True when the cone rests at the low level to within tolerance (each of its modes).
  bool QuietBelow(double tolerance) const;

 private:
  struct StepFactors {
    VirtualTime dt = -1;
    std::complex<double> decay[2];  // e^(p dt)
    std::complex<double> gain[2];   // (e^(p dt) - 1) / p
  };
  void Fill(StepFactors& f, VirtualTime dt) const;

  // One pole of each conjugate pair; the other pole's state is the conjugate.
  std::complex<double> pole_[2];
  std::complex<double> residue_[2];
  std::complex<double> state_[2];
  StepFactors prepared_[2];
  StepFactors scratch_;
  int nextPrepared_ = 0;
};

}  // namespace pimu
