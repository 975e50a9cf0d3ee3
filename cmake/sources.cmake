# The sources of the reader's core, relative to the top folder: one list for
# the native build and the web edition alike.

# The console without a terminal: grid, escape interpreter, text window,
# keyboard, key decoder, and the presenter's frame diff as a pure function.
set(CONSOLE_SOURCES
  console/ansi.cpp
  console/colour_map.cpp
  console/console.cpp
  console/cp437.cpp
  console/cursor_move.cpp
  console/frame_diff.cpp
  console/glyph_map.cpp
  console/key_decoder.cpp
  console/keyboard.cpp
  console/last_frame.cpp
  console/screen_dump.cpp
  console/screen_grid.cpp
  console/sgr.cpp
  console/text_window.cpp)

# The issue's catalogue and the reader's loops, without a main.
set(READER_SOURCES
  content/catalogue.cpp
  content/help_boxes.cpp
  content/lookup.cpp
  export/article_export.cpp
  export/save_file.cpp
  navigation/leave_reader.cpp
  navigation/pager.cpp
  navigation/section_menu.cpp
  navigation/single_screen.cpp
  popups/cannot_save_notice.cpp
  popups/extended_key.cpp
  popups/help_popup.cpp
  popups/popup_frame.cpp
  popups/save_dialog.cpp
  shell/page_one.cpp
  shell/run_reader.cpp)
