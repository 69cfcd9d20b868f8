/*
 * Writes 16-bit samples as they come, and the header twice: first with a data size of zero to hold
 * its place, then again in Close, when the number of samples is known. The stream's state is
 * tested after each of these steps, so a failed open, write or close becomes an exception.
 */
#include "hosts/wav_writer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace pimu {
namespace {

// Lowest byte first, whatever the byte order of the host: 0x1234 in two bytes goes out as 34 12.
void PutLittle(std::vector<char>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

WavWriter::WavWriter(const std::filesystem::path& path, int rate) : path_(path), rate_(rate) {
  file_.open(path, std::ios::binary | std::ios::trunc);
  Check("cannot create");
  WriteHeader();
}

WavWriter::~WavWriter() {
  try {
    Close();
  } catch (const std::exception&) {
    // Closing from a destructor cannot report; call Close to see failures.
  }
}

void WavWriter::WriteHeader() {
  constexpr std::uint32_t kBytesPerSample = 2;
  // Sizes past 4 GiB cannot be told in the header; they are capped there.
  std::uint64_t data = std::min<std::uint64_t>(samples_ * kBytesPerSample,
                                               std::numeric_limits<std::uint32_t>::max() - 36);
  std::vector<char> header;
  header.insert(header.end(), {'R', 'I', 'F', 'F'});
  // Of the 44 header bytes, 36 follow this field. The cap on data leaves room for them, so the sum
  // cannot wrap.
  PutLittle(header, static_cast<std::uint32_t>(36 + data), 4);
  header.insert(header.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  PutLittle(header, 16, 4);  // format chunk size
  PutLittle(header, 1, 2);   // PCM
  PutLittle(header, 1, 2);   // mono
  PutLittle(header, static_cast<std::uint32_t>(rate_), 4);
  PutLittle(header, static_cast<std::uint32_t>(rate_) * kBytesPerSample, 4);
  PutLittle(header, kBytesPerSample, 2);
  PutLittle(header, 16, 2);  // bits per sample
  header.insert(header.end(), {'d', 'a', 't', 'a'});
  PutLittle(header, static_cast<std::uint32_t>(data), 4);
  // The first time this leaves the file position at byte 44, where the samples begin; from Close
  // it overwrites the placeholder.
  file_.seekp(0);
  file_.write(header.data(), static_cast<std::streamsize>(header.size()));
  Check("cannot write");
}

void WavWriter::Append(std::span<const float> samples) {
  if (!open_) throw std::runtime_error("WAV file already closed: " + path_.string());
  std::vector<char> bytes;
  bytes.reserve(samples.size() * 2);
  for (float s : samples) {
    // Clipped before scaling, or the 16-bit value would wrap: 1.5 gives 32767, and -1 gives
    // -32767.
    double clipped = std::clamp(static_cast<double>(s), -1.0, 1.0);
    auto value = static_cast<std::int16_t>(std::lround(clipped * 32767));
    PutLittle(bytes, static_cast<std::uint16_t>(value), 2);
  }
  file_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  Check("cannot write");
  samples_ += samples.size();
}

void WavWriter::Close() {
  if (!open_) return;
  // Set before the steps that can throw, so the destructor does not try again after a failed
  // Close.
  open_ = false;
  WriteHeader();
  // Closing flushes what is still buffered, so a full disk may show only here.
  file_.close();
  Check("cannot write");
}

void WavWriter::Check(const char* what) {
  if (!file_) throw std::runtime_error(std::string(what) + " WAV file " + path_.string());
}

void WriteWav(const std::filesystem::path& path, std::span<const float> samples, int rate) {
  WavWriter writer(path, rate);
  writer.Append(samples);
  writer.Close();
}

}  // namespace pimu
