/*
 * Starts the reader through shell::run_reader with a scripted argument list, or drives
 * run_page_one directly, and checks the screens written to standard output, the recorded frames
 * and how each run ended. Minimal mode, set by the arguments or by hand, skips the opening
 * screens, the PageOne help and every closing screen but the sign-off. The tests also pin which
 * waits throw away typed-ahead keys: the opening screens do, while the help popup and the closing
 * screens use them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "navigation/leave_reader.h"
#include "navigation/pager.h"
#include "shell/page_one.h"
#include "shell/run_reader.h"
#include "support/fixture_issue.h"
#include "support/reader_fixture.h"

using namespace testing_support;
namespace fx = testing_support::fixture;

namespace {

// Written twice at program end after Q, following the last closing screen shown.
const std::string RESET = "\x1b[0;m\n";

Ending start(ReaderFixture& f, std::vector<const char*> args) {
  // argv[0] is the program name, so each case's arguments start at argv[1].
  args.insert(args.begin(), "quillpost");
  return f.run([&] { shell::run_reader(f.reader, static_cast<int>(args.size()), args.data()); });
}

TEST(Start, OnlyAnExactSlashZeroFirstSelectsMinimalMode) {
  const struct {
    std::vector<const char*> args;
    bool minimal;
  } cases[] = {
      {{}, false},          {{"/0"}, true},   {{"/0", "x"}, true}, {{"/1"}, false},
      {{"/00"}, false},     {{"/0x"}, false}, {{"-0"}, false},     {{"/O"}, false},
      {{"x", "/0"}, false}, {{"/0 "}, false},
  };
  // Only "/0" as the first argument selects minimal mode; arguments after it are ignored, while
  // near matches or "/0" in second place leave the normal opening.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.empty() ? "(none)" : c.args[0]);
    ReaderFixture f({}, fx::ISSUE);
    // With an empty script every run stops at the first wait for a key.
    EXPECT_EQ(start(f, c.args), Ending::WAITING_FOR_KEY);
    EXPECT_EQ(f.reader.minimal_mode, c.minimal);
    EXPECT_EQ(f.output, shown(c.minimal ? fx::PAGE_ONE : fx::OPENING_1));
  }
}

TEST(Start, OpeningScreensEachWaitForAFreshKey) {
  // "xy" typed at the first screen: y is typed ahead and does not skip the
  // second screen.
  ReaderFixture f({"xy", F1}, fx::ISSUE);
  // x ends OPENING 1 and y is thrown away, so F1 is what ends OPENING 2; PageOne then waits with
  // the script empty.
  EXPECT_EQ(start(f, {}), Ending::WAITING_FOR_KEY);
  EXPECT_EQ(f.output, shown(fx::OPENING_1) + shown(fx::OPENING_2) + shown(fx::PAGE_ONE));
  ASSERT_EQ(f.frames.frames.size(), 3u);  // each opening screen, then PageOne
  EXPECT_EQ(f.frame_row(0, 1), "OPENING 1");
  EXPECT_EQ(f.frame_row(1, 1), "OPENING 2");
  EXPECT_EQ(f.frame_row(2, 1), "PAGE ONE");
}

// The 25 PageOne keys of the fixture issue's sections plus 0, I and Q.
TEST(PageOne, KeysOutsideTheTableWriteNothing) {
  // 0 is left out because it leads every extended key.
  const std::set<int> acting = {0, 'B', 'b', 'E', 'e', 'F', 'f', 'N', 'n', 'I', 'i', 'Q', 'q'};
  for (int key = 0; key < 256; ++key) {
    if (acting.count(key)) continue;
    ReaderFixture f({std::string(1, static_cast<char>(key))}, fx::ISSUE);
    // Clearing first leaves only what run_page_one writes.
    f.output.clear();
    f.reader.minimal_mode = true;
    EXPECT_EQ(f.run([&] { shell::run_page_one(f.reader); }), Ending::WAITING_FOR_KEY);
    EXPECT_EQ(f.output, shown(fx::PAGE_ONE)) << "key " << key;
  }
}

TEST(PageOne, SectionLettersInEitherCaseOpenTheSection) {
  const struct {
    const char* keys;
    const char* screen;
  } cases[] = {{"E", fx::E_MENU}, {"e", fx::E_MENU}, {"F", fx::F_MENU}, {"f", fx::F_MENU},
               {"B", fx::B_MENU}, {"b", fx::B_MENU}, {"N", fx::N_1},    {"n", fx::N_1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    ReaderFixture f({c.keys}, fx::ISSUE);
    f.run([&] { shell::run_page_one(f.reader); });
    // Only the start of the output is compared: PageOne, then the section's first screen.
    EXPECT_EQ(f.output.substr(0, shown(fx::PAGE_ONE).size() + std::strlen(c.screen)),
              shown(fx::PAGE_ONE) + c.screen);
  }
}

TEST(PageOne, ReturningFromASectionShowsPageOneAgain) {
  ReaderFixture f({"E", "R", "N", "\x1b"}, fx::ISSUE);
  f.run([&] { shell::run_page_one(f.reader); });
  // N has no menu and opens its article at page 1; ESC from the pager writes PAGER_LINE and
  // returns to PageOne.
  EXPECT_EQ(f.output, shown(fx::PAGE_ONE) + shown(fx::E_MENU) + shown(fx::PAGE_ONE) +
                          shown(fx::N_1) + navigation::PAGER_LINE + shown(fx::PAGE_ONE));
}

TEST(PageOne, F1ShowsThePageOneHelpAndPutsEveryCellBack) {
  ReaderFixture f({F1, "x"}, fx::ISSUE);
  f.run([&] { shell::run_page_one(f.reader); });
  ASSERT_EQ(f.frames.frames.size(), 3u);  // PageOne, the popup, PageOne again
  EXPECT_EQ(f.frame_row(1, 5).find("Welcome To Quillpost Magazine") != std::string::npos, true);
  EXPECT_EQ(f.frames.frames[1].at(18, 5).glyph, 0xC9);
  // Cells 17,4 and 65,20 lie inside the popup, while 17,21, just below it, keeps PageOne's
  // attribute.
  EXPECT_EQ(f.frames.frames[1].at(17, 4).attr, 0x30);  // black on cyan
  EXPECT_EQ(f.frames.frames[1].at(65, 20).attr, 0x30);
  EXPECT_EQ(f.frames.frames[1].at(17, 21).attr, f.frames.frames[0].at(17, 21).attr);
  // After the popup closes, every cell of the 80 by 25 grid matches the frame taken before it.
  for (int row = 1; row <= 25; ++row)
    for (int col = 1; col <= 80; ++col)
      ASSERT_EQ(f.frames.frames[2].at(col, row), f.frames.frames[0].at(col, row))
          << col << "," << row;
  EXPECT_EQ(f.output, shown(fx::PAGE_ONE));  // PageOne is not rewritten
  EXPECT_EQ(f.console.text_window().window(), console::WHOLE_SCREEN);
}

TEST(PageOne, OtherExtendedKeysDoNothing) {
  namespace scan = console::scan;
  for (uint8_t code : {scan::F2, scan::PAGE_UP, scan::PAGE_DOWN, scan::UP, scan::DOWN, scan::LEFT,
                       scan::RIGHT, scan::HOME, scan::END, scan::F10}) {
    ReaderFixture f({extended(code)}, fx::ISSUE);
    f.run([&] { shell::run_page_one(f.reader); });
    EXPECT_EQ(f.output, shown(fx::PAGE_ONE));
    EXPECT_EQ(f.frames.frames.size(), 2u);  // the scan code never reached the menu as a key
  }
}

TEST(PageOne, F1DoesNothingInMinimalMode) {
  ReaderFixture f({F1, "x"}, fx::ISSUE);
  f.reader.minimal_mode = true;
  f.run([&] { shell::run_page_one(f.reader); });
  ASSERT_EQ(f.frames.frames.size(), 3u);
  // Row 5 of the frame taken after F1 is empty, so no help text was drawn.
  EXPECT_EQ(f.frame_row(1, 5), "");
}

TEST(PageOne, PopupKeyIsReadWithoutDiscardingTypedAheadKeys) {
  // F1 and x typed together: x closes the popup at once.
  ReaderFixture f({F1 + "x"}, fx::ISSUE);
  f.run([&] { shell::run_page_one(f.reader); });
  // Two frames, not the three seen with separate chunks, because x was already waiting when the
  // popup read its key.
  EXPECT_EQ(f.frames.frames.size(), 2u);
  EXPECT_EQ(f.row(5), "");
}

TEST(Leaving, QOnPageOneShowsTheClosingScreensAndTheResetTextTwice) {
  ReaderFixture f({"Q", "1", "2", "3"}, fx::ISSUE);
  f.output.clear();
  EXPECT_EQ(f.run([&] { shell::run_page_one(f.reader); }), Ending::PROGRAM_END);
  EXPECT_EQ(f.output, shown(fx::PAGE_ONE) + shown(fx::CLOSING_1) + shown(fx::CLOSING_2) +
                          shown(fx::CLOSING_3) + RESET + RESET);
  // All four chunks were read, so each closing screen waited for one key.
  EXPECT_TRUE(f.keys.finished());
}

TEST(Leaving, MinimalModeShowsOnlyTheSignOff) {
  ReaderFixture f({"q", "1"}, fx::ISSUE);
  f.reader.minimal_mode = true;
  EXPECT_EQ(f.run([&] { shell::run_page_one(f.reader); }), Ending::PROGRAM_END);
  EXPECT_EQ(f.output, shown(fx::PAGE_ONE) + shown(fx::CLOSING_3) + RESET + RESET);
}

TEST(Leaving, ClosingWaitsUseTypedAheadKeys) {
  // Two keys typed with Q end the poem and the credits; the sign-off waits.
  ReaderFixture f({"Qab"}, fx::ISSUE);
  // The script runs out at the sign-off, so the run ends waiting for a key rather than at program
  // end.
  EXPECT_EQ(f.run([&] { shell::run_page_one(f.reader); }), Ending::WAITING_FOR_KEY);
  EXPECT_EQ(f.row(1), "SIGN-OFF");
}

TEST(Leaving, AnExtendedKeyAtThePoemEndsTwoWaits) {
  ReaderFixture f({"Q", F1}, fx::ISSUE);
  EXPECT_EQ(f.run([&] { shell::run_page_one(f.reader); }), Ending::WAITING_FOR_KEY);
  // F1 is two bytes, 0 and a scan code, and they end the poem and the credits, so the sign-off is
  // reached.
  EXPECT_EQ(f.row(1), "SIGN-OFF");
  ASSERT_EQ(f.frames.frames.size(), 3u);
  EXPECT_EQ(f.frame_row(1, 1), "POEM");
}

TEST(Leaving, IEndsAtOnceWritingNothing) {
  for (const char* key : {"I", "i"}) {
    ReaderFixture f({key}, fx::ISSUE);
    EXPECT_EQ(f.run([&] { shell::run_page_one(f.reader); }), Ending::PROGRAM_END);
    // No closing screen and no reset text are written: the output is PageOne alone.
    EXPECT_EQ(f.output, shown(fx::PAGE_ONE));
    EXPECT_EQ(f.row(1), "PAGE ONE");
  }
}

}  // namespace
