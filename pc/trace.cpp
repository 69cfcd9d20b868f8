#include "pc/trace.h"

#include <cstdio>
#include <stdexcept>

#include "pc/cp437.h"

namespace pimu {
namespace {

// The text field: UTF-8 in double quotes. A quote or backslash inside gets a backslash before
// it, and a control character is written as \xHH, so every event stays on one line.
std::string QuotedText(std::string_view cp437) {
  std::string out = "\"";
  for (char c : Cp437ToUtf8(cp437)) {
    auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20) {
      static constexpr char kHex[] = "0123456789abcdef";
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    } else {
      out += c;
    }
  }
  out += '"';
  return out;
}

}  // namespace

void Trace::Open(const std::filesystem::path& path, bool keepLines) {
  keepLines_ = keepLines;
  if (file_.is_open()) file_.close();
  if (path.empty()) return;
  path_ = path;
  file_.clear();
  file_.open(path, std::ios::binary | std::ios::trunc);
  if (!file_) throw std::runtime_error("cannot open the trace file " + path.string());
}

void Trace::Write(double seconds, std::string_view event, const std::vector<std::string>& fields,
                  std::optional<std::string_view> text) {
  if (!file_.is_open() && !keepLines_) return;
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%.3f", seconds);
  std::string line = stamp;
  line += ' ';
  line += event;
  for (const std::string& field : fields) {
    line += ' ';
    line += field;
  }
  if (text) {
    line += ' ';
    line += QuotedText(*text);
  }
  if (file_.is_open()) {
    // Each line reaches the file at once, so a run that breaks off still leaves its trace.
    file_.write(line.data(), static_cast<std::streamsize>(line.size()));
    file_.put('\n');
    file_.flush();
    if (!file_) {
      // A cut trace must not pass for a whole one: the run ends with the failure.
      file_.close();
      throw std::runtime_error("cannot write the trace file " + path_.string());
    }
  }
  if (keepLines_) lines_.push_back(std::move(line));
}

}  // namespace pimu
