// What a save leaves behind, name by name: what the user is told, and the
// files in the directory afterwards. No save may leave less than there was.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <vector>

#include "navigation/pager.h"
#include "support/fixture_issue.h"
#include "support/open_files.h"
#include "support/reader_fixture.h"
#include "support/temp_dir.h"

using namespace testing_support;
namespace fs = std::filesystem;
namespace fx = testing_support::fixture;

namespace {

// The export of the fixture's article E-A.
const std::string ARTICLE = "E-A page 1\r\nE-A page 2\r\nE-A page 3\r\n";

void write(const std::string& name, const std::string& text, mode_t mode) {
  std::ofstream(name, std::ios::binary) << text;
  chmod(name.c_str(), mode);
}

// One line an entry, sorted: "NAME MODE CONTENTS" for a file (ARTICLE for
// the export), "NAME/" for a directory, "NAME|" for a FIFO, "NAME -> TARGET"
// for a symbolic link. Left-over new files show up as files.
std::string listing(const fs::path& dir) {
  std::vector<std::string> lines;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    struct stat info {};
    lstat(entry.path().c_str(), &info);
    if (S_ISLNK(info.st_mode)) {
      lines.push_back(name + " -> " + fs::read_symlink(entry.path()).string());
    } else if (S_ISDIR(info.st_mode)) {
      lines.push_back(name + "/");
    } else if (S_ISFIFO(info.st_mode)) {
      lines.push_back(name + "|");
    } else {
      const std::string text = read_file(entry.path().string());
      char mode[8];
      std::snprintf(mode, sizeof mode, "%o", info.st_mode & 07777);
      lines.push_back(name + " " + mode + " " + (text == ARTICLE ? "ARTICLE" : text));
    }
  }
  std::sort(lines.begin(), lines.end());
  std::string out;
  for (const auto& line : lines) out += (out.empty() ? "" : "\n") + line;
  return out;
}

enum class Told { NOTHING, CANNOT_OPEN, CANNOT_WRITE };

// What the frames the user saw said about the save.
Told told(const FrameRecorder& frames) {
  for (const auto& frame : frames.frames) {
    const std::string text = console::dump_text(frame);
    if (text.find("cannot open") != std::string::npos) return Told::CANNOT_OPEN;
    if (text.find("could not write") != std::string::npos) return Told::CANNOT_WRITE;
  }
  return Told::NOTHING;
}

// F2 in article E-A, the name and Enter, a key for a message, ESC.
Told save_as(ReaderFixture& f) {
  f.run([&] { navigation::view_article(f.reader, fx::E_A); });
  return told(f.frames);
}

std::vector<std::string> save_script(const std::string& typed) {
  return {F2, typed + "\r", "k", ESC};
}

// Runs `step` as a user who is not root: in a child process when this one
// is root, for whom every file is writable. The directory must let them in.
template <typename Step>
void as_ordinary_user(Step step) {
  if (geteuid() != 0) return step();
  constexpr uid_t NOBODY = 65534;
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    if (setgroups(0, nullptr) != 0 || setgid(NOBODY) != 0 || setuid(NOBODY) != 0) _exit(2);
    step();
    std::fflush(nullptr);
    _exit(testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

struct NameCase {
  const char* what;
  std::string typed;
  void (*prepare)();
  Told told;
  std::string files;      // the directory's listing afterwards
  bool ordinary = false;  // saved as a user who is not root
};

const NameCase NAME_CASES[] = {
    {"a new name", "new.txt", [] {}, Told::NOTHING, "new.txt 644 ARTICLE"},
    {"an existing file is replaced and keeps its permission bits", "old.txt",
     [] { write("old.txt", "old", 0640); }, Told::NOTHING, "old.txt 640 ARTICLE"},
    {"an existing file the user may not write", "ro.txt", [] { write("ro.txt", "old", 0444); },
     Told::CANNOT_OPEN, "ro.txt 444 old", true},
    {"a directory", "dir", [] { fs::create_directory("dir"); }, Told::CANNOT_OPEN, "dir/"},
    {"a missing directory", "nodir/x.txt", [] {}, Told::CANNOT_OPEN, ""},
    {"a name ending in a slash", "new.txt/", [] {}, Told::CANNOT_OPEN, ""},
    {"a file in place of a directory", "old.txt/x", [] { write("old.txt", "old", 0600); },
     Told::CANNOT_OPEN, "old.txt 600 old"},
    {"a symbolic link saves to its file and stays a link", "link",
     [] {
       write("target.txt", "old", 0600);
       fs::create_symlink("target.txt", "link");
     },
     Told::NOTHING, "link -> target.txt\ntarget.txt 600 ARTICLE"},
    {"a dangling link creates its file", "dangling",
     [] { fs::create_symlink("gone.txt", "dangling"); }, Told::NOTHING,
     "dangling -> gone.txt\ngone.txt 644 ARTICLE"},
    {"a link into a missing directory", "far", [] { fs::create_symlink("nodir/x", "far"); },
     Told::CANNOT_OPEN, "far -> nodir/x"},
    {"a loop of links", "loop", [] { fs::create_symlink("loop", "loop"); }, Told::CANNOT_OPEN,
     "loop -> loop"},
    {"a FIFO that nobody reads", "fifo", [] { mkfifo("fifo", 0644); }, Told::CANNOT_OPEN, "fifo|"},
    {"Tab in the name", "a\tb", [] {}, Told::CANNOT_OPEN, ""},
    {"Ctrl-J in the name", "a\nb", [] {}, Told::CANNOT_OPEN, ""},
    {"Ctrl-A in the name", "a\x01", [] {}, Told::CANNOT_OPEN, ""},
    {"DEL in the name", "a\x7f", [] {}, Told::CANNOT_OPEN, ""},
    {"/dev/null, a device, is written in place", "/dev/null", [] {}, Told::NOTHING, ""},
    {"/dev/full, a device that fails every write", "/dev/full", [] {}, Told::CANNOT_WRITE, ""},
};

TEST(SaveNames, WhatEachNameLeaves) {
  const mode_t umask_before = umask(022);
  for (const NameCase& c : NAME_CASES) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    dir.enter();
    c.prepare();
    auto step = [&] {
      ReaderFixture f(save_script(c.typed), fx::ISSUE);
      EXPECT_EQ(save_as(f), c.told);
    };
    if (c.ordinary) {
      fs::permissions(dir.path, fs::perms::all);
      as_ordinary_user(step);
    } else {
      step();
    }
    EXPECT_EQ(listing(dir.path), c.files);
  }
  umask(umask_before);
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

// Writes past a file size limit fail as they do on a nearly full disk.
TEST(SaveNames, AFailedWriteLeavesTheOldFileByteIdentical) {
  TempDir dir;
  dir.enter();
  const std::string old = "the old notes\r\n";
  write("notes.txt", old, 0600);
  rlimit before{};
  getrlimit(RLIMIT_FSIZE, &before);
  rlimit small = before;
  small.rlim_cur = 8;
  setrlimit(RLIMIT_FSIZE, &small);
  ReaderFixture f(save_script("notes.txt"), fx::ISSUE);
  const Told result = save_as(f);
  setrlimit(RLIMIT_FSIZE, &before);
  EXPECT_EQ(result, Told::CANNOT_WRITE);
  EXPECT_EQ(listing(dir.path), "notes.txt 600 " + old);
}

TEST(SaveNames, ASignalDuringTheSaveEndsItAndLeavesTheOldFile) {
  TempDir dir;
  dir.enter();
  write("notes.txt", "old", 0600);
  ReaderFixture f(save_script("notes.txt"), fx::ISSUE);
  f.keys.on_wait_writable = [](int) { throw console::ConsoleClosed{SIGTERM}; };
  const int open_files = open_file_count();
  try {
    navigation::view_article(f.reader, fx::E_A);
    ADD_FAILURE() << "the signal did not end the save";
  } catch (const console::ConsoleClosed& closed) {
    EXPECT_EQ(closed.signal, SIGTERM);
  }
  EXPECT_EQ(open_file_count(), open_files);
  EXPECT_EQ(listing(dir.path), "notes.txt 600 old");
}

// A FIFO written in place: the save waits while it is full, and fails without
// ending the program when its reader goes away.
struct Pipe {
  Pipe() {
    if (pipe(ends) != 0) ADD_FAILURE() << "no pipe";
    // Full to the brim: the first write of the save cannot go in.
    fcntl(ends[1], F_SETFL, O_NONBLOCK);
    const std::string block(4096, 'x');
    while (::write(ends[1], block.data(), block.size()) > 0) {
    }
  }
  ~Pipe() {
    for (int fd : ends)
      if (fd >= 0) close(fd);
  }
  // What the save opens: the pipe by a name, as a FIFO.
  std::string name() const { return "/proc/self/fd/" + std::to_string(ends[1]); }
  std::string drain() {
    std::string got;
    char bytes[65536];
    fcntl(ends[0], F_SETFL, O_NONBLOCK);
    for (ssize_t n; (n = read(ends[0], bytes, sizeof bytes)) > 0;) got.append(bytes, n);
    return got;
  }
  int ends[2] = {-1, -1};
};

TEST(SaveNames, AFifoThatIsFullIsWaitedFor) {
  Pipe fifo;
  ReaderFixture f(save_script(fifo.name()), fx::ISSUE);
  std::string read_back;
  int waits = 0;
  f.keys.on_wait_writable = [&](int) {
    ++waits;
    read_back += fifo.drain();
  };
  EXPECT_EQ(save_as(f), Told::NOTHING);
  read_back += fifo.drain();
  EXPECT_GE(waits, 1);
  EXPECT_EQ(read_back.substr(read_back.find_first_not_of('x')), ARTICLE);
}

TEST(SaveNames, AFifoWhoseReaderLeavesIsAWriteError) {
  Pipe fifo;
  ReaderFixture f(save_script(fifo.name()), fx::ISSUE);
  f.keys.on_wait_writable = [&](int) {
    close(fifo.ends[0]);
    fifo.ends[0] = -1;
  };
  EXPECT_EQ(save_as(f), Told::CANNOT_WRITE);
  EXPECT_EQ(std::signal(SIGPIPE, SIG_DFL), SIG_DFL);  // the program's own handling is back
}

}  // namespace
