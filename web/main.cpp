// The reader in a web page: runs the issue in the page's terminal widget, and
// after I or Q, with the last screen left on show, waits for a key or a click
// to start again.
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

#include "navigation/reader.h"
#include "shell/run_reader.h"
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
    navigation::Reader reader{screen};
    reader.saved = [&](const exporting::SaveFile& save) { widget->offer_save(save); };
    try {
      shell::run_reader(reader, argc, argv);
    } catch (const navigation::ProgramEnd&) {
    }
    widget->wait_restart();
  }
}
