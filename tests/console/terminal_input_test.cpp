// The input side over pipes standing in for the terminal and the signals.
#include "console/terminal_input.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "console/keyboard.h"

namespace {

struct Pipes {
  Pipes() {
    EXPECT_EQ(pipe(keys), 0);
    EXPECT_EQ(pipe(signals), 0);
  }
  ~Pipes() {
    for (int fd : {keys[0], keys[1], signals[0], signals[1]})
      if (fd >= 0) close(fd);
  }
  void type(const std::string& bytes) const {
    EXPECT_EQ(write(keys[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  int keys[2];
  int signals[2];
};

TEST(TerminalInput, DecodesWhatWasTyped) {
  Pipes pipes;
  console::TerminalInput input(pipes.keys[0], pipes.signals[0], 50);
  pipes.type("a\x1b[6~");
  std::deque<uint8_t> keys;
  EXPECT_FALSE(input.wait(-1, keys));
  EXPECT_EQ(keys, (std::deque<uint8_t>{'a', 0, 0x51}));
}

// A hangup ends the program as a signal, not as the end of input.
TEST(TerminalInput, ASignalComesBeforeTheKeys) {
  Pipes pipes;
  console::TerminalInput input(pipes.keys[0], pipes.signals[0], 50);
  pipes.type("x");
  ASSERT_EQ(write(pipes.signals[1], "\x01", 1), 1);
  std::deque<uint8_t> keys;
  EXPECT_TRUE(input.wait(-1, keys));
  EXPECT_TRUE(keys.empty());
}

TEST(TerminalInput, TheEndOfInputClosesTheConsole) {
  Pipes pipes;
  console::TerminalInput input(pipes.keys[0], pipes.signals[0], 50);
  close(pipes.keys[1]);
  pipes.keys[1] = -1;
  std::deque<uint8_t> keys;
  EXPECT_THROW(input.wait(-1, keys), console::ConsoleClosed);
}

// Nothing typed: a poll comes back at once with nothing.
TEST(TerminalInput, APollDoesNotWait) {
  Pipes pipes;
  console::TerminalInput input(pipes.keys[0], pipes.signals[0], 50);
  std::deque<uint8_t> keys;
  EXPECT_FALSE(input.wait(0, keys));
  EXPECT_TRUE(keys.empty());
}

}  // namespace
