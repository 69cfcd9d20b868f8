/*
 * Drives the espeak-ng program as a child process and hands its result back through files. Both
 * the version query and the rendering go through one launcher, which blocks until the child ends
 * and reduces the outcome to an exit status. Rendering passes the text in a file and reads the
 * speech back from a WAV file; these have fixed names, so two renderings at once need different
 * work folders.
 */
#include "tools/voice/espeak.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "tools/voice/scratch_folder.h"

extern char** environ;

namespace pimu::voice {
namespace {

// Runs a program found on the PATH with the given arguments and no shell; its output goes to
// outputFile (or nowhere). Returns the exit status, -1 when it could not be started.
int Run(const std::vector<std::string>& args, const std::string& outputFile) {
  // The pointers borrow the strings in args, which outlive the child's start; the array must end
  // in a null pointer.
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const std::string target = outputFile.empty() ? "/dev/null" : outputFile;
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, target.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (started != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  // A child ended by a signal has no exit status, so it also counts as -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

bool EspeakAvailable() {
  return Run({"espeak-ng", "--version"}, "") == 0;
}

std::string EspeakVersion() {
  std::filesystem::path folder;
  try {
    folder = MakeScratchFolder("pimu_espeak_version_");
  } catch (const std::runtime_error&) {
    return {};
  }
  const std::filesystem::path file = folder / "version.txt";
  std::string line;
  if (Run({"espeak-ng", "--version"}, file.string()) == 0) {
    std::ifstream in(file);
    std::getline(in, line);
  }
  // With an error code, remove_all reports a failed removal there instead of throwing, so the
  // version line is still returned.
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return line;
}

Sound16 RenderWithEspeak(const VoiceSettings& settings, const std::string& utf8Text,
                         const std::string& workDir) {
  namespace fs = std::filesystem;
  fs::create_directories(workDir);
  const std::string textFile = (fs::path(workDir) / "line.txt").string();
  const std::string wavFile = (fs::path(workDir) / "line.wav").string();
  {
    // The enclosing block closes the stream, which flushes the text to disk before espeak-ng opens
    // the file.
    std::ofstream out(textFile, std::ios::binary);
    out << utf8Text << "\n";
    if (!out) throw EspeakError("cannot write " + textFile);
  }
  // -z: no sentence pause at the end; -b 1: the text is UTF-8.
  const int status =
      Run({"espeak-ng", "-v", settings.espeakVoice, "-p", std::to_string(settings.espeakPitch),
           "-s", std::to_string(settings.espeakWordsPerMinute), "-z", "-b", "1", "-f", textFile,
           "-w", wavFile},
          "");
  // A negative status comes from Run itself, a positive one from espeak-ng, hence the two
  // messages. On either error the text file stays in workDir.
  if (status != 0)
    throw EspeakError(status < 0 ? "espeak-ng cannot be run (is it installed?)"
                                 : "espeak-ng failed with status " + std::to_string(status));
  Sound16 sound = ReadWav(wavFile);
  fs::remove(textFile);
  fs::remove(wavFile);
  return sound;
}

}  // namespace pimu::voice
