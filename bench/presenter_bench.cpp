// What the presenter sends for a walk through the issue that shows every Screen,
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
#include "content/issue.h"
#include "shell/run_reader.h"

namespace {

const char* const TYPES[] = {"xterm-256color", "xterm", "screen",
                             "tmux-256color",  "linux", "vt100"};

// The tour: one key a step (F1 for F1, none at the start), and what kind of
// change the step shows.
struct Step {
  std::string key;
  std::string shows;
  bool popup = false;  // drawn in a window: compared with the Screen under it
};

void add_article(std::vector<Step>& tour, char key, const content::Article& article,
                 const char* opened, const char* left, bool with_help) {
  tour.push_back({std::string(1, key), opened});
  if (with_help) {
    tour.push_back({"F1", "article help opened", true});
    tour.push_back({"x", "article help closed", true});
  }
  for (int page = 1; page < article.page_list.count; ++page) tour.push_back({"d", "page to page"});
  tour.push_back({"d", left});
}

void add_menu_items(std::vector<Step>& tour, const content::Section& menu, bool& help_shown) {
  for (const content::SectionItem& item : menu.items) {
    const char key = static_cast<char>(item.letter - 'A' + 'a');
    if (item.kind == content::ITEM_ARTICLE) {
      add_article(tour, key, *item.article, "menu to a page", "page to the menu", !help_shown);
      help_shown = true;
    } else if (item.kind == content::ITEM_SINGLE_SCREEN) {
      tour.push_back({std::string(1, key), "menu to a single screen"});
      tour.push_back({"x", "single screen to the menu"});
    } else {
      tour.push_back({std::string(1, key), "menu to a listing"});
      add_menu_items(tour, *item.listing, help_shown);
      tour.push_back({"r", "listing back to the menu"});
    }
  }
}

// Every Screen of the issue once or more: the opening screens, each section
// from PageOne, every item of every menu, every page, the closing screens;
// the help box over PageOne and over the first article.
std::vector<Step> issue_tour() {
  std::vector<Step> tour = {{"", "start: opening screen 1"},
                            {"x", "opening screen 2"},
                            {"x", "PageOne"},
                            {"F1", "PageOne help opened", true},
                            {"x", "PageOne help closed", true}};
  bool help_shown = false;
  for (const content::Section& section : content::ISSUE.sections) {
    const char key = static_cast<char>(section.letter - 'A' + 'a');
    if (section.menu) {
      tour.push_back({std::string(1, key), "PageOne to a menu"});
      add_menu_items(tour, section, help_shown);
      tour.push_back({"r", "menu back to PageOne"});
    } else {
      add_article(tour, key, *section.direct_article, "PageOne to a page", "page back to PageOne",
                  false);
    }
  }
  tour.push_back({"q", "closing screen 1"});
  tour.push_back({"x", "closing screen 2"});
  tour.push_back({"x", "closing screen 3"});
  return tour;
}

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

std::vector<Frame> tour_frames(const std::vector<Step>& tour) {
  std::vector<std::string> keys;
  for (const Step& step : tour) {
    if (step.key == "F1")
      keys.emplace_back(std::string(1, '\0') + ';');
    else if (!step.key.empty())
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

// The bytes sent and passed through for one kind of step, summed.
struct Totals {
  int steps = 0;
  std::size_t passed = 0;
  std::vector<std::size_t> sent = std::vector<std::size_t>(std::size(TYPES));
};

void print_bytes_per_transition() {
  const std::vector<Step> tour = issue_tour();
  const std::vector<Frame> frames = tour_frames(tour);
  std::printf(
      "Bytes the presenter sends for a tour of every Screen of the issue (80x25, UTF-8), in\n"
      "%zu steps, summed by kind of step, and the ratio to the Screens passed through (iconv\n"
      "-f CP437 -t UTF-8, what cat sends; for the help box, the page under it). The start\n"
      "leaves out the alternate screen and the other modes, some 40 bytes.\n\n",
      tour.size());
  std::vector<console::TermState> states(std::size(TYPES));
  std::vector<std::unique_ptr<console::Capabilities>> caps;
  for (const char* type : TYPES) caps.push_back(capabilities(type));
  std::vector<double> worst_screen(std::size(TYPES)), worst_help(std::size(TYPES));
  std::vector<std::size_t> worst_step(std::size(TYPES));
  std::vector<std::pair<std::string, Totals>> kinds;  // in the order first met
  Totals all;
  std::size_t passed = 0;
  for (std::size_t i = 0; i < frames.size() && i < tour.size(); ++i) {
    if (!tour[i].popup) passed = console::cp437_to_utf8(frames[i].written).size();
    auto kind = std::find_if(kinds.begin(), kinds.end(),
                             [&](const auto& k) { return k.first == tour[i].shows; });
    if (kind == kinds.end()) kind = kinds.insert(kinds.end(), {tour[i].shows, Totals{}});
    std::vector<std::size_t> sent(std::size(TYPES));
    for (std::size_t t = 0; t < std::size(TYPES); ++t) {
      std::string bytes;
      if (caps[t]) console::frame_diff(states[t], frames[i].grid, *caps[t], bytes);
      sent[t] = bytes.size();
      const double ratio = double(bytes.size()) / double(passed);
      if (!tour[i].popup && ratio > worst_screen[t]) worst_step[t] = i;
      double& worst = tour[i].popup ? worst_help[t] : worst_screen[t];
      worst = std::max(worst, ratio);
    }
    for (Totals* totals : {&kind->second, &all}) {
      ++totals->steps;
      totals->passed += passed;
      for (std::size_t t = 0; t < sent.size(); ++t) totals->sent[t] += sent[t];
    }
  }
  std::printf("%-27s %5s %7s", "kind of step", "steps", "passed");
  for (const char* type : TYPES) std::printf(" %15s", type);
  std::printf("\n");
  auto print_row = [](const std::string& name, const Totals& totals) {
    std::printf("%-27s %5d %7zu", name.c_str(), totals.steps, totals.passed);
    for (std::size_t sent : totals.sent)
      std::printf(" %7zu / %5.2f", sent, double(sent) / double(totals.passed));
    std::printf("\n");
  };
  for (const auto& [name, totals] : kinds) print_row(name, totals);
  print_row("the whole tour", all);
  std::printf("%-41s", "largest ratio of one step, Screens");
  for (double worst : worst_screen) std::printf(" %15.2f", worst);
  std::printf("\n%-41s", "  at step (presenter-bench --bytes STEP)");
  for (std::size_t step : worst_step) std::printf(" %15zu", step);
  std::printf("\n%-41s", "largest ratio of one step, help box");
  for (double worst : worst_help) std::printf(" %15.2f", worst);
  std::printf("\n\n");
}

// The diff of every frame of the tour on one terminal type.
void BM_DiffTour(benchmark::State& state) {
  const std::vector<Frame> frames = tour_frames(issue_tour());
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
  const std::vector<Frame> frames = tour_frames(issue_tour());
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
