#include "hosts/speaker_cone.h"

#include <complex>
#include <numbers>

namespace pimu {
namespace {

using Complex = std::complex<double>;

template <typename M>
M ModeOf(Complex c) {
  return {c.real(), c.imag()};
}

template <typename M>
Complex ComplexOf(const M& m) {
  return {m.re, m.im};
}

}  // namespace

SpeakerCone::SpeakerCone(double cutoffHertz) {
  using std::numbers::pi;
  double w = 2 * pi * cutoffHertz;
  // The four Butterworth poles lie on a circle at 5/8, 7/8, 9/8 and 11/8 of a half turn.
  Complex poles[4];
  for (int k = 0; k < 4; ++k) poles[k] = std::polar(w, pi * (5 + 2 * k) / 8.0);
  // H(s) = w^4 / prod (s - p): split into partial fractions r_k / (s - p_k).
  for (int k = 0; k < 2; ++k) {
    Complex denominator = 1;
    for (int j = 0; j < 4; ++j) {
      if (j != k) denominator *= poles[k] - poles[j];
    }
    Complex inverse = 1.0 / poles[k];
    pole_[k] = ModeOf<Mode>(poles[k]);
    inversePole_[k] = ModeOf<Mode>(inverse);
    residue_[k] = ModeOf<Mode>(w * w * w * w / denominator);
    state_[k] = Mode{};
    for (int i = 0; i < kFineSteps; ++i) {
      Complex fine = std::exp(poles[k] * ToSeconds(i));
      Complex coarse = std::exp(poles[k] * ToSeconds(VirtualTime{i} * kFineSteps));
      fineDecay_[k][i] = ModeOf<Mode>(fine);
      fineGain_[k][i] = ModeOf<Mode>((fine - 1.0) * inverse);
      coarseDecay_[k][i] = ModeOf<Mode>(coarse);
      coarseGain_[k][i] = ModeOf<Mode>((coarse - 1.0) * inverse);
    }
  }
}

void SpeakerCone::Settle(double level) {
  // At rest low (after every quiet block) without a complex division.
  if (level == 0) {
    state_[0] = state_[1] = Mode{};
    return;
  }
  for (int k = 0; k < 2; ++k) {
    state_[k] = ModeOf<Mode>(-level / ComplexOf(pole_[k]));
  }
}

void SpeakerCone::Fill(StepFactors& f, VirtualTime dt) const {
  f.dt = dt;
  double seconds = ToSeconds(dt);
  for (int k = 0; k < 2; ++k) {
    Complex pole = ComplexOf(pole_[k]);
    Complex decay = std::exp(pole * seconds);
    f.decay[k] = ModeOf<Mode>(decay);
    f.gain[k] = ModeOf<Mode>((decay - 1.0) / pole);
  }
}

void SpeakerCone::Prepare(VirtualTime dt) {
  for (const StepFactors& f : prepared_) {
    if (f.dt == dt) return;
  }
  Fill(prepared_[nextPrepared_], dt);
  nextPrepared_ ^= 1;
}

const SpeakerCone::StepFactors& SpeakerCone::UnpreparedFactorsOf(VirtualTime dt) {
  if (dt >= kTabled) {
    Fill(scratch_, dt);
    return scratch_;
  }
  // e^(p (a + b)) = e^(p a) e^(p b), and the gain of a + b is the gain of a plus the gain of b
  // decayed over a.
  auto fine = static_cast<std::size_t>(dt % kFineSteps);
  auto coarse = static_cast<std::size_t>(dt / kFineSteps);
  scratch_.dt = dt;
  for (int k = 0; k < 2; ++k) {
    scratch_.decay[k] = Times(fineDecay_[k][fine], coarseDecay_[k][coarse]);
    Mode spread = Times(fineDecay_[k][fine], coarseGain_[k][coarse]);
    scratch_.gain[k] = {spread.re + fineGain_[k][fine].re, spread.im + fineGain_[k][fine].im};
  }
  return scratch_;
}

void SpeakerCone::Step(double level, VirtualTime dt) {
  if (dt <= 0) return;
  const StepFactors& f = FactorsOf(dt);
  for (int k = 0; k < 2; ++k) {
    Mode decayed = Times(f.decay[k], state_[k]);
    state_[k] = {decayed.re + f.gain[k].re * level, decayed.im + f.gain[k].im * level};
  }
}

void SpeakerCone::UntabledGainOf(VirtualTime dt, Mode gain[2]) {
  const StepFactors& f = FactorsOf(dt);
  gain[0] = f.gain[0];
  gain[1] = f.gain[1];
}

bool SpeakerCone::QuietBelow(double tolerance) const {
  for (int k = 0; k < 2; ++k) {
    Mode out = Times(residue_[k], state_[k]);
    if (out.re * out.re + out.im * out.im >= tolerance * tolerance) return false;
  }
  return true;
}

}  // namespace pimu
