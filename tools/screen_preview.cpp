// screen-preview: shows .ans files the way the reader shows a Screen (its
// bytes, then one line feed), for the people who draw the issue.
//
//   screen-preview FILE...           one file per key on the terminal
//   screen-preview --dump FILE       the resulting 25 rows as UTF-8, and the cursor
//   screen-preview --dump-attr FILE  the attribute bytes, 80 a row, in hexadecimal
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/screen_dump.h"
#include "console/terminal.h"

namespace {

// Far more than any Screen: 25 rows of 80 cells, each with a long colour
// sequence in front, come to well under a quarter of it.
constexpr std::size_t MAX_SCREEN_BYTES = 1 << 20;

// The status when the terminal has gone (the end of input), as a hang-up gives.
constexpr int TERMINAL_LOST = 129;

// Reads a Screen, or says in `why` why it cannot.
bool read_screen(const char* path, std::string& bytes, std::string& why) {
  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    why = std::strerror(errno);
    return false;
  }
  bytes.clear();
  char block[65536];
  ssize_t count;
  // One byte past the limit tells a file that is too large, endless ones included.
  while (bytes.size() <= MAX_SCREEN_BYTES && (count = read(fd, block, sizeof block)) != 0) {
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) {
      why = std::strerror(errno);
      close(fd);
      return false;
    }
    bytes.append(block, static_cast<std::size_t>(count));
  }
  close(fd);
  if (bytes.size() > MAX_SCREEN_BYTES) {
    why = "larger than 1 MiB";
    return false;
  }
  bytes.resize(std::strlen(bytes.c_str()));  // a Screen ends at its first NUL
  return true;
}

// One line on standard error, status 1.
int cannot_read(const char* path, const std::string& why) {
  std::fprintf(stderr, "screen-preview: cannot read %s: %s\n", path, why.c_str());
  return 1;
}

int usage() {
  std::fprintf(stderr,
               "usage: screen-preview FILE...\n"
               "       screen-preview --dump FILE\n"
               "       screen-preview --dump-attr FILE\n");
  return 2;
}

int dump(const char* mode, const char* path) {
  std::string bytes;
  std::string why;
  if (!read_screen(path, bytes, why)) return cannot_read(path, why);
  console::ScriptedKeys no_keys;
  console::Console screen(no_keys);
  screen.show_screen(bytes);
  const std::string text = std::strcmp(mode, "--dump") == 0
                               ? console::dump_text(screen.grid())
                               : console::dump_attributes(screen.grid());
  std::fwrite(text.data(), 1, text.size(), stdout);
  return 0;
}

int preview(int count, char** paths) {
  std::vector<std::string> screens(count);
  std::string why;
  for (int i = 0; i < count; ++i)
    if (!read_screen(paths[i], screens[i], why)) return cannot_read(paths[i], why);
  const std::string missing = console::Terminal::unavailable_reason();
  if (!missing.empty()) {
    std::fprintf(stderr, "screen-preview: %s\n", missing.c_str());
    return 1;
  }
  int signal = 0;
  int status = 0;
  try {
    console::Terminal terminal;
    console::Console screen(terminal, &terminal);
    try {
      for (const std::string& bytes : screens) {
        screen.show_screen(bytes);
        screen.read_key();
      }
    } catch (const console::ConsoleClosed& closed) {
      signal = closed.signal;
      status = signal == 0 ? TERMINAL_LOST : 0;
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "screen-preview: %s\n", error.what());
    return 1;
  }
  if (signal != 0) {
    std::signal(signal, SIG_DFL);
    std::raise(signal);
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  if (std::strcmp(argv[1], "--dump") == 0 || std::strcmp(argv[1], "--dump-attr") == 0) {
    if (argc != 3) return usage();
    return dump(argv[1], argv[2]);
  }
  return preview(argc - 1, argv + 1);
}
