#pragma once
#include <cstdint>
#include <deque>
#include <string>

#include "console/capabilities.h"
#include "console/console.h"
#include "console/frame_diff.h"
#include "console/key_decoder.h"
#include "export/save_file.h"

namespace web {

// The page's terminal widget as the reader's keyboard and screen. Keys come
// as the bytes an xterm sends for them (the widget makes them from the
// browser's key events) and go through the same key decoder as on a real
// terminal. Each frame goes to the widget as the frame diff's bytes for a
// fixed capability set. The page's side is a handful of JavaScript hooks on
// the module (qpWrite, qpNextInput, qpTakeInput, qpOffer, qpEnded).
class WidgetTerminal : public console::KeySource, public console::Presenter {
 public:
  WidgetTerminal();

  void wait_keys(std::deque<uint8_t>& queue) override;
  void poll_keys(std::deque<uint8_t>& queue) override;
  // Files live in the page's memory: always ready.
  void wait_writable(int) override {}
  void present(const console::ScreenGrid& grid) override;
  void beep() override { bell_ = true; }

  // Offers an article the reader has saved as a download, under the name
  // typed, with the bytes the file holds.
  void offer_save(const exporting::SaveFile& save);
  // Shows that the reader has ended and waits for a key or a click.
  void wait_restart();

 private:
  void decode(const std::string& bytes, std::deque<uint8_t>& queue);

  console::Capabilities caps_;
  console::TermState shown_;
  console::KeyDecoder decoder_;
  std::string out_;
  bool bell_ = false;
};

}  // namespace web
