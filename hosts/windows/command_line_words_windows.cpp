// Windows hands argv over in the old code page, where a name like "Jürgen's Spiele" may lose
// letters; the wide command line has them all.
#include <windows.h>
// windows.h first: the other system headers build on it.
#include <shellapi.h>

#include "hosts/command_line_words.h"

namespace pimu {
namespace {

std::string Utf8(const wchar_t* wide) {
  const int size = ::WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 1) return {};
  std::string text(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), size, nullptr, nullptr);
  text.pop_back();  // the terminating NUL
  return text;
}

}  // namespace

std::vector<std::string> CommandLineWords(int argc, char** argv) {
  int count = 0;
  LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (!wide) return std::vector<std::string>(argv + 1, argv + argc);
  std::vector<std::string> words;
  for (int i = 1; i < count; ++i) words.push_back(Utf8(wide[i]));
  ::LocalFree(wide);
  return words;
}

}  // namespace pimu
