/*
 * Checks the built-in issue against a hand-written catalogue and checks every embedded Screen. The
 * catalogue tests match sections, menus and items to CATALOGUE by letter, and check the letters
 * each menu shows and the case-blind lookups. catalogue_screens maps every Screen the issue
 * reaches to its use. The Screen tests check that this map and EMBEDDED_SCREENS hold the same
 * Screens, that each Screen's escape sequences and bytes keep fixed rules, and that it fits as the
 * reader shows it for its use. The help boxes are checked byte for byte for size, frame and
 * blanks.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "console/key_codes.h"
#include "content/help_boxes.h"
#include "content/issue.h"
#include "content/issue_screens.h"
#include "navigation/pager.h"
#include "support/console_fixture.h"

using content::ISSUE;
using testing_support::ConsoleFixture;

namespace {

// ---- The catalogue as the issue is meant to have it -------------------------

struct ExpectedItem {
  char letter;
  // ITEM_ARTICLE, ITEM_SINGLE_SCREEN or ITEM_LISTING, checked before the item's pointers are used.
  content::SectionItemKind kind;
  int pages;  // article pages, or single screens of a listing
};

// A direct section has no menu and no items, only one article of direct_pages pages; any other
// section lists its items in menu order.
struct ExpectedSection {
  char letter;
  bool direct;
  int direct_pages;
  std::vector<ExpectedItem> items;
};

using content::ITEM_ARTICLE;
using content::ITEM_LISTING;
using content::ITEM_SINGLE_SCREEN;

// Sections are found here by letter, so their order is free; the order of the items within a
// section must match the issue's.
const std::vector<ExpectedSection> CATALOGUE = {
    {'E', false, 0, {{'A', ITEM_ARTICLE, 3}, {'B', ITEM_ARTICLE, 7}}},
    {'V', false, 0, {{'A', ITEM_ARTICLE, 4}, {'B', ITEM_ARTICLE, 4}, {'C', ITEM_ARTICLE, 3}}},
    {'F',
     false,
     0,
     {{'A', ITEM_LISTING, 5},
      {'B', ITEM_ARTICLE, 7},
      {'C', ITEM_ARTICLE, 2},
      {'D', ITEM_ARTICLE, 3},
      {'E', ITEM_ARTICLE, 14}}},
    {'H', false, 0, {{'A', ITEM_ARTICLE, 5}, {'B', ITEM_ARTICLE, 2}, {'C', ITEM_ARTICLE, 3}}},
    {'B',
     false,
     0,
     {{'A', ITEM_SINGLE_SCREEN, 1},
      {'B', ITEM_SINGLE_SCREEN, 1},
      {'C', ITEM_SINGLE_SCREEN, 1},
      {'D', ITEM_SINGLE_SCREEN, 1},
      {'E', ITEM_SINGLE_SCREEN, 1},
      {'F', ITEM_SINGLE_SCREEN, 1},
      {'G', ITEM_SINGLE_SCREEN, 1},
      {'H', ITEM_SINGLE_SCREEN, 1},
      {'J', ITEM_SINGLE_SCREEN, 1},
      {'K', ITEM_SINGLE_SCREEN, 1}}},
    {'N', true, 4, {}},
    {'A', true, 5, {}},
    {'R',
     false,
     0,
     {{'A', ITEM_ARTICLE, 5},
      {'B', ITEM_ARTICLE, 12},
      {'C', ITEM_ARTICLE, 6},
      {'D', ITEM_ARTICLE, 20}}},
    {'S',
     false,
     0,
     {{'A', ITEM_ARTICLE, 4},
      {'B', ITEM_ARTICLE, 4},
      {'C', ITEM_ARTICLE, 3},
      {'D', ITEM_ARTICLE, 1},
      {'E', ITEM_ARTICLE, 1},
      {'F', ITEM_ARTICLE, 1}}},
    {'W', false, 0, {{'A', ITEM_ARTICLE, 13}, {'B', ITEM_ARTICLE, 2}, {'C', ITEM_ARTICLE, 3}}},
};

// Item articles must be saveable, and a direct section's article must not be.
void check_article(const content::Article& article, int pages, bool saveable,
                   const std::string& where) {
  EXPECT_EQ(article.page_list.count, pages) << where;
  EXPECT_EQ(article.saveable, saveable) << where;
}

// Every section in the issue must appear once and be in CATALOGUE; a CATALOGUE section absent from
// the issue is caught through REQUIRED_SECTIONS in WrittenSectionsArePresent.
TEST(Catalogue, SectionsPresentMatchTheIssueTables) {
  std::set<char> letters;
  for (const content::Section& section : ISSUE.sections) {
    EXPECT_TRUE(letters.insert(section.letter).second) << "twice: " << section.letter;
    const ExpectedSection* expected = nullptr;
    for (const auto& e : CATALOGUE)
      if (e.letter == section.letter) expected = &e;
    ASSERT_NE(expected, nullptr) << "no such section: " << section.letter;
    const std::string where(1, section.letter);
    if (expected->direct) {
      EXPECT_EQ(section.menu, nullptr) << where;
      EXPECT_TRUE(section.items.empty()) << where;
      ASSERT_NE(section.direct_article, nullptr) << where;
      check_article(*section.direct_article, expected->direct_pages, false, where);
      continue;
    }
    ASSERT_NE(section.menu, nullptr) << where;
    EXPECT_EQ(section.direct_article, nullptr) << where;
    ASSERT_EQ(section.items.size(), expected->items.size()) << where;
    for (std::size_t i = 0; i < section.items.size(); ++i) {
      const content::SectionItem& item = section.items[i];
      const ExpectedItem& want = expected->items[i];
      const std::string at = where + " " + item.letter;
      EXPECT_EQ(item.letter, want.letter) << at;
      ASSERT_EQ(item.kind, want.kind) << at;
      if (item.kind == ITEM_ARTICLE) {
        ASSERT_NE(item.article, nullptr) << at;
        check_article(*item.article, want.pages, true, at);
      } else if (item.kind == ITEM_SINGLE_SCREEN) {
        EXPECT_NE(item.screen, nullptr) << at;
      } else {
        // A listing is a section of its own: a menu, and one single-screen item for each screen
        // counted in pages.
        ASSERT_NE(item.listing, nullptr) << at;
        EXPECT_NE(item.listing->menu, nullptr) << at;
        ASSERT_EQ(item.listing->items.size(), static_cast<std::size_t>(want.pages)) << at;
        for (const auto& screen : item.listing->items) {
          EXPECT_EQ(screen.kind, ITEM_SINGLE_SCREEN) << at;
          EXPECT_NE(screen.screen, nullptr) << at;
        }
      }
    }
  }
}

// The sections written so far; each content change adds its letters.
constexpr const char* REQUIRED_SECTIONS = "EVFHBNARSW";

TEST(Catalogue, WrittenSectionsArePresent) {
  for (const char* letter = REQUIRED_SECTIONS; *letter; ++letter)
    EXPECT_NE(content::find_section(ISSUE, *letter), nullptr) << "missing: " << *letter;
}

// The letters a menu Screen shows in angle brackets, such as "<A>".
std::set<char> letters_shown(content::Screen menu) {
  // A fresh console shows the menu; every row is scanned for an uppercase letter between '<' and
  // '>', and i + 2 < size keeps the three-byte window inside the row.
  ConsoleFixture shown;
  shown.console.show_screen(menu);
  std::set<char> letters;
  for (int row = 1; row <= 25; ++row) {
    const std::string text = shown.row(row);
    for (std::size_t i = 0; i + 2 < text.size(); ++i)
      if (text[i] == '<' && std::isupper(static_cast<unsigned char>(text[i + 1])) &&
          text[i + 2] == '>')
        letters.insert(text[i + 1]);
  }
  return letters;
}

TEST(Catalogue, MenusShowTheirLettersAndNoOthers) {
  // A generic lambda cannot name itself, so it takes itself as self to recurse into listings,
  // which are checked with nothing hidden.
  auto check = [](const content::Section& section, std::set<char> hidden, auto& self) -> void {
    if (!section.menu) return;
    // Every menu is expected to show R and Q as well as its own items' letters.
    std::set<char> want = {'R', 'Q'};
    for (const auto& item : section.items) {
      if (!hidden.count(item.letter)) want.insert(item.letter);
      if (item.listing) self(*item.listing, {}, self);
    }
    EXPECT_EQ(letters_shown(section.menu), want) << "menu of " << section.letter;
  };
  // Section S must not show D and E on its menu, though both are items.
  for (const content::Section& section : ISSUE.sections)
    check(section, section.letter == 'S' ? std::set<char>{'D', 'E'} : std::set<char>{}, check);
}

TEST(Catalogue, HiddenReviewNoteIsOnePageStoredTwice) {
  const content::Section* reviews = content::find_section(ISSUE, 'S');
  ASSERT_NE(reviews, nullptr);
  const content::SectionItem* d = content::find_item(*reviews, 'D');
  const content::SectionItem* e = content::find_item(*reviews, 'E');
  ASSERT_TRUE(d && e);
  ASSERT_EQ(d->article->page_list.count, 1);
  ASSERT_EQ(e->article->page_list.count, 1);
  // STREQ compares the text, so the two pages may be separate copies as long as they read the
  // same.
  EXPECT_STREQ(d->article->page_list.pages[0], e->article->page_list.pages[0]);
}

TEST(Catalogue, LookupsTakeEitherCase) {
  for (const content::Section& section : ISSUE.sections) {
    EXPECT_EQ(content::find_section(ISSUE, section.letter), &section);
    // Adding 0x20 to an uppercase ASCII letter gives its lowercase form.
    EXPECT_EQ(content::find_section(ISSUE, section.letter + 0x20), &section);
    for (const auto& item : section.items) {
      EXPECT_EQ(content::find_item(section, item.letter), &item);
      EXPECT_EQ(content::find_item(section, item.letter + 0x20), &item);
    }
  }
  for (int key : {'I', 'i', 'Q', 'q', '\0', '[', '{', '@', '`'})
    EXPECT_EQ(content::find_section(ISSUE, key), nullptr) << key;
}

// ---- Every Screen that is built in ------------------------------------------

// Which use a Screen has in the catalogue, by its text. The first picture of
// the Gallery is the one Screen that ends by scrolling: its own last line
// feed on row 25 and the reader's lift it two rows, and it is drawn for that.
enum class Use { ART, SCROLLED_ART, SAVEABLE_PAGE, READ_ONLY_PAGE };

// Keyed by the same Screen value as EMBEDDED_SCREENS[i].text; a Screen reached twice keeps the use
// given last, which is why the Gallery override comes at the end.
std::map<content::Screen, Use> catalogue_screens() {
  std::map<content::Screen, Use> uses;
  auto pages = [&](const content::Article& article) {
    for (int i = 0; i < article.page_list.count; ++i)
      uses[article.page_list.pages[i]] =
          article.saveable ? Use::SAVEABLE_PAGE : Use::READ_ONLY_PAGE;
  };
  for (auto s : ISSUE.opening_screens) uses[s] = Use::ART;
  for (auto s : ISSUE.closing_screens) uses[s] = Use::ART;
  uses[ISSUE.page_one] = Use::ART;
  auto section_screens = [&](const content::Section& section, auto& self) -> void {
    if (section.menu) uses[section.menu] = Use::ART;
    if (section.direct_article) pages(*section.direct_article);
    for (const auto& item : section.items) {
      if (item.article) pages(*item.article);
      if (item.screen) uses[item.screen] = Use::ART;
      if (item.listing) self(*item.listing, self);
    }
  };
  for (const auto& section : ISSUE.sections) section_screens(section, section_screens);
  // The Gallery is item A of section F, a listing; if either is missing, no Screen is marked
  // SCROLLED_ART.
  if (const content::Section* fillers = content::find_section(ISSUE, 'F'))
    if (const content::SectionItem* gallery = content::find_item(*fillers, 'A'))
      uses[gallery->listing->items[0].screen] = Use::SCROLLED_ART;
  return uses;
}

// Both ways: no catalogue Screen outside EMBEDDED_SCREENS, and no embedded Screen that no section
// reaches.
TEST(Screens, EveryEmbeddedScreenIsInTheCatalogueAndBack) {
  auto uses = catalogue_screens();
  std::set<content::Screen> embedded;
  for (std::size_t i = 0; i < content::EMBEDDED_SCREEN_COUNT; ++i)
    embedded.insert(content::EMBEDDED_SCREENS[i].text);
  for (const auto& [screen, use] : uses) EXPECT_TRUE(embedded.count(screen));
  for (std::size_t i = 0; i < content::EMBEDDED_SCREEN_COUNT; ++i)
    EXPECT_TRUE(uses.count(content::EMBEDDED_SCREENS[i].text))
        << content::EMBEDDED_SCREENS[i].name << " is in no section";
}

// Checks one escape sequence (the bytes after ESC "[", final letter
// included); gives what is wrong with it, or nothing.
std::string sequence_fault(const std::string& body) {
  // For "1;31m" the final letter is 'm' and the parameters are "1;31", split into "1" and "31".
  const char final_letter = body.back();
  const std::string params = body.substr(0, body.size() - 1);
  std::vector<std::string> parts;
  std::size_t start = 0;
  // An empty parameter string still yields one empty part, and at the last part semi is npos, so
  // substr takes the rest.
  for (;;) {
    const auto semi = params.find(';', start);
    parts.push_back(params.substr(start, semi - start));
    if (semi == std::string::npos) break;
    start = semi + 1;
  }
  for (char ch : params)
    if (!(std::isdigit(static_cast<unsigned char>(ch)) || ch == ';')) return "bad parameter byte";
  // An empty part counts as -1, the default: ESC[H passes with a default row, but "5;" gives
  // column -1 and fails.
  auto number = [](const std::string& s) { return s.empty() ? -1 : std::stoi(s); };
  switch (final_letter) {
    case 'J':
      return params == "2" ? "" : "J other than 2";
    case 'H': {
      if (parts.size() > 2) return "H with more than two parameters";
      const int row = number(parts[0]);
      const int col = parts.size() > 1 ? number(parts[1]) : -1;
      if (row != -1 && (row < 1 || row > 25)) return "H row out of range";
      if (parts.size() > 1 && (col < 1 || col > 80)) return "H column out of range";
      return "";
    }
    case 'A':
      return params.empty() || params == "1" ? "" : "A other than 1";
    case 'B':
      return params.empty() ? "" : "B with a parameter";
    case 'C':
      return params.empty() || (number(params) >= 1 && number(params) <= 74) ? ""
                                                                             : "C out of range";
    case 'D': {
      static const std::set<std::string> allowed = {"", "1", "2", "3", "23", "255"};
      return allowed.count(params) ? "" : "D parameter not allowed";
    }
    case 's':
    case 'u':
      return params.empty() ? "" : "s/u with a parameter";
    case 'm': {
      if (parts.size() > 4) return "m with more than four parameters";
      for (const auto& part : parts) {
        const int v = number(part);
        // An empty part is -1 and allowed nowhere, so ESC[m must be written ESC[0m, and "1;;31"
        // fails.
        if (!(v == 0 || v == 1 || v == 5 || (v >= 30 && v <= 37) || (v >= 40 && v <= 47)))
          return "m parameter not allowed";
      }
      return "";
    }
    default:
      return std::string("final letter not allowed: ") + final_letter;
  }
}

// positions_cursor is set by any sequence other than J and m; longest_line is the most characters
// seen between line feeds.
struct ScreenFacts {
  std::vector<std::string> faults;
  bool positions_cursor = false;
  int line_feeds = 0;
  int longest_line = 0;  // visible characters
};

ScreenFacts examine(const std::string& text) {
  // Low bytes in symbols are allowed as drawn characters; any other byte below 0x20 except line
  // feed, CR included, is a fault.
  static const std::set<uint8_t> symbols = {0x01, 0x02, 0x0F, 0x10, 0x13, 0x1D};
  ScreenFacts facts;
  int line = 0;
  ConsoleFixture console;  // tracks the cursor row for the s/u rule
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<uint8_t>(text[i]);
    if (byte == console::ESC) {
      if (i + 1 >= text.size() || text[i + 1] != '[') {
        facts.faults.push_back("ESC without [");
        continue;
      }
      // end stops at the first letter after ESC "[", the final letter, so body excludes the '['
      // and includes that letter.
      std::size_t end = i + 2;
      while (end < text.size() && !std::isalpha(static_cast<unsigned char>(text[end]))) ++end;
      // Without a final letter, nothing after it can be read as text, so examining stops.
      if (end == text.size()) {
        facts.faults.push_back("unfinished sequence");
        break;
      }
      const std::string body = text.substr(i + 2, end - i - 1);
      if (auto fault = sequence_fault(body); !fault.empty())
        facts.faults.push_back(fault + " in ESC[" + body);
      const char final_letter = body.back();
      if (final_letter != 'J' && final_letter != 'm') facts.positions_cursor = true;
      if (final_letter == 's') {
        // A saved cursor must be followed at once by a line feed and ESC[u, and saved no lower
        // than row 22.
        if (text.compare(end + 1, 4, "\n\x1b[u") != 0) facts.faults.push_back("s not in s LF u");
        if (console.console.grid().cursor_row() > 22) facts.faults.push_back("s below row 22");
      }
      // Looks back five bytes for "[s", LF, ESC before the "[u"; end < 5 keeps the start of the
      // compare inside the text.
      if (final_letter == 'u' && (end < 5 || text.compare(end - 5, 4, "[s\n\x1b") != 0))
        facts.faults.push_back("u not in s LF u");
      // The whole sequence is fed at once, and i skips to its final letter.
      console.console.write_text(text.substr(i, end - i + 1));
      i = end;
      continue;
    }
    console.console.write_text(text.substr(i, 1));
    if (byte == '\n') {
      ++facts.line_feeds;
      line = 0;
    } else if (byte < 0x20 && !symbols.count(byte)) {
      facts.faults.push_back("control byte " + std::to_string(byte));
    } else if (byte == 0x7F) {
      facts.faults.push_back("byte 0x7F");
    } else {
      // Counted as visible: printable ASCII, the allowed symbols and every byte from 0x80 up.
      facts.longest_line = std::max(facts.longest_line, ++line);
    }
  }
  return facts;
}

class EmbeddedScreens : public ::testing::TestWithParam<std::size_t> {};

TEST_P(EmbeddedScreens, KeepTheConventions) {
  const content::EmbeddedScreen& screen = content::EMBEDDED_SCREENS[GetParam()];
  const std::string text(screen.text, screen.size);
  SCOPED_TRACE(screen.name);
  // strlen stops at a NUL, so a length shorter than size means one is embedded.
  EXPECT_EQ(std::strlen(screen.text), screen.size) << "NUL inside";
  EXPECT_EQ(text.rfind("\x1b[2J", 0), 0u) << "does not begin by clearing the screen";
  const ScreenFacts facts = examine(text);
  for (const auto& fault : facts.faults) ADD_FAILURE() << fault;

  const auto uses = catalogue_screens();
  const auto use = uses.find(screen.text);
  if (use == uses.end()) return;  // reported by the catalogue test

  // Shown as the reader shows it: nothing scrolls, and so nothing was
  // written in column 80 of row 25.
  ConsoleFixture shown;
  shown.console.write_text(text);
  // output_scrolls counts from the fixture's start, so the later checks include this scroll: 1
  // here and 1 from the line feed give the 2 expected of SCROLLED_ART.
  EXPECT_EQ(shown.console.output_scrolls(), use->second == Use::SCROLLED_ART ? 1 : 0)
      << "the Screen itself scrolls";
  // The line feed the reader adds after a Screen.
  shown.console.write_text("\n");
  switch (use->second) {
    // A saveable page leaves room for the pager line: at most 22 line feeds and 79 characters a
    // line, with no cursor moves.
    case Use::SAVEABLE_PAGE:
      EXPECT_FALSE(facts.positions_cursor) << "a text page places its text";
      EXPECT_LE(facts.line_feeds, 22);
      EXPECT_LE(facts.longest_line, 79);
      shown.console.write_text(navigation::PAGER_LINE);
      EXPECT_EQ(shown.console.output_scrolls(), 0) << "the pager line scrolls the page";
      break;
    // A read-only page must be pushed up exactly one row by the pager line.
    case Use::READ_ONLY_PAGE:
      shown.console.write_text(navigation::PAGER_LINE);
      EXPECT_EQ(shown.console.output_scrolls(), 1) << "the pager line must scroll it one row";
      break;
    case Use::ART:
      EXPECT_EQ(shown.console.output_scrolls(), 0) << "the reader's line feed scrolls it";
      break;
    case Use::SCROLLED_ART:
      EXPECT_EQ(shown.console.output_scrolls(), 2) << "it must end scrolled up two rows";
      break;
  }
}

// The reader shows a Screen over whatever colour the one before it left in
// force, and its first clear takes that background. Every Screen sets the
// colours it draws with, so it looks the same after any other.
TEST_P(EmbeddedScreens, LookTheSameAfterAnyColour) {
  const content::EmbeddedScreen& screen = content::EMBEDDED_SCREENS[GetParam()];
  SCOPED_TRACE(screen.name);
  ConsoleFixture fresh, after_colour;
  fresh.console.write_text(screen.text);
  // Reset, then bold, blink, yellow on blue: a colour the Screen must override everywhere.
  after_colour.console.write_text("\x1b[0;1;5;33;44m");
  after_colour.console.write_text(screen.text);
  int differing = 0, first_col = 0, first_row = 0;
  for (int row = 1; row <= 25; ++row)
    for (int col = 1; col <= 80; ++col)
      if (fresh.attr(col, row) != after_colour.attr(col, row) && differing++ == 0) {
        first_col = col;
        first_row = row;
      }
  EXPECT_EQ(differing, 0) << "cells take the colour left by the Screen before, the first at row "
                          << first_row << ", column " << first_col;
}

INSTANTIATE_TEST_SUITE_P(Content, EmbeddedScreens,
                         ::testing::Range<std::size_t>(0, content::EMBEDDED_SCREEN_COUNT),
                         [](const auto& info) {
                           // gtest test names take only letters, digits and underscores.
                           std::string name = content::EMBEDDED_SCREENS[info.param].name;
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

TEST(HelpBoxes, SeventeenRowsOfFortyNine) {
  for (const char* box : ISSUE.help_boxes) {
    const std::string text(box);
    ASSERT_EQ(text.size(), 833u);
    EXPECT_EQ(text.substr(0, 49), std::string(49, ' '));
    EXPECT_EQ(text.substr(16 * 49), std::string(49, ' '));
    for (int row = 1; row < 16; ++row) {
      const std::string line = text.substr(row * 49, 49);
      EXPECT_EQ(line.front(), ' ');
      EXPECT_EQ(line.back(), ' ');
      // Index 1 and index 47 hold the frame; rows 1 and 15 have their corner bytes, and rows 2 to
      // 14 have the side byte 0xBA at both ends.
      const uint8_t left = line[1], right = line[47];
      const uint8_t want_left = row == 1 ? 0xC9 : row == 15 ? 0xC8 : 0xBA;
      const uint8_t want_right = row == 1 ? 0xBB : row == 15 ? 0xBC : 0xBA;
      EXPECT_EQ(left, want_left) << "row " << row + 1;
      EXPECT_EQ(right, want_right) << "row " << row + 1;
    }
    // strchr would also match the terminating NUL, but ch >= 0x20 rules out 0 first.
    for (unsigned char ch : text)
      EXPECT_TRUE(ch >= 0x20 && (ch < 0x7F || std::strchr("\xc9\xcd\xbb\xba\xc8\xbc", ch)))
          << static_cast<int>(ch);
  }
  // EXPECT_EQ on const char* compares pointers, so these must be the very objects named.
  EXPECT_EQ(ISSUE.help_boxes[0], content::PAGE_ONE_HELP_BOX);
  EXPECT_EQ(ISSUE.help_boxes[1], content::ARTICLE_HELP_BOX);
}

}  // namespace
