// diff-replay FRAMES DIR: writes to the terminal the frame diff's bytes for
// FRAMES random frames, one a key, for an end-to-end check that a real
// terminal shows each frame exactly. Before each key wait it leaves the
// frame's --dump and --dump-attr as DIR/N.text and DIR/N.attr. Run it with
// the terminal in raw mode (stty raw -echo), as the reader keeps it.
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "console/capabilities.h"
#include "console/frame_diff.h"
#include "console/screen_dump.h"
#include "console/terminfo.h"
#include "support/random_frames.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: diff-replay FRAMES DIR\n");
    return 2;
  }
  std::setlocale(LC_ALL, "");
  const auto entry = console::read_terminfo(std::getenv("TERM"));
  if (!entry) return 1;
  const auto caps = std::make_unique<console::Capabilities>(
      console::make_capabilities(*entry, console::centred(80, 25), console::locale_spellings()));
  std::mt19937 random(1990);
  console::TermState shown;
  console::ScreenGrid frame;
  for (int step = 0; step < std::atoi(argv[1]); ++step) {
    frame = testing_support::next_frame(frame, random);
    std::string bytes;
    console::frame_diff(shown, frame, *caps, bytes);
    if (write(STDOUT_FILENO, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
      return 1;
    const std::string name = std::string(argv[2]) + "/" + std::to_string(step);
    std::ofstream(name + ".attr.part") << console::dump_attributes(frame);
    std::ofstream(name + ".text") << console::dump_text(frame);
    std::rename((name + ".attr.part").c_str(), (name + ".attr").c_str());
    char key;
    if (read(STDIN_FILENO, &key, 1) != 1) return 0;
  }
  return 0;
}
