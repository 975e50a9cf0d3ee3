// libFuzzer target over the whole reader: the real issue driven by random
// keystrokes through the opening screens, PageOne, the menus, the pager, the
// help popups, the save dialog and the notices. Saves land in a scratch
// directory, the working directory, that holds a name of each kind the
// dialog meets. Checks that the cursor is on the screen at every key wait and
// that the reader ends only as it may; the sanitizers check the rest.
//
// The first byte chooses minimal mode; every further byte is one keystroke,
// 0 and the byte after it one extended key. No '/' is typed, not even as a
// scan code, so that no save leaves the scratch directory. The working
// directory is the scratch only while the reader runs, so give
// -artifact_prefix as an absolute path.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "console/console.h"
#include "content/issue.h"
#include "shell/run_reader.h"
#include "support/open_files.h"

namespace fs = std::filesystem;

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

struct CursorCheck : console::Presenter {
  void present(const console::ScreenGrid& grid) override {
    check(grid.cursor_col() >= 1 && grid.cursor_col() <= console::SCREEN_COLUMNS);
    check(grid.cursor_row() >= 1 && grid.cursor_row() <= console::SCREEN_ROWS);
  }
  void beep() override {}
};

// The names the scratch directory always holds; whatever else a run saves
// is removed after it.
const std::set<std::string> KEPT = {"dir", "fifo", "full", "null", "link", "loop", "ro"};

fs::path scratch;
fs::path home;  // the fuzzer's own working directory, where its corpus is

void remove_scratch() {
  std::error_code ignored;
  fs::remove_all(scratch, ignored);
}

// On tmpfs where there is one: every save syncs its file, which a disk
// would make slow.
void make_scratch() {
  const fs::path base = fs::is_directory("/dev/shm") ? "/dev/shm" : fs::temp_directory_path();
  std::string pattern = (base / "quillpost-fuzz-XXXXXX").string();
  check(mkdtemp(pattern.data()) != nullptr);
  scratch = pattern;
  home = fs::current_path();
  fs::create_directory(scratch / "dir");
  check(mkfifo((scratch / "fifo").c_str(), 0644) == 0);  // nobody reads it: refused
  fs::create_symlink("/dev/full", scratch / "full");
  fs::create_symlink("/dev/null", scratch / "null");
  fs::create_symlink("target", scratch / "link");  // dangling until a save creates the target
  fs::create_symlink("loop", scratch / "loop");
  check(close(creat((scratch / "ro").c_str(), 0444)) == 0);
  std::atexit(remove_scratch);
}

void clear_scratch() {
  std::vector<fs::path> made;
  for (const auto& entry : fs::directory_iterator(scratch))
    if (!KEPT.count(entry.path().filename().string())) made.push_back(entry.path());
  for (const auto& path : made) fs::remove(path);
}

// The dialog puts a key's byte into the name, and an extended key's scan
// code too: a '/' is dropped in either place, so every name the reader is
// given stays a name in the scratch directory.
std::vector<std::string> key_script(const uint8_t* bytes, std::size_t size) {
  std::vector<std::string> script;
  for (std::size_t i = 0; i < size; ++i) {
    if (bytes[i] == '/') continue;
    if (bytes[i] != 0) {
      script.push_back(std::string(1, static_cast<char>(bytes[i])));
    } else if (i + 1 < size && bytes[++i] != '/') {
      script.push_back(std::string(1, '\0') + static_cast<char>(bytes[i]));
    }
  }
  return script;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  make_scratch();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, std::size_t size) {
  if (size == 0) return 0;
  console::ScriptedKeys keys(key_script(bytes + 1, size - 1));
  CursorCheck cursor;
  console::Console screen(keys, &cursor);
  navigation::Reader reader{screen, content::ISSUE, false};
  const int open_files = testing_support::open_file_count();
  const char* args[] = {"quillpost", (bytes[0] & 1) ? "/0" : "-"};
  fs::current_path(scratch);
  try {
    shell::run_reader(reader, 2, args);
  } catch (const navigation::ProgramEnd&) {
  } catch (const console::ConsoleClosed& closed) {
    check(closed.signal == 0 && keys.finished());  // only the end of the keys ends it so
  }
  fs::current_path(home);
  check(testing_support::open_file_count() == open_files);  // no save left open
  cursor.present(screen.grid());
  clear_scratch();
  return 0;
}
