// The game folder on Windows: saves that replace the old file in one step (also when the process
// is killed in the middle), names matched without regard to case, folders with umlauts.
#include <gtest/gtest.h>
#include <windows.h>
// windows.h first: the other system headers build on it.
#include <shellapi.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "pc/end.h"
#include "pc/file_replacement.h"
#include "pc/files.h"
#include "pc/utf8_path.h"

namespace pimu {

// The child's part of the killed save: set in main when the program is started as that child.
int SaveAndDie(const std::filesystem::path& target);

namespace {

namespace fs = std::filesystem;

constexpr int kKilledStatus = 3;
constexpr const char* kList = "4_brimol.lst";

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteAll(const fs::path& file, std::string_view text) {
  std::ofstream out(file, std::ios::binary);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

std::vector<std::string> Entries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(Utf8Name(entry.path().filename()));
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A game folder under a folder whose name needs wide characters.
class WindowsFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    scratch_ = fs::temp_directory_path() / PathFromUtf8("pimu Spiele f\xc3\xbcr J\xc3\xbcrgen " +
                                                        std::to_string(::GetCurrentProcessId()));
    fs::remove_all(scratch_);
    fs::create_directories(scratch_);
  }
  void TearDown() override {
    std::error_code error;
    fs::remove_all(scratch_, error);
  }
  void Save(GameFolder& folder, std::string_view name, const std::vector<std::string>& lines) {
    folder.OpenTextFile(name, FileMode::Write);
    for (const std::string& line : lines) folder.WriteLine(line);
    folder.CloseTextFile();
  }
  fs::path scratch_;
};

TEST_F(WindowsFolder, ASaveCreatesThenReplacesTheFileAndLeavesNothingElse) {
  std::vector<std::string> written;
  GameFolder folder(scratch_, [&](const std::string& name) { written.push_back(name); });
  Save(folder, kList, {"LENA", " 191 "});
  EXPECT_EQ(ReadAll(scratch_ / kList), "LENA\r\n 191 \r\n");
  // The second save goes over the existing file, spelt as it is on disk.
  Save(folder, "4_BRIMOL.LST", {"TIM"});
  EXPECT_EQ(ReadAll(scratch_ / kList), "TIM\r\n");
  EXPECT_EQ(Entries(scratch_), std::vector<std::string>{kList});
  EXPECT_EQ(written, (std::vector<std::string>{kList, "4_BRIMOL.LST"}));

  folder.OpenTextFile("4_Brimol.Lst", FileMode::Read);
  EXPECT_EQ(folder.ReadLine(), "TIM");
  folder.CloseTextFile();
}

TEST_F(WindowsFolder, NamesInsideSubfoldersMatchWithoutRegardToCase) {
  fs::create_directories(scratch_ / "TON_4BR");
  WriteAll(scratch_ / "TON_4BR" / "SAY_0301.TON", "1234567");
  GameFolder folder(scratch_);
  EXPECT_TRUE(folder.FileExists("ton_4br\\say_0301.ton"));
  EXPECT_EQ(folder.ReadFileBytes("Ton_4br\\Say_0301.ton", 2, 3),
            (std::vector<std::uint8_t>{'3', '4', '5'}));
  EXPECT_FALSE(folder.FileExists("..\\TON_4BR\\SAY_0301.TON"));
  EXPECT_FALSE(folder.FileExists("C:\\Windows\\win.ini"));
}

TEST_F(WindowsFolder, AReadOnlyListIsKeptAndTheSaveFailsNamingIt) {
  WriteAll(scratch_ / kList, "OLD\r\n");
  ASSERT_TRUE(::SetFileAttributesW((scratch_ / kList).c_str(), FILE_ATTRIBUTE_READONLY));
  GameFolder folder(scratch_);
  try {
    Save(folder, kList, {"NEW"});
    ADD_FAILURE() << "the save of a read-only file passed for done";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.reason, EndReason::Error);
    EXPECT_NE(end.message.find(kList), std::string::npos) << end.message;
  }
  ::SetFileAttributesW((scratch_ / kList).c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(ReadAll(scratch_ / kList), "OLD\r\n");
  EXPECT_EQ(Entries(scratch_), std::vector<std::string>{kList});
}

// The process dies after the new list has reached the disk and before it took the old one's
// place: the old list is whole, and the next start clears the temporary once it is old.
TEST_F(WindowsFolder, AProcessKilledBetweenWriteAndReplaceLeavesTheOldList) {
  WriteAll(scratch_ / kList, "OLD\r\n");
  std::wstring program(MAX_PATH, L'\0');
  program.resize(::GetModuleFileNameW(nullptr, program.data(), MAX_PATH));
  std::wstring command =
      L"\"" + program + L"\" --save-and-die \"" + (scratch_ / kList).wstring() + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION child{};
  ASSERT_TRUE(::CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               nullptr, &startup, &child));
  ::WaitForSingleObject(child.hProcess, INFINITE);
  DWORD status = 0;
  ::GetExitCodeProcess(child.hProcess, &status);
  ::CloseHandle(child.hProcess);
  ::CloseHandle(child.hThread);
  ASSERT_EQ(status, static_cast<DWORD>(kKilledStatus)) << "the child did not die mid-save";

  EXPECT_EQ(ReadAll(scratch_ / kList), "OLD\r\n");
  std::vector<std::string> left = Entries(scratch_);
  ASSERT_EQ(left.size(), 2u);
  EXPECT_EQ(left[0].rfind(std::string(".") + kList + ".", 0), 0u) << left[0];

  GameFolder folder(scratch_);
  folder.OpenTextFile(kList, FileMode::Read);
  EXPECT_EQ(folder.ReadLine(), "OLD");
  folder.CloseTextFile();
  // A temporary a minute old belongs to no running save any more.
  const fs::path temporary = scratch_ / PathFromUtf8(left[0]);
  fs::last_write_time(temporary, fs::file_time_type::clock::now() - std::chrono::minutes(2));
  folder.RemoveLeftoverTemporaries({kList});
  EXPECT_EQ(Entries(scratch_), std::vector<std::string>{kList});
}

}  // namespace

int SaveAndDie(const std::filesystem::path& target) {
  FileReplacement save(target);
  if (!save.Ready() || !save.WriteAndFlush("NEW\r\n")) return 1;
  ::TerminateProcess(::GetCurrentProcess(), kKilledStatus);
  return 2;
}

}  // namespace pimu

int main(int argc, char** argv) {
  int count = 0;
  LPWSTR* words = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (words && count == 3 && std::wstring(words[1]) == L"--save-and-die") {
    return pimu::SaveAndDie(words[2]);
  }
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
