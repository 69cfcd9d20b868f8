/*
 * Charges the time of one file operation and then hands the call, arguments unchanged, to the
 * GameFolder, which does the work and holds the one open text file. Root alone costs nothing. The
 * charge comes first, so when it throws (the timetable may end the program while time passes) the
 * folder has not been touched.
 */
#include "pc/game_files.h"

#include "pc/files.h"

namespace pimu {

const std::filesystem::path& GameFiles::Root() const {
  return folder_.Root();
}

bool GameFiles::DeleteFile(std::string_view dosName) {
  charge_();
  return folder_.DeleteFile(dosName);
}

void GameFiles::RemoveLeftoverTemporaries(std::initializer_list<std::string_view> savedNames) {
  charge_();
  folder_.RemoveLeftoverTemporaries(savedNames);
}

std::vector<std::uint8_t> GameFiles::ReadFileBytes(std::string_view dosName, std::size_t offset,
                                                   std::size_t count) {
  charge_();
  return folder_.ReadFileBytes(dosName, offset, count);
}

void GameFiles::OpenTextFile(std::string_view dosName, FileMode mode) {
  charge_();
  folder_.OpenTextFile(dosName, mode);
}

std::string GameFiles::ReadField() {
  charge_();
  return folder_.ReadField();
}

i16 GameFiles::ReadNumber() {
  charge_();
  return folder_.ReadNumber();
}

std::string GameFiles::ReadLine() {
  charge_();
  return folder_.ReadLine();
}

// Testing for the end is charged like a read, so a loop that tests before each line pays twice a
// line.
bool GameFiles::AtEndOfFile() {
  charge_();
  return folder_.AtEndOfFile();
}

void GameFiles::WriteLine(std::string_view text) {
  charge_();
  folder_.WriteLine(text);
}

void GameFiles::WriteNumberLine(long value) {
  charge_();
  folder_.WriteNumberLine(value);
}

void GameFiles::CloseTextFile() {
  charge_();
  folder_.CloseTextFile();
}

}  // namespace pimu
