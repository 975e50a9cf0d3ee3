#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace content {

// A display text: code page 437 with ANSI sequences, ended by one NUL byte,
// constant and in static storage for the whole run.
using Screen = const char*;

// Exactly 833 characters laid out as 17 rows of 49 by the popup window.
using HelpBox = const char*;

struct PageList {
  const Screen* pages;  // page 0 first
  int16_t count;        // at least 1
};

// The page list of an array of pages, counted by the compiler.
template <std::size_t N>
constexpr PageList page_list(const Screen (&pages)[N]) {
  return {pages, static_cast<int16_t>(N)};
}

struct Article {
  PageList page_list;
  bool saveable;  // false: F2 shows the cannot-save notice instead
};

enum SectionItemKind { ITEM_ARTICLE, ITEM_SINGLE_SCREEN, ITEM_LISTING };

struct Section;

// One letter of a section menu; never I, Q or R, which every menu keeps.
struct SectionItem {
  char letter;  // upper case
  SectionItemKind kind;
  const Article* article = nullptr;  // ITEM_ARTICLE
  Screen screen = nullptr;           // ITEM_SINGLE_SCREEN
  const Section* listing = nullptr;  // ITEM_LISTING: a nested menu of single screens
};

struct Section {
  char letter;                              // PageOne key, or the item letter of a nested listing
  Screen menu;                              // nullptr for a direct section
  std::span<const SectionItem> items;       // ordered by letter
  const Article* direct_article = nullptr;  // only when there is no menu
};

// Which F1 box a key loop shows: PageOne's, or the one of the section menus
// and articles.
enum class HelpKind : uint8_t { PAGE_ONE, ARTICLE };

struct Issue {
  std::array<Screen, 2> opening_screens;
  Screen page_one;
  std::span<const Section> sections;  // keyed by PageOne letter
  std::array<Screen, 3> closing_screens;
  std::array<HelpBox, 2> help_boxes;  // in HelpKind order

  HelpBox help_box(HelpKind kind) const { return help_boxes[static_cast<std::size_t>(kind)]; }
};

// The issue this reader carries.
extern const Issue ISSUE;

// The section or item for a key byte; a lower-case letter stands for its
// upper-case form. nullptr when the key names nothing.
const Section* find_section(const Issue& issue, uint8_t key);
const SectionItem* find_item(const Section& section, uint8_t key);

}  // namespace content
