#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace console {

// The console's input has ended: the terminal closed (signal 0) or a signal
// that ends the program arrived. Whoever catches it restores the terminal.
struct ConsoleClosed {
  int signal = 0;
};

// Where keystrokes come from, already turned into the old key bytes: a letter
// as its byte, an extended key as 0 and then its scan code.
class KeySource {
 public:
  virtual ~KeySource() = default;
  // Blocks until at least one keystroke arrives and appends its bytes. Throws
  // ConsoleClosed when no keystroke can come any more.
  virtual void wait_keys(std::deque<uint8_t>& queue) = 0;
  // Appends the keystrokes already typed, without blocking.
  virtual void poll_keys(std::deque<uint8_t>& queue) = 0;
  // Blocks until the file `fd` can take more bytes. Where signals are
  // watched, they act meanwhile as in a key wait: one that ends the program
  // throws ConsoleClosed.
  virtual void wait_writable(int fd);
};

// Keystrokes from a script, for tests and tools. Each entry of the script is
// what the user types in one go: its first key arrives at a blocking wait, the
// rest of it is typed ahead. At the end of the script, waits throw
// ConsoleClosed.
class ScriptedKeys : public KeySource {
 public:
  ScriptedKeys() = default;
  explicit ScriptedKeys(std::vector<std::string> script) : script_(std::move(script)) {}

  bool finished() const { return next_ == script_.size(); }

  void wait_keys(std::deque<uint8_t>& queue) override;
  void poll_keys(std::deque<uint8_t>&) override {}

 private:
  std::vector<std::string> script_;
  std::size_t next_ = 0;
};

}  // namespace console
