#pragma once
// Where the speech goes in a sample so that the player's chunk edges fall silent. Between two
// chunks the player leaves the speaker line low while the mouth is drawn, a few milliseconds;
// speech held at the modulator's middle would dip to that low line and tick. So the line comes
// to rest around every chunk edge: the speech is cut into pieces that fit between the edges,
// each cut where the speech is quietest, and every piece is put between rests (the level ramps
// from the low line to the middle before it and back after it), with the edges in the rests.
#include <vector>

namespace pimu::voice {

struct ChunkBreak {
  int rampBits = 0;    // the level's raised-cosine ramp between the low line and the middle
  int restBits = 0;    // the low line around each edge, half before it and half after it
  int fadeBits = 0;    // the speech fades in and out inside each piece
  int windowBits = 1;  // the loudness window that finds the quiet places for the cuts
  double quiet = 0;    // speech below this loudness is a pause, which a rest may replace
};

// Bits of the played stream from the load position on (bit 0 is the page count's first bit)
// at which a chunk ends and the next begins (the buffer's start counts as one), from bit from up
// to bit to.
std::vector<long> ChunkEdgeBits(int loadOffset, long from, long to);

// The modulator's input from stream bit 8 on (behind the page count): the speech in pieces
// between rests, starting and ending at rest (-1), no piece within half a rest of an edge.
std::vector<double> LayOutAroundChunkEdges(const std::vector<double>& speech, int loadOffset,
                                           const ChunkBreak& gap);

}  // namespace pimu::voice
