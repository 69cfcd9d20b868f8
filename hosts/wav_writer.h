#pragma once
// 16-bit mono PCM WAV files. Samples are floats in [-1, 1]; louder ones are clipped. Every
// failure throws std::runtime_error naming the file.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>

namespace pimu {

// Writes a file block by block; the header is completed by Close.
class WavWriter {
 public:
  WavWriter(const std::filesystem::path& path, int rate);
  ~WavWriter();
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;

  void Append(std::span<const float> samples);
  void Close();

 private:
  void WriteHeader();
  void Check(const char* what);

  std::filesystem::path path_;
  std::ofstream file_;
  int rate_;
  std::uint64_t samples_ = 0;
  bool open_ = true;
};

void WriteWav(const std::filesystem::path& path, std::span<const float> samples, int rate);

}  // namespace pimu
