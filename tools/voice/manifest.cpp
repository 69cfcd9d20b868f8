/*
 * Writes, reads and checks the list that ties each sample to its source and its bytes. Formatting
 * and parsing mirror each other: a line holds four fields split by blanks, and comment lines carry
 * the settings for human readers only. The check works from three sets of names, those the jobs
 * want, those the manifest lists and those in the folder, and reports where they disagree. It
 * recomputes both hashes, so no speech has to be rendered.
 */
#include "tools/voice/manifest.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

namespace pimu::voice {

std::string HashHex(std::string_view bytes) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (unsigned char c : bytes) {
    hash ^= c;
    hash *= 0x100000001b3ULL;
  }
  // Sixteen digits and the closing null; leading zeros are kept, so all hashes have equal length.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

std::string SourceHash(const VoiceSettings& settings, const std::string& cp437Text) {
  // The settings' description is part of the hashed bytes, so a change to its wording alone makes
  // every sample stale.
  return HashHex(settings.Describe() + "\n" + cp437Text);
}

std::string FormatManifest(const std::vector<ManifestEntry>& entries,
                           const VoiceSettings& settings) {
  std::string out =
      "# Pimu's speech samples, made by pimu_make_voice from Pimu_4BR.TOK and Pimu_TIP.TOK.\n"
      "# " +
      settings.Describe() +
      "\n"
      "# sample source-hash file-hash file\n";
  for (const ManifestEntry& e : entries) {
    char number[16];
    std::snprintf(number, sizeof number, "%04d", e.sampleNumber);
    out += std::string(number) + " " + e.sourceHash + " " + e.fileHash + " " + e.fileName + "\n";
  }
  return out;
}

std::vector<ManifestEntry> ParseManifest(const std::string& contents) {
  std::vector<ManifestEntry> entries;
  std::istringstream in(contents);
  std::string line;
  while (std::getline(in, line)) {
    // The settings line in the header is skipped here; changed settings show up through the source
    // hashes instead.
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    ManifestEntry e;
    // A line with fewer than four fields, or without a leading number, is dropped silently. The
    // number is read as decimal, so 0042 gives 42. A file name must not contain blanks, since
    // reading stops at the first one.
    if (fields >> e.sampleNumber >> e.sourceHash >> e.fileHash >> e.fileName) entries.push_back(e);
  }
  return entries;
}

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened reads as empty. A missing manifest therefore parses to no
  // entries, and each sample present is reported as not listed.
  if (!in) return {};
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<std::string> CheckSamples(const std::string& gameDir,
                                      const std::vector<SampleJob>& jobs,
                                      const VoiceSettings& settings) {
  namespace fs = std::filesystem;
  std::vector<std::string> problems;
  const fs::path root(gameDir);
  std::map<std::string, ManifestEntry> listed;
  // Keyed by file name; if a name is listed twice, the later line wins.
  for (const ManifestEntry& e : ParseManifest(ReadWholeFile((root / kManifestPath).string())))
    listed[e.fileName] = e;

  std::set<std::string> wanted;
  for (const SampleJob& job : jobs) {
    wanted.insert(job.fileName);
    const fs::path file = root / job.fileName;
    if (!fs::exists(file)) {
      problems.push_back("missing " + job.fileName + " for " + job.name);
      // A missing file gets this one report; the manifest and hash checks would add nothing.
      continue;
    }
    const auto entry = listed.find(job.fileName);
    if (entry == listed.end()) {
      problems.push_back(job.fileName + " is not in the manifest");
      continue;
    }
    if (entry->second.sourceHash != SourceHash(settings, job.text))
      problems.push_back("stale " + job.fileName +
                         ": made from another text or other settings"
                         " than " +
                         job.name);
    // Independent of the stale check, so one sample can yield both reports: the source hash
    // detects changed text or settings, this one a changed file.
    if (entry->second.fileHash != HashHex(ReadWholeFile(file.string())))
      problems.push_back(job.fileName + " differs from the file the manifest lists");
  }
  for (const auto& [name, entry] : listed)
    if (!wanted.contains(name))
      problems.push_back("the manifest lists " + name + ", no line asks for it");
  const fs::path folder = root / "TON_4BR";
  if (fs::is_directory(folder)) {
    // Directory order is unspecified; the set sorts the names so that the reports come in a stable
    // order.
    std::set<std::string> found;
    for (const auto& item : fs::directory_iterator(folder))
      if (item.path().extension() == ".ton")
        found.insert("TON_4BR/" + item.path().filename().string());
    for (const std::string& name : found)
      if (!wanted.contains(name)) problems.push_back("extra " + name + ", no line asks for it");
  }
  return problems;
}

}  // namespace pimu::voice
