/*
 * Turns phrase tables into sample files in two passes. The first renders every job in memory, from
 * text through espeak-ng and the signal chain to a finished image, and collects the lines that are
 * too long. Only when none is too long does the second pass write the files, delete leftovers and
 * write the manifest. Jobs and images are matched by index, which holds because a skipped image
 * ends the run before the second pass.
 */
#include "tools/voice/generator.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>

#include "pc/cp437.h"
#include "tools/voice/espeak.h"
#include "tools/voice/manifest.h"
#include "tools/voice/signal_chain.h"

namespace pimu::voice {

SampleImage MakeSampleImage(const SampleJob& job, const VoiceSettings& settings,
                            const Sound16& rendered) {
  const double bitRate = BitRateAtSpeed(settings.encodeSpeed);
  SampleRequest request;
  // The voice is prepared for the job's load offset, so the request must carry the same offset.
  request.voice = PrepareVoice(rendered, settings, job.loadOffset);
  request.loadOffset = job.loadOffset;
  // The ramp time becomes a count of bits: seconds times bits per second, rounded to the nearest
  // whole bit.
  request.clickWindowBits = static_cast<int>(std::lround(settings.restRampSeconds * bitRate));
  request.name = job.name;
  request.bitRate = bitRate;
  return BuildSampleImage(request);
}

SampleImage RenderSample(const SampleJob& job, const VoiceSettings& settings,
                         const std::string& workDir) {
  // The phrase text is code page 437, while espeak-ng is told to expect UTF-8.
  return MakeSampleImage(job, settings, RenderWithEspeak(settings, Cp437ToUtf8(job.text), workDir));
}

int GenerateSamples(const GenerateOptions& options, const VoiceSettings& settings,
                    std::ostream& log) {
  namespace fs = std::filesystem;
  std::vector<PhraseLine> lines;
  for (const std::string& file : options.phraseFiles) {
    std::vector<PhraseLine> table = ReadPhraseFile(file);
    lines.insert(lines.end(), table.begin(), table.end());
  }
  const std::vector<SampleJob> jobs = SampleJobs(lines);

  std::vector<SampleImage> images;
  std::string tooLong;
  for (const SampleJob& job : jobs) {
    try {
      images.push_back(RenderSample(job, settings, options.workDir));
      const SampleImage& image = images.back();
      char line[160];
      std::snprintf(line, sizeof line, "%-22s P %3d, %2d chunks, %6zu bytes\n",
                    job.fileName.c_str(), image.pageCount, image.chunks, image.file.size());
      log << line;
    } catch (const SampleTooLong& e) {
      // Each message goes on its own line, and the loop carries on so that one run shows all lines
      // to shorten. Other exceptions end the run at once.
      tooLong += std::string(tooLong.empty() ? "" : "\n") + e.what();
    }
  }
  if (!tooLong.empty()) throw SampleTooLong(tooLong);

  const fs::path root(options.gameDir);
  fs::create_directories(root / "TON_4BR");
  std::vector<ManifestEntry> manifest;
  // Names are kept in the form the jobs use, with a forward slash, so that the clean-up below can
  // compare them as plain strings.
  std::set<std::string> written;
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    const std::vector<std::uint8_t>& file = images[i].file;
    std::ofstream out(root / jobs[i].fileName, std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()),
              static_cast<std::streamsize>(file.size()));
    if (!out) throw std::runtime_error("cannot write " + (root / jobs[i].fileName).string());
    written.insert(jobs[i].fileName);
    // The source hash covers the text before its conversion to UTF-8, just as CheckSamples
    // computes it; the file hash covers the bytes in memory.
    manifest.push_back(
        {jobs[i].sampleNumber, SourceHash(settings, jobs[i].text),
         HashHex(std::string_view(reinterpret_cast<const char*>(file.data()), file.size())),
         jobs[i].fileName});
  }
  // Only files ending in .ton are candidates for removal, so the manifest in the same folder
  // stays.
  for (const auto& item : fs::directory_iterator(root / "TON_4BR")) {
    const std::string name = "TON_4BR/" + item.path().filename().string();
    if (item.path().extension() == ".ton" && !written.contains(name)) {
      log << "removing " << name << ", no line asks for it\n";
      fs::remove(item.path());
    }
  }
  std::ofstream(root / kManifestPath, std::ios::binary) << FormatManifest(manifest, settings);
  return static_cast<int>(jobs.size());
}

}  // namespace pimu::voice
