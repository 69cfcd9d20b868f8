#include "hosts/speaker_cone.h"

#include <numbers>

namespace pimu {

SpeakerCone::SpeakerCone(double cutoffHertz) {
  using std::numbers::pi;
  double w = 2 * pi * cutoffHertz;
  // The four Butterworth poles lie on a circle at 5/8, 7/8, 9/8 and 11/8 of a half turn.
  std::complex<double> poles[4];
  for (int k = 0; k < 4; ++k) poles[k] = std::polar(w, pi * (5 + 2 * k) / 8.0);
  // H(s) = w^4 / prod (s - p): split into partial fractions r_k / (s - p_k).
  for (int k = 0; k < 2; ++k) {
    std::complex<double> denominator = 1;
    for (int j = 0; j < 4; ++j) {
      if (j != k) denominator *= poles[k] - poles[j];
    }
    pole_[k] = poles[k];
    residue_[k] = w * w * w * w / denominator;
    state_[k] = 0;
  }
}

void SpeakerCone::Settle(double level) {
  for (int k = 0; k < 2; ++k) state_[k] = -level / pole_[k];
}

void SpeakerCone::Fill(StepFactors& f, VirtualTime dt) const {
  f.dt = dt;
  double seconds = ToSeconds(dt);
  for (int k = 0; k < 2; ++k) {
    f.decay[k] = std::exp(pole_[k] * seconds);
    f.gain[k] = (f.decay[k] - 1.0) / pole_[k];
  }
}

void SpeakerCone::Prepare(VirtualTime dt) {
  for (const StepFactors& f : prepared_) {
    if (f.dt == dt) return;
  }
  Fill(prepared_[nextPrepared_], dt);
  nextPrepared_ ^= 1;
}

void SpeakerCone::Step(double level, VirtualTime dt) {
  if (dt <= 0) return;
  const StepFactors* f = nullptr;
  for (const StepFactors& p : prepared_) {
    if (p.dt == dt) f = &p;
  }
  if (!f) {
    Fill(scratch_, dt);
    f = &scratch_;
  }
  for (int k = 0; k < 2; ++k) state_[k] = f->decay[k] * state_[k] + f->gain[k] * level;
}

bool SpeakerCone::QuietBelow(double tolerance) const {
  for (int k = 0; k < 2; ++k) {
    if (std::abs(residue_[k] * state_[k]) >= tolerance) return false;
  }
  return true;
}

double SpeakerCone::Output() const {
  return 2 * (residue_[0] * state_[0] + residue_[1] * state_[1]).real();
}

}  // namespace pimu
