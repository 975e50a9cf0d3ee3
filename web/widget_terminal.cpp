#include "web/widget_terminal.h"

#include <emscripten.h>

#include <fstream>
#include <iterator>

#include "console/cp437.h"
#include "web/web_capabilities.h"

namespace {

// Keys typed in one go never come in more than this; a longer paste comes
// in pieces.
constexpr int INPUT_CHUNK = 4096;

// clang-format off
EM_JS(void, qp_write, (const char* bytes, int size), {
  Module.qpWrite(HEAPU8.slice(bytes, bytes + size));
});

// Waits for the next keys from the page: copies at most `room` bytes of them
// to `bytes` and gives how many.
EM_ASYNC_JS(int, qp_next_input, (char* bytes, int room), {
  const keys = await Module.qpNextInput(room);
  HEAPU8.set(keys, bytes);
  return keys.length;
});

// The keys already typed, without waiting.
EM_JS(int, qp_take_input, (char* bytes, int room), {
  const keys = Module.qpTakeInput(room);
  HEAPU8.set(keys, bytes);
  return keys.length;
});

EM_JS(void, qp_offer, (const char* name, const char* bytes, int size), {
  Module.qpOffer(UTF8ToString(name), HEAPU8.slice(bytes, bytes + size));
});

EM_ASYNC_JS(void, qp_ended, (), {
  await Module.qpEnded();
});
// clang-format on

}  // namespace

namespace web {

// A browser key event arrives whole, so an ESC that nothing follows in it is
// the ESC key: the decoder waits no time for more.
WidgetTerminal::WidgetTerminal() : caps_(widget_capabilities()), decoder_(0) {}

void WidgetTerminal::decode(const std::string& bytes, std::deque<uint8_t>& queue) {
  decoder_.feed(bytes, 0, queue);
  decoder_.tick(0, queue);
}

void WidgetTerminal::wait_keys(std::deque<uint8_t>& queue) {
  const std::size_t before = queue.size();
  std::string bytes(INPUT_CHUNK, '\0');
  while (queue.size() == before) {
    bytes.resize(static_cast<std::size_t>(qp_next_input(bytes.data(), INPUT_CHUNK)));
    decode(bytes, queue);
    bytes.resize(INPUT_CHUNK);
  }
}

void WidgetTerminal::poll_keys(std::deque<uint8_t>& queue) {
  std::string bytes(INPUT_CHUNK, '\0');
  bytes.resize(static_cast<std::size_t>(qp_take_input(bytes.data(), INPUT_CHUNK)));
  if (!bytes.empty()) decode(bytes, queue);
}

void WidgetTerminal::present(const console::ScreenGrid& grid) {
  console::frame_diff(shown_, grid, caps_, out_);
  if (bell_) out_ += caps_.bel;
  bell_ = false;
  if (!out_.empty()) qp_write(out_.data(), static_cast<int>(out_.size()));
  out_.clear();
}

void WidgetTerminal::wait_restart() {
  qp_ended();
}

void WidgetTerminal::offer_save(const exporting::SaveFile& save) {
  std::ifstream in(save.path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string name = console::cp437_to_utf8(save.name);
  qp_offer(name.c_str(), text.data(), static_cast<int>(text.size()));
}

}  // namespace web
