// quillpost: reads this issue of Quillpost Magazine in the terminal.
#include <csignal>
#include <cstdio>
#include <exception>
#include <string>

#include "console/terminal.h"
#include "shell/reader.h"

int main(int argc, char** argv) {
  const std::string why = console::Terminal::unavailable_reason();
  if (!why.empty()) {
    std::fprintf(stderr, "quillpost: %s\n", why.c_str());
    return 1;
  }
  int signal = 0;
  std::string failure;
  // The terminal is put back when `terminal` goes out of scope, before any
  // message is printed or any signal is raised again.
  try {
    console::Terminal terminal;
    console::Console screen(terminal, &terminal);
    shell::Reader reader{screen, content::ISSUE, 0, {}};
    try {
      shell::run_reader(reader, argc, argv);
    } catch (const shell::ProgramEnd&) {
    } catch (const console::ConsoleClosed& closed) {
      signal = closed.signal;
    }
  } catch (const std::exception& error) {
    failure = error.what();
  }
  if (!failure.empty()) {
    std::fprintf(stderr, "quillpost: %s\n", failure.c_str());
    return 70;
  }
  if (signal != 0) {
    // The terminal is sane again; end the way that signal ends a program.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
  }
  return 0;
}
