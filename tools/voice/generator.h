#pragma once
// Makes every sample the phrase table asks for, and the test sentence, with espeak-ng.
#include <ostream>
#include <string>
#include <vector>

#include "tools/voice/phrase_list.h"
#include "tools/voice/sample_file.h"
#include "tools/voice/voice_settings.h"
#include "tools/voice/wav_file.h"

namespace pimu::voice {

// The sample file for one rendered line. Throws SampleTooLong naming the job.
SampleImage MakeSampleImage(const SampleJob& job, const VoiceSettings& settings,
                            const Sound16& rendered);
// Speaks the job's text and makes its sample file.
SampleImage RenderSample(const SampleJob& job, const VoiceSettings& settings,
                         const std::string& workDir);

struct GenerateOptions {
  std::vector<std::string> phraseFiles;  // Pimu_4BR.TOK and Pimu_TIP.TOK
  std::string gameDir;                   // where TON_4BR/ and Say_test.ton go
  std::string workDir;                   // scratch space for espeak-ng
};

// Makes all samples of the tables (a number the tables share is one sample) and the manifest. Lines
// that do not fit are all reported in one SampleTooLong, and then nothing is written. Sample files
// in TON_4BR that no line asks for are removed. Returns the number of samples written.
int GenerateSamples(const GenerateOptions& options, const VoiceSettings& settings,
                    std::ostream& log);

}  // namespace pimu::voice
