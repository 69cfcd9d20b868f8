#include "tools/voice/chunk_layout.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/voice/sample_file.h"

namespace pimu::voice {
namespace {

constexpr long kPageCountBits = 8;
constexpr long kChunkBits = static_cast<long>(kChunkBytes) * 8;

double Rise(long i, long length) {
  return 0.5 - 0.5 * std::cos(std::numbers::pi * (static_cast<double>(i) + 0.5) /
                              static_cast<double>(length));
}

// The first edge after bit (edges lie at (k * chunk - load offset) * 8 for k = 0, 1, ...).
long NextEdgeAfter(long bit, int loadOffset) {
  const long offsetBits = static_cast<long>(loadOffset) * 8;
  const long from = bit + offsetBits;
  const long k = (from >= 0 ? from / kChunkBits : -((-from + kChunkBits - 1) / kChunkBits)) + 1;
  return k * kChunkBits - offsetBits;
}

// Loudness of the speech around each position: RMS over a window centred on it.
std::vector<double> Loudness(const std::vector<double>& x, int window) {
  std::vector<double> sum(x.size() + 1, 0.0);
  for (std::size_t n = 0; n < x.size(); ++n) sum[n + 1] = sum[n] + x[n] * x[n];
  std::vector<double> level(x.size());
  const auto size = static_cast<long>(x.size());
  for (long n = 0; n < size; ++n) {
    const long from = std::max(0L, n - window / 2), to = std::min(size, n + window / 2 + 1);
    level[static_cast<std::size_t>(n)] =
        std::sqrt((sum[static_cast<std::size_t>(to)] - sum[static_cast<std::size_t>(from)]) /
                  static_cast<double>(to - from));
  }
  return level;
}

// The quietest position in [lo, hi], the latest of equally quiet ones.
long QuietestCut(const std::vector<double>& level, long lo, long hi) {
  long best = hi;
  for (long c = hi; c >= lo; --c)
    if (level[static_cast<std::size_t>(c)] < level[static_cast<std::size_t>(best)]) best = c;
  return best;
}

// Where a piece of at most room bits from in ends: the quietest place in its last fifth, or,
// when that is still speech, the latest pause in the fifths before it (the rest waits longer,
// but no word is cut).
long CutFor(const std::vector<double>& level, long in, long room, double quiet) {
  const long cut = QuietestCut(level, in + room * 4 / 5, in + room);
  if (level[static_cast<std::size_t>(cut)] < quiet) return cut;
  for (long c = in + room * 4 / 5; c >= in + room / 2; --c)
    if (level[static_cast<std::size_t>(c)] < quiet) return c;
  return cut;
}

}  // namespace

std::vector<long> ChunkEdgeBits(int loadOffset, long from, long to) {
  std::vector<long> edges;
  for (long edge = NextEdgeAfter(from - 1, loadOffset); edge <= to; edge += kChunkBits)
    edges.push_back(edge);
  return edges;
}

std::vector<double> LayOutAroundChunkEdges(const std::vector<double>& speech, int loadOffset,
                                           const ChunkBreak& gap) {
  const long ramp = gap.rampBits, halfRest = gap.restBits / 2;
  const long fade = gap.fadeBits;
  const std::vector<double> level = Loudness(speech, gap.windowBits);
  const auto length = static_cast<long>(speech.size());
  // The shortest piece worth a section of its own.
  const long shortest = std::max(4 * fade, 1L);

  std::vector<double> out;  // stream bits from kPageCountBits on
  const auto restUntil = [&](long bit) {
    out.resize(static_cast<std::size_t>(std::max(bit - kPageCountBits, 0L)), -1.0);
  };
  // The first piece may start half a rest after the edge at or before the page count.
  long start =
      std::max(kPageCountBits, NextEdgeAfter(kPageCountBits, loadOffset) - kChunkBits + halfRest);
  long in = 0;
  while (in < length) {
    const long edge = NextEdgeAfter(start, loadOffset);
    const long room = edge - halfRest - start - 2 * ramp;
    if (room < shortest) {
      start = edge + halfRest;
      continue;
    }
    const bool last = length - in <= room;
    const long cut = last ? length : CutFor(level, in, room, gap.quiet);
    const long piece = cut - in;
    restUntil(start);
    for (long i = 0; i < ramp; ++i) out.push_back(Rise(i, ramp) - 1.0);
    const long f = std::min(fade, piece / 2);
    for (long n = 0; n < piece; ++n) {
      double w = 1.0;
      if (n < f) w = Rise(n, f);
      if (piece - 1 - n < f) w = Rise(piece - 1 - n, f);
      out.push_back(w * speech[static_cast<std::size_t>(in + n)]);
    }
    for (long i = ramp - 1; i >= 0; --i) out.push_back(Rise(i, ramp) - 1.0);
    in = cut;
    // A pause after the cut is taken up by the rest.
    for (long skipped = 0; in < length && skipped < 2 * ramp + gap.restBits &&
                           level[static_cast<std::size_t>(in)] < gap.quiet;
         ++skipped)
      ++in;
    start = edge + halfRest;
  }
  return out;
}

}  // namespace pimu::voice
