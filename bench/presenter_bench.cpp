// What the presenter sends for a tour of the issue that shows every Screen,
// on each terminal type at 80x25 in a UTF-8 locale, against passing the same
// Screen through (`iconv -f CP437 -t UTF-8`, what `cat` sends); then how long
// the diff takes. Run with
//   cmake -S . -B build-bench -G Ninja -DQUILLPOST_BENCH=ON -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-bench --target presenter-bench && build-bench/presenter-bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "console/capabilities.h"
#include "console/console.h"
#include "console/cp437.h"
#include "console/frame_diff.h"
#include "shell/run_reader.h"

namespace {

const char* const TYPES[] = {"xterm-256color", "xterm", "screen",
                             "tmux-256color",  "linux", "vt100"};

// The tour: one key a step ("F1" for F1, none at the start), and what the
// step shows.
struct Step {
  const char* key;
  const char* shows;
  bool popup;  // drawn in a window: compared with the Screen under it
};
const Step TOUR[] = {
    {"", "start: opening screen 1", false},
    {"x", "opening screen 2", false},
    {"x", "PageOne", false},
    {"F1", "PageOne help opened", true},
    {"x", "PageOne help closed", true},
    {"e", "PageOne to the E menu", false},
    {"a", "menu to a page", false},
    {"d", "page to page", false},
    {"d", "page to page", false},
    {"F1", "article help opened", true},
    {"x", "article help closed", true},
    {"u", "page to page", false},
    {"\x1b", "page to the menu", false},
    {"b", "menu to a page", false},
    {"F1", "article help opened", true},
    {"x", "article help closed", true},
    {"d", "page to page", false},
    {"d", "page to page", false},
    {"d", "page to page", false},
    {"d", "page to page", false},
    {"d", "page to page", false},
    {"d", "page to page", false},
    {"\x1b", "page to the menu", false},
    {"r", "menu back to PageOne", false},
    {"n", "PageOne to a page", false},
    {"d", "page to page", false},
    {"d", "page to page", false},
    {"d", "page to page", false},
    {"\x1b", "page back to PageOne", false},
    {"q", "closing screen 1", false},
    {"x", "closing screen 2", false},
    {"x", "closing screen 3", false},
};

// Each frame the reader shows, with what it wrote to standard output for it.
struct Frame {
  console::ScreenGrid grid;
  std::string written;
};

struct Recorder : console::Presenter {
  void present(const console::ScreenGrid& grid) override {
    frames.push_back({grid, output});
    output.clear();
  }
  void beep() override {}
  std::vector<Frame> frames;
  std::string output;
};

std::vector<Frame> tour_frames() {
  std::vector<std::string> keys;
  for (const Step& step : TOUR) {
    if (std::string(step.key) == "F1")
      keys.emplace_back(std::string(1, '\0') + ';');
    else if (*step.key)
      keys.emplace_back(step.key);
  }
  keys.emplace_back("x");  // the end
  console::ScriptedKeys script(keys);
  Recorder recorder;
  console::Console screen(script, &recorder);
  screen.record_output(&recorder.output);
  navigation::Reader reader{screen, content::ISSUE, false};
  try {
    shell::run_reader(reader, 0, nullptr);
  } catch (...) {
  }
  return recorder.frames;
}

std::unique_ptr<console::Capabilities> capabilities(const char* type) {
  const auto entry = console::read_terminfo(type);
  if (!entry) return nullptr;
  return std::make_unique<console::Capabilities>(console::make_capabilities(
      *entry, console::centred(console::SCREEN_COLUMNS, console::SCREEN_ROWS),
      console::locale_spellings()));
}

void print_bytes_per_transition() {
  const std::vector<Frame> frames = tour_frames();
  std::printf(
      "Bytes the presenter sends for each step of a tour of every Screen (80x25, UTF-8),\n"
      "and the ratio to the Screen passed through (iconv -f CP437 -t UTF-8, what cat sends;\n"
      "for the help box, the page under it). The start leaves out the alternate screen and\n"
      "the other modes, some 40 bytes.\n\n");
  std::printf("%-26s %6s", "step", "passed");
  for (const char* type : TYPES) std::printf(" %14s", type);
  std::printf("\n");
  std::vector<console::TermState> states(std::size(TYPES));
  std::vector<std::unique_ptr<console::Capabilities>> caps;
  for (const char* type : TYPES) caps.push_back(capabilities(type));
  std::vector<double> worst_screen(std::size(TYPES)), worst_help(std::size(TYPES));
  std::size_t passed = 0;
  for (std::size_t i = 0; i < frames.size() && i < std::size(TOUR); ++i) {
    if (!TOUR[i].popup) passed = console::cp437_to_utf8(frames[i].written).size();
    std::printf("%-26s %6zu", TOUR[i].shows, passed);
    for (std::size_t t = 0; t < std::size(TYPES); ++t) {
      std::string bytes;
      if (caps[t]) console::frame_diff(states[t], frames[i].grid, *caps[t], bytes);
      const double ratio = double(bytes.size()) / double(passed);
      std::printf(" %6zu / %5.2f", bytes.size(), ratio);
      double& worst = TOUR[i].popup ? worst_help[t] : worst_screen[t];
      worst = std::max(worst, ratio);
    }
    std::printf("\n");
  }
  std::printf("%-33s", "largest ratio, Screens");
  for (double worst : worst_screen) std::printf(" %14.2f", worst);
  std::printf("\n%-33s", "largest ratio, help box");
  for (double worst : worst_help) std::printf(" %14.2f", worst);
  std::printf("\n\n");
}

// The diff of every frame of the tour on one terminal type.
void BM_DiffTour(benchmark::State& state) {
  const std::vector<Frame> frames = tour_frames();
  const auto caps = capabilities(TYPES[state.range(0)]);
  std::string bytes;
  for (auto _ : state) {
    console::TermState shown;
    for (const Frame& frame : frames) {
      bytes.clear();
      console::frame_diff(shown, frame.grid, *caps, bytes);
      benchmark::DoNotOptimize(bytes.data());
    }
  }
  state.SetLabel(TYPES[state.range(0)]);
  state.counters["frames"] = benchmark::Counter(static_cast<double>(frames.size()),
                                                benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_DiffTour)->DenseRange(0, std::size(TYPES) - 1);

}  // namespace

// The bytes of one step of the tour on one terminal type, as they are.
int write_step(int step, const char* type) {
  const std::vector<Frame> frames = tour_frames();
  const auto caps = capabilities(type);
  if (!caps || step < 0 || step >= static_cast<int>(frames.size())) return 2;
  console::TermState shown;
  std::string bytes;
  for (int i = 0; i <= step; ++i) {
    bytes.clear();
    console::frame_diff(shown, frames[i].grid, *caps, bytes);
  }
  std::fwrite(bytes.data(), 1, bytes.size(), stdout);
  return 0;
}

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "C.UTF-8");
  // presenter-bench --bytes STEP TYPE: what one step sends, for a closer look.
  if (argc == 4 && std::string(argv[1]) == "--bytes")
    return write_step(std::atoi(argv[2]), argv[3]);
  print_bytes_per_transition();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
