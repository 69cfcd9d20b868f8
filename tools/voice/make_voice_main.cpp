// pimu_make_voice: makes Pimu's speech samples from the phrase table with espeak-ng.
//   pimu_make_voice PHRASE_FILE... GAME_DIR
// writes GAME_DIR/TON_4BR/SAY_nnnn.ton for every line of the tables, GAME_DIR/Say_test.ton and
// the manifest.

#include <exception>
#include <filesystem>
#include <iostream>

#include "tools/voice/espeak.h"
#include "tools/voice/generator.h"
#include "tools/voice/scratch_folder.h"

// Exits with 0 on success, 1 when espeak-ng, the scratch folder or the generation fails, and 2 on
// wrong usage.
int main(int argc, char** argv) {
  using namespace pimu::voice;
  if (argc < 3) {
    std::cerr << "usage: pimu_make_voice PHRASE_FILE... GAME_DIR\n";
    return 2;
  }
  if (!EspeakAvailable()) {
    std::cerr << "pimu_make_voice: espeak-ng cannot be run; install it first\n";
    return 1;
  }
  GenerateOptions options;
  // The last argument is the game folder and all before it are phrase files: with argc = 4,
  // argv[1] and argv[2] are tables and argv[3] is the folder.
  options.phraseFiles.assign(argv + 1, argv + argc - 1);
  options.gameDir = argv[argc - 1];
  std::filesystem::path work;
  // This has its own try block because no scratch folder exists yet that a handler would have to
  // remove.
  try {
    work = MakeScratchFolder("pimu_make_voice_");
  } catch (const std::exception& e) {
    std::cerr << "pimu_make_voice: " << e.what() << "\n";
    return 1;
  }
  options.workDir = work.string();
  const VoiceSettings settings;
  std::cout << EspeakVersion() << "\n" << settings.Describe() << "\n";
  try {
    const int count = GenerateSamples(options, settings, std::cout);
    std::filesystem::remove_all(work);
    std::cout << count << " samples written\n";
    return 0;
  } catch (const std::exception& e) {
    // The scratch folder goes on failure too, including any text file a failed rendering left in
    // it.
    std::filesystem::remove_all(work);
    std::cerr << "pimu_make_voice: " << e.what() << "\n";
    return 1;
  }
}
