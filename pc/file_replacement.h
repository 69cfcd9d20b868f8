#pragma once
// How a save reaches the disk: the new contents go into a hidden temporary beside the file,
// reach the disk, and then take the file's place in one step, so a save that is cut off leaves
// the old file or the new one, never a torn one. The system's own calls are behind this (POSIX
// in file_replacement_posix.cpp, Windows in windows/file_replacement_windows.cpp).
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace pimu {

// The temporary of a save is "." + the file's name + "." + six letters or digits.
inline constexpr std::string_view kTemporaryMark = "XXXXXX";

class FileReplacement {
 public:
  // Makes the temporary in target's folder; Ready() tells whether that worked.
  explicit FileReplacement(std::filesystem::path target);
  // A replacement not committed is dropped with its temporary: the old file stays.
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  bool Ready() const { return ready_; }
  const std::filesystem::path& Temporary() const { return temporary_; }

  // Writes data to the temporary and makes it reach the disk (the old file's permissions kept).
  bool WriteAndFlush(std::string_view data);
  // Puts the flushed temporary in the file's place; on failure the temporary is removed.
  bool Replace();

 private:
  void Discard();

  std::filesystem::path target_;
  std::filesystem::path temporary_;
  std::intptr_t handle_ = -1;  // the system's handle of the open temporary
  bool ready_ = false;
};

}  // namespace pimu
