// How long the console takes for the work of one keystroke: interpreting a
// Screen, drawing the help box, decoding terminal input. Run with
//   cmake -S . -B build-bench -G Ninja -DQUILLPOST_BENCH=ON -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-bench --target console-bench && build-bench/console-bench
#include <benchmark/benchmark.h>

#include <deque>
#include <string>

#include "console/console.h"
#include "console/key_decoder.h"
#include "content/help_boxes.h"
#include "content/issue_screens.h"

namespace {

// Every built-in Screen once, as show_screen writes them.
void BM_ShowEveryScreen(benchmark::State& state) {
  console::ScriptedKeys keys;
  console::Console screen(keys);
  std::size_t bytes = 0;
  for (auto _ : state) {
    for (std::size_t i = 0; i < content::EMBEDDED_SCREEN_COUNT; ++i) {
      screen.show_screen(content::EMBEDDED_SCREENS[i].text);
      bytes += content::EMBEDDED_SCREENS[i].size + 1;
    }
    benchmark::DoNotOptimize(screen.grid());
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
  state.counters["screens"] =
      benchmark::Counter(static_cast<double>(content::EMBEDDED_SCREEN_COUNT) * state.iterations(),
                         benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ShowEveryScreen);

// The F1 popup's drawing: save the rectangle, write the box, put it back.
void BM_HelpPopupDrawing(benchmark::State& state) {
  console::ScriptedKeys keys;
  console::Console screen(keys);
  uint8_t saved[49 * 18 * 2];
  for (auto _ : state) {
    screen.save_rect(17, 4, 65, 21, saved);
    screen.set_text_window(17, 4, 65, 21);
    screen.write_window(content::ARTICLE_HELP_BOX);
    screen.restore_rect(17, 4, 65, 21, saved);
    benchmark::DoNotOptimize(screen.grid());
  }
}
BENCHMARK(BM_HelpPopupDrawing);

// A burst of typing with function keys and arrows as xterm sends them.
void BM_DecodeKeys(benchmark::State& state) {
  const std::string burst = "hello\x1bOP\x1b[6~\x1b[A\x1b[B\x1b[15~caf\xc3\xa9\r";
  console::KeyDecoder decoder;
  std::deque<uint8_t> keys;
  int64_t now = 0;
  for (auto _ : state) {
    decoder.feed(burst, ++now, keys);
    keys.clear();
  }
  state.SetBytesProcessed(static_cast<int64_t>(burst.size()) * state.iterations());
}
BENCHMARK(BM_DecodeKeys);

}  // namespace

BENCHMARK_MAIN();
