// screen-preview: shows .ans files the way the reader shows a Screen (its
// bytes, then one line feed), for the people who draw the issue.
//
//   screen-preview FILE...           one file per key on the terminal
//   screen-preview --dump FILE       the resulting 25 rows as UTF-8, and the cursor
//   screen-preview --dump-attr FILE  the attribute bytes, 80 a row, in hexadecimal
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/screen_dump.h"
#include "console/terminal.h"

namespace {

bool read_screen(const char* path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  bytes.resize(std::strlen(bytes.c_str()));  // a Screen ends at its first NUL
  return true;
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
  if (!read_screen(path, bytes)) {
    std::fprintf(stderr, "screen-preview: cannot read %s\n", path);
    return 1;
  }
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
  for (int i = 0; i < count; ++i) {
    if (!read_screen(paths[i], screens[i])) {
      std::fprintf(stderr, "screen-preview: cannot read %s\n", paths[i]);
      return 1;
    }
  }
  const std::string why = console::Terminal::unavailable_reason();
  if (!why.empty()) {
    std::fprintf(stderr, "screen-preview: %s\n", why.c_str());
    return 1;
  }
  int signal = 0;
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
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "screen-preview: %s\n", error.what());
    return 1;
  }
  if (signal != 0) {
    std::signal(signal, SIG_DFL);
    std::raise(signal);
  }
  return 0;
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
