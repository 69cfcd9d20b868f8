/*
 * Gives a running test an empty directory that lives as long as the object. The process id and the
 * test's names form the path, so tests in parallel processes stay apart, while two objects in one
 * test would share a folder.
 */
#pragma once
// A scratch folder for one test, removed afterwards.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace pimu::voice::testing {

class TempFolder {
 public:
  TempFolder() {
    // Null when no test is running, so construct this only within a test or its fixture.
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    path_ =
        std::filesystem::temp_directory_path() / ("pimu_voice_" + std::to_string(getpid()) + "_" +
                                                  test->test_suite_name() + "_" + test->name());
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() { std::filesystem::remove_all(path_); }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

}  // namespace pimu::voice::testing
