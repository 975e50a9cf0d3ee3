#pragma once
#include <filesystem>

namespace testing_support {

// How many files this process has open: a save leaves as many as there were
// before it, however it ends.
inline int open_file_count() {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    (void)entry;
    ++count;
  }
  return count;
}

}  // namespace testing_support
