// quillpost: reads this issue of Quillpost Magazine in the terminal.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "console/terminal.h"
#include "shell/run_reader.h"

namespace {

// The status when the terminal has gone (the end of input), as a hang-up
// gives; I and Q give 0.
constexpr int TERMINAL_LOST = 129;

constexpr char USAGE[] =
    "usage: quillpost [/0]\n"
    "       quillpost --help | --version\n"
    "\n"
    "Reads Quillpost Magazine, Vol. 2 No. 10 (October 1990), in a terminal of at\n"
    "least 80x25. /0 starts without the opening screens, help popups and function\n"
    "keys, and ends with only the last closing screen.\n"
    "\n"
    "PageOne   a highlighted letter opens its section; F1 help; Q quits after the\n"
    "          closing screens; I quits at once\n"
    "Menus     a letter opens its item; R or ESC goes back; Q and I quit\n"
    "Articles  D or PgDn next page, U or PgUp previous, B first, L last;\n"
    "          F2 saves the article as text; F1 help; ESC back to the menu\n"
    "\n"
    "ESCDELAY (milliseconds, 50 when unset) is how long ESC waits for the rest of\n"
    "a key's sequence; raise it on a slow link.\n";

}  // namespace

int main(int argc, char** argv) {
  // Like "/0", only the first argument is looked at.
  if (argc > 1 && std::strcmp(argv[1], "--help") == 0) {
    std::fputs(USAGE, stdout);
    return 0;
  }
  if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("quillpost %s\n", QUILLPOST_VERSION);
    return 0;
  }
  const std::string why = console::Terminal::unavailable_reason();
  if (!why.empty()) {
    std::fprintf(stderr, "quillpost: %s\n", why.c_str());
    return 1;
  }
  int status = 0;
  int signal = 0;
  std::string failure;
  // The terminal is put back when `terminal` goes out of scope, before any
  // message is printed or any signal is raised again.
  try {
    console::Terminal terminal;
    console::Console screen(terminal, &terminal);
    navigation::Reader reader{screen, content::ISSUE, false};
    try {
      shell::run_reader(reader, argc, argv);
    } catch (const navigation::ProgramEnd&) {
    } catch (const console::ConsoleClosed& closed) {
      signal = closed.signal;
      if (signal == 0) status = TERMINAL_LOST;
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
  return status;
}
