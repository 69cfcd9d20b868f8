#pragma once
// The list of made samples kept beside them (TON_4BR/MANIFEST.txt): for every sample its number,
// a hash of the settings and text it was made from, a hash of the file and the file's name. It
// lets a check without espeak-ng tell a missing, extra or stale sample from a current one.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/voice/phrase_list.h"
#include "tools/voice/voice_settings.h"

namespace pimu::voice {

inline constexpr char kManifestPath[] = "TON_4BR/MANIFEST.txt";

struct ManifestEntry {
  int sampleNumber = 0;
  std::string sourceHash;  // settings and text
  std::string fileHash;
  std::string fileName;
};

// 64-bit FNV-1a, as 16 hexadecimal digits.
std::string HashHex(std::string_view bytes);
std::string SourceHash(const VoiceSettings& settings, const std::string& cp437Text);

std::string FormatManifest(const std::vector<ManifestEntry>& entries,
                           const VoiceSettings& settings);
std::vector<ManifestEntry> ParseManifest(const std::string& contents);

// Compares the samples in gameDir with what the jobs ask for: every job's file must exist, be
// listed with the current source hash and match its listed file hash, and no other sample file
// may lie in TON_4BR or be listed. Returns one readable line per disagreement.
std::vector<std::string> CheckSamples(const std::string& gameDir,
                                      const std::vector<SampleJob>& jobs,
                                      const VoiceSettings& settings);

std::string ReadWholeFile(const std::string& path);

}  // namespace pimu::voice
