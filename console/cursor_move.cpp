#include "console/cursor_move.h"

#include <climits>

namespace console {
namespace {

// One string sent `times` times.
struct Step {
  const std::string* text = nullptr;
  int times = 0;
};

// A way of moving: at most three steps, `cost` bytes; INT_MAX when impossible.
struct Route {
  Step steps[3];
  int cost = INT_MAX;
};

// Keeps `candidate` in `best` when it exists and is shorter.
void consider(Route& best, const std::string& text, int times) {
  if (text.empty()) return;
  const int cost = static_cast<int>(text.size()) * times;
  if (cost < best.cost) best = {{{&text, times}}, cost};
}

// Along one row: addressing the column, stepping, or a carriage return first.
Route horizontal(int from, int to, const Capabilities& caps) {
  Route best;
  if (from == to) return {{}, 0};
  consider(best, caps.hpa[to], 1);
  const int n = to > from ? to - from : from - to;
  consider(best, to > from ? caps.cuf1 : caps.cub1, n);
  consider(best, to > from ? caps.cuf[n] : caps.cub[n], 1);
  if (!caps.cr.empty() && to < from) {
    Route after = horizontal(1, to, caps);
    if (after.cost != INT_MAX && after.cost + static_cast<int>(caps.cr.size()) < best.cost) {
      best = {{{&caps.cr, 1}, after.steps[0]}, after.cost + static_cast<int>(caps.cr.size())};
    }
  }
  return best;
}

// Along one column: addressing the row or stepping.
Route vertical(int from, int to, const Capabilities& caps) {
  Route best;
  if (from == to) return {{}, 0};
  consider(best, caps.vpa[to], 1);
  const int n = to > from ? to - from : from - to;
  consider(best, to > from ? caps.cud1 : caps.cuu1, n);
  consider(best, to > from ? caps.cud[n] : caps.cuu[n], 1);
  return best;
}

Route shortest(Place from, Place to, const Capabilities& caps) {
  Route best;
  if (from == to && from.col != 0) return {{}, 0};
  consider(best, caps.cup[(to.row - 1) * SCREEN_COLUMNS + to.col - 1], 1);
  if (to.col == 1 && to.row == 1) consider(best, caps.home, 1);
  if (from.col == 0) return best;
  const Route down = vertical(from.row, to.row, caps);
  const Route across = horizontal(from.col, to.col, caps);
  if (down.cost != INT_MAX && across.cost != INT_MAX && down.cost + across.cost < best.cost)
    best = {{down.steps[0], across.steps[0], across.steps[1]}, down.cost + across.cost};
  return best;
}

}  // namespace

int move_cost(Place from, Place to, const Capabilities& caps) {
  return shortest(from, to, caps).cost;
}

void append_move(std::string& out, Place from, Place to, const Capabilities& caps) {
  const Route route = shortest(from, to, caps);
  for (const Step& step : route.steps)
    for (int i = 0; i < step.times; ++i) out += *step.text;
}

}  // namespace console
