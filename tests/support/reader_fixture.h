#pragma once
#include <functional>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/screen_dump.h"
#include "navigation/pager.h"
#include "navigation/reader.h"
#include "support/console_fixture.h"

namespace testing_support {

// What show_screen writes for a Screen, and for an article page with the
// pager line under it.
inline std::string shown(const char* screen) {
  return std::string(screen) + "\n";
}
inline std::string page(const char* screen) {
  return shown(screen) + navigation::PAGER_LINE;
}
inline const std::string CLEAR = "\x1b[2J";

// Keeps what the screen showed at every blocking key wait: the frames the
// user would have seen.
struct FrameRecorder : console::Presenter {
  void present(const console::ScreenGrid& grid) override { frames.push_back(grid); }
  void beep() override { ++beeps; }
  std::vector<console::ScreenGrid> frames;
  int beeps = 0;
};

// Scripted keys whose waits for a file to take more bytes a test can take
// over, to play a slow reader at the other end of a FIFO or a signal.
struct ScriptedSaveKeys : console::ScriptedKeys {
  using ScriptedKeys::ScriptedKeys;
  void wait_writable(int fd) override {
    if (on_wait_writable)
      on_wait_writable(fd);
    else
      ScriptedKeys::wait_writable(fd);
  }
  std::function<void(int fd)> on_wait_writable;
};

// How a scripted run of the reader ended.
enum class Ending { RETURNED, PROGRAM_END, WAITING_FOR_KEY };

// A reader over a console fed by a key script, recording standard output and
// every frame.
struct ReaderFixture {
  explicit ReaderFixture(std::vector<std::string> script,
                         const content::Issue& issue = content::ISSUE)
      : keys(std::move(script)), reader{console, issue, false} {
    console.record_output(&output);
  }

  // Runs `step` until it returns, the program ends or the script runs out.
  template <typename Step>
  Ending run(Step step) {
    try {
      step();
      return Ending::RETURNED;
    } catch (const navigation::ProgramEnd&) {
      return Ending::PROGRAM_END;
    } catch (const console::ConsoleClosed&) {
      return Ending::WAITING_FOR_KEY;
    }
  }

  std::string row(int r) const { return console::row_text(console.grid(), r); }
  std::string frame_row(std::size_t frame, int r) const {
    return console::row_text(frames.frames.at(frame), r);
  }

  ScriptedSaveKeys keys;
  FrameRecorder frames;
  console::Console console{keys, &frames};
  navigation::Reader reader;
  std::string output;
};

}  // namespace testing_support
