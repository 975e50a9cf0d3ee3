// The reader in a web page: runs the issue in the page's terminal widget, and
// after I or Q, with the last screen left on show, waits for a key or a click
// to start again.
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

#include "shell/reader.h"
#include "web/widget_terminal.h"

int main(int argc, char** argv) {
  // Saves land in the page's memory, in a home of their own, and go to the
  // user as downloads.
  chdir("/home/web_user");
  // The runtime starts with a mask that takes every permission from a new
  // file, and a saved article must be readable to be handed on.
  umask(022);
  auto widget = std::make_unique<web::WidgetTerminal>();
  for (;;) {
    console::Console screen(*widget, widget.get());
    shell::Reader reader{screen, content::ISSUE, 0, {}};
    widget->watch_saves(&reader.save_file);
    try {
      shell::run_reader(reader, argc, argv);
    } catch (const shell::ProgramEnd&) {
    }
    widget->watch_saves(nullptr);
    widget->wait_restart();
  }
}
