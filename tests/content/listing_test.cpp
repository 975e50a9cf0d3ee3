// The Kioskline Listing (Fillers E) against the register of the issue's
// world, content/WORLD.md: every member board the register holds is listed
// under its area code with its number, and no number is listed twice. And
// every number any Screen shows is one of the issue's own, 555-0100 to
// 555-0199.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "content/issue.h"
#include "content/issue_screens.h"
#include "support/console_fixture.h"

namespace {

struct Board {
  std::string name;
  std::string area;
  std::string number;  // 555-01xx
};

std::vector<std::string> table_cells(const std::string& line) {
  std::vector<std::string> cells;
  std::stringstream row(line.substr(1));
  std::string cell;
  while (std::getline(row, cell, '|')) {
    const auto first = cell.find_first_not_of(' ');
    const auto last = cell.find_last_not_of(' ');
    cells.push_back(first == std::string::npos ? "" : cell.substr(first, last - first + 1));
  }
  return cells;
}

// The member boards of the register: the rows of the tables under
// "## Boards" that have a board name and a telephone number, less those
// marked as not members.
std::vector<Board> register_members() {
  std::ifstream in(QUILLPOST_SOURCE_DIR "/content/WORLD.md");
  EXPECT_TRUE(in) << "cannot read content/WORLD.md";
  const std::regex number(R"(\((\d{3})\) (555-01\d\d))");
  std::vector<Board> boards;
  bool in_boards = false;
  int name_col = -1, number_col = -1;
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("## ", 0) == 0) in_boards = line == "## Boards";
    if (!in_boards || line.empty() || line[0] != '|') continue;
    const auto cells = table_cells(line);
    if (line.rfind("|---", 0) == 0) continue;
    if (std::find(cells.begin(), cells.end(), "board") != cells.end()) {  // a table's header
      name_col = number_col = -1;
      for (std::size_t i = 0; i < cells.size(); ++i) {
        if (cells[i] == "board") name_col = static_cast<int>(i);
        if (cells[i] == "number") number_col = static_cast<int>(i);
      }
      continue;
    }
    if (name_col < 0 || number_col < 0) continue;
    if (line.find("NOT a member") != std::string::npos) continue;
    std::smatch m;
    if (number_col >= static_cast<int>(cells.size()) ||
        !std::regex_search(cells[number_col], m, number))
      continue;
    boards.push_back({cells[name_col], m[1], m[2]});
  }
  return boards;
}

struct Entry {
  std::string area;
  std::string line;
};

// Every line of the Listing that holds a number below an area code heading
// of its page (the introduction and the closing page name numbers too).
std::vector<Entry> listing_entries() {
  const content::Section* fillers = content::find_section(content::ISSUE, 'F');
  EXPECT_NE(fillers, nullptr);
  if (!fillers) return {};
  const content::SectionItem* listing = content::find_item(*fillers, 'E');
  EXPECT_NE(listing, nullptr);
  if (!listing) return {};
  const std::regex heading(R"(Area code (\d{3}))");
  const std::regex number(R"(555-01\d\d)");
  std::vector<Entry> entries;
  for (int page = 0; page < listing->article->page_list.count; ++page) {
    testing_support::ConsoleFixture shown;
    shown.console.show_screen(listing->article->page_list.pages[page]);
    std::string area;
    for (int row = 1; row <= 25; ++row) {
      const std::string text = shown.row(row);
      std::smatch m;
      if (std::regex_search(text, m, heading))
        area = m[1];
      else if (!area.empty() && std::regex_search(text, number))
        entries.push_back({area, text});
    }
  }
  return entries;
}

TEST(KiosklineListing, ListsEveryMemberBoardOfTheRegisterWithItsNumber) {
  const auto boards = register_members();
  ASSERT_GT(boards.size(), 20u) << "the register's boards were not found";
  const auto entries = listing_entries();
  for (const Board& board : boards) {
    int found = 0;
    for (const Entry& entry : entries)
      if (entry.line.find(board.name) != std::string::npos) {
        ++found;
        EXPECT_EQ(entry.area, board.area) << board.name;
        EXPECT_NE(entry.line.find(board.number), std::string::npos)
            << board.name << " listed without " << board.number << ": " << entry.line;
      }
    EXPECT_EQ(found, 1) << board.name << " (" << board.area << ") " << board.number;
  }
}

TEST(KiosklineListing, NoTwoBoardsShareANumber) {
  const std::regex number(R"(555-01\d\d)");
  std::map<std::string, std::string> seen;
  for (const Entry& entry : listing_entries()) {
    std::smatch m;
    std::regex_search(entry.line, m, number);
    const std::string key = "(" + entry.area + ") " + m.str();
    EXPECT_TRUE(seen.emplace(key, entry.line).second)
        << key << " twice:\n  " << seen[key] << "\n  " << entry.line;
    EXPECT_NE(key, "(412) 555-0118") << "a family's kitchen line";
  }
}

// Anything a reader would take for a telephone number: three digits, a dash
// or a dot, four digits. Speeds are written 300/1200/2400 or "300 to 9600"
// for this reason.
TEST(Screens, ShowOnlyTheIssuesOwnTelephoneNumbers) {
  const std::regex number(R"((^|[^0-9])([0-9]{3})[-.]([0-9]{4})(?![0-9]))");
  for (std::size_t i = 0; i < content::EMBEDDED_SCREEN_COUNT; ++i) {
    testing_support::ConsoleFixture shown;
    shown.console.show_screen(content::EMBEDDED_SCREENS[i].text);
    for (int row = 1; row <= 25; ++row) {
      const std::string text = shown.row(row);
      for (auto m = std::sregex_iterator(text.begin(), text.end(), number);
           m != std::sregex_iterator(); ++m) {
        const int line = std::stoi((*m)[3]);
        EXPECT_TRUE((*m)[2] == "555" && line >= 100 && line <= 199)
            << content::EMBEDDED_SCREENS[i].name << " row " << row << ": " << text;
      }
    }
  }
}

}  // namespace
