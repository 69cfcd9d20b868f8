// The manifest that ties the committed samples to the phrase table, and the check on the
// committed data itself (no espeak-ng needed).
#include "tools/voice/manifest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "tests/support/temp_folder.h"
#include "tools/voice/sample_file.h"

namespace pimu::voice {
namespace {

namespace fs = std::filesystem;

// The stream is a temporary that closes at the end of its statement, so the bytes are on disk
// before a check reads them. An existing file is truncated, which lets a case overwrite a sample
// that Lay has already written.
void Write(const std::string& path, const std::string& bytes) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// A game folder with a made-up sample for each job and a manifest that matches them.
void Lay(const pimu::testing::TempFolder& folder, const std::vector<SampleJob>& jobs,
         const VoiceSettings& settings) {
  std::vector<ManifestEntry> entries;
  for (const SampleJob& job : jobs) {
    const std::string bytes = "sample of " + job.text;
    Write(folder / job.fileName, bytes);
    // Both hashes come from the very values used here, the text with its settings and the bytes
    // just written, so the folder agrees with its manifest until a case changes something.
    entries.push_back(
        {job.sampleNumber, SourceHash(settings, job.text), HashHex(bytes), job.fileName});
  }
  Write(folder / kManifestPath, FormatManifest(entries, settings));
}

// The order matters to the cases below: they erase the first job and change the text of jobs[1],
// expecting SAY_0302 to be named. The last job has no folder and load offset 0.
std::vector<SampleJob> Jobs() {
  return {{301, "Prima!", "TON_4BR/SAY_0301.ton", "situation 0 entry 1", 4000},
          {302, "Juhu!", "TON_4BR/SAY_0302.ton", "situation 0 entry 2", 4000},
          {999, kTestSentence, "Say_test.ton", "the test sentence", 0}};
}

TEST(Manifest, HashesTellTextsAndSettingsApart) {
  const VoiceSettings settings;
  VoiceSettings higher = settings;
  higher.espeakPitch += 1;
  EXPECT_EQ(HashHex(""), "cbf29ce484222325");  // the FNV-1a offset basis
  // One step of the hash, with the byte mixed in before the multiplication. FNV-1, which
  // multiplies first, gives another value here.
  EXPECT_EQ(HashHex("a"), "af63dc4c8601ec8c");
  EXPECT_NE(SourceHash(settings, "Prima!"), SourceHash(settings, "Prima."));
  EXPECT_NE(SourceHash(settings, "Prima!"), SourceHash(higher, "Prima!"));
}

// The hashes in the second entry begin with zeros, which must survive the round trip. The file
// hash is checked on one entry and the source hash on the other, so swapped columns would show.
TEST(Manifest, ReadsBackWhatItWrites) {
  const std::vector<ManifestEntry> entries = {
      {301, "0123456789abcdef", "fedcba9876543210", "TON_4BR/SAY_0301.ton"},
      {999, "00000000000000aa", "00000000000000bb", "Say_test.ton"}};
  const std::vector<ManifestEntry> back = ParseManifest(FormatManifest(entries, VoiceSettings{}));
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0].sampleNumber, 301);
  EXPECT_EQ(back[0].fileHash, "fedcba9876543210");
  EXPECT_EQ(back[1].fileName, "Say_test.ton");
  EXPECT_EQ(back[1].sourceHash, "00000000000000aa");
}

TEST(Manifest, EveryDisagreementIsFound) {
  struct Case {
    const char* what;
    // The change gets all three by reference, so it can disturb either side: the files on disk, or
    // the jobs and settings they are compared with.
    std::function<void(const pimu::testing::TempFolder&, std::vector<SampleJob>&, VoiceSettings&)>
        change;
    // Part of the expected message, or null when the check must find nothing.
    const char* reported;
  };
  const Case cases[] = {
      {"nothing changed", [](auto&, auto&, auto&) {}, nullptr},
      {"a sample deleted", [](auto& f, auto&, auto&) { fs::remove(f / "TON_4BR/SAY_0302.ton"); },
       "missing"},
      {"a sample nobody asks for",
       [](auto& f, auto&, auto&) { Write(f / "TON_4BR/SAY_0777.ton", "x"); }, "extra"},
      {"a line dropped from the table", [](auto&, auto& jobs, auto&) { jobs.erase(jobs.begin()); },
       "no line asks for it"},
      {"a line's text changed", [](auto&, auto& jobs, auto&) { jobs[1].text = "Juchhu!"; },
       "stale TON_4BR/SAY_0302.ton"},
      {"the voice changed", [](auto&, auto&, auto& s) { s.espeakWordsPerMinute += 10; }, "stale"},
      {"a sample rewritten by hand",
       [](auto& f, auto&, auto&) { Write(f / "Say_test.ton", "other"); }, "differs"},
      {"the manifest lost", [](auto& f, auto&, auto&) { fs::remove(f / kManifestPath); },
       "not in the manifest"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new folder for each case, so that no change carries over into the next one.
    pimu::testing::TempFolder folder;
    std::vector<SampleJob> jobs = Jobs();
    VoiceSettings settings;
    // Lay must run before the change. Called afterwards, it would write a manifest that fits the
    // changed jobs and settings, and nothing would be stale.
    Lay(folder, jobs, settings);
    c.change(folder, jobs, settings);
    const std::vector<std::string> problems = CheckSamples(folder.path().string(), jobs, settings);
    if (!c.reported) {
      EXPECT_TRUE(problems.empty()) << problems.front();
      // The search below cannot take a null pointer, so the undisturbed case ends here.
      continue;
    }
    ASSERT_FALSE(problems.empty());
    bool found = false;
    // One matching message is enough, as a single change may be reported in more than one way.
    for (const std::string& p : problems) found |= p.find(c.reported) != std::string::npos;
    EXPECT_TRUE(found) << problems.front();
  }
}

TEST(CommittedSamples, MatchThePhraseTable) {
  const std::string data = PIMU_SOURCE_DIR "/data";
  std::vector<PhraseLine> lines = ReadPhraseFile(data + "/Pimu_4BR.TOK");
  const std::vector<PhraseLine> touch = ReadPhraseFile(data + "/Pimu_TIP.TOK");
  // The two tables are joined before the jobs are made. Checked alone, either table would leave
  // the other's samples without a line that asks for them, and each call of SampleJobs would add
  // the test sentence again.
  lines.insert(lines.end(), touch.begin(), touch.end());
  const std::vector<SampleJob> jobs = SampleJobs(lines);
  const std::vector<std::string> problems = CheckSamples(data, jobs, VoiceSettings{});
  // Each problem becomes a failure of its own that does not stop the test, so one run lists them
  // all.
  for (const std::string& p : problems) ADD_FAILURE() << p;
  if (!problems.empty()) {
    ADD_FAILURE() << "make them anew: pimu_make_voice data/Pimu_4BR.TOK data/Pimu_TIP.TOK data";
  }
  // And each of them is a file the player can load.
  for (const SampleJob& job : jobs) {
    const std::string bytes = ReadWholeFile(data + "/" + job.fileName);
    // The load offset is passed along because the greatest length allowed depends on it: a sample
    // loaded further into the buffer has less room.
    EXPECT_NO_THROW(
        SampleData(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), job.loadOffset))
        << job.fileName;
  }
}

}  // namespace
}  // namespace pimu::voice
