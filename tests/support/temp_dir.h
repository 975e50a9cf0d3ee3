#pragma once
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace testing_support {

// A fresh directory, removed with everything in it at the end of the test.
struct TempDir {
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quillpost-XXXXXX").string();
    path = mkdtemp(pattern.data());
  }
  ~TempDir() {
    if (!previous.empty()) std::filesystem::current_path(previous);
    std::filesystem::remove_all(path);
  }
  // Makes it the working directory until the end of the test.
  void enter() {
    previous = std::filesystem::current_path();
    std::filesystem::current_path(path);
  }
  std::string file(const std::string& name) const { return (path / name).string(); }

  std::filesystem::path path;
  std::filesystem::path previous;
};

inline std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace testing_support
