#pragma once
// The trace file: one line an event, "SECONDS EVENT FIELDS", seconds of virtual time with three
// decimals, fields separated by single blanks, a text last and in double quotes (UTF-8).
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pimu {

class Trace {
 public:
  Trace() = default;
  Trace(const Trace&) = delete;
  Trace& operator=(const Trace&) = delete;

  // Opens the trace file (an empty path writes none); keepLines keeps every line in memory as
  // well. A file that cannot be opened, or a line that cannot be written (a full disk), throws
  // std::runtime_error.
  void Open(const std::filesystem::path& path, bool keepLines);
  // fields are written as they stand; text (CP437) is converted to UTF-8 and quoted.
  void Write(double seconds, std::string_view event, const std::vector<std::string>& fields,
             std::optional<std::string_view> text);
  // Every line written so far, when they are kept (tests read them).
  const std::vector<std::string>& Lines() const { return lines_; }

 private:
  std::ofstream file_;  // binary: the same bytes on every system
  std::filesystem::path path_;
  bool keepLines_ = false;
  std::vector<std::string> lines_;
};

}  // namespace pimu
