#include "popups/popup_frame.h"

namespace popups {
namespace {

constexpr int BLACK = 0;
constexpr int RED = 4;
constexpr int LIGHT_GREY = 7;

}  // namespace

void draw_popup_frame(console::Console& console) {
  console.set_text_window(12, 5, 55, 15);
  console.set_text_background(RED);
  console.clear_text_window();
  console.set_text_window(13, 6, 54, 14);
  console.set_text_colour(BLACK);
  console.set_text_background(LIGHT_GREY);
  console.clear_text_window();
}

}  // namespace popups
