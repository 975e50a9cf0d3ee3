/*
 * Drives the pager, the section menus and the single screens through `ReaderFixture`, which plays
 * scripted keys into the fixture issue. Each test checks three things: the value or `Ending` that
 * `f.run` reports, the exact text written (`f.output`) and the frames captured at key waits
 * (`f.frames`). `page_prompt` turns one key into the next page index. `view_article` and
 * `run_section` loop over it and over the menu keys.
 */
#include <gtest/gtest.h>

#include "console/vga.h"
#include "navigation/pager.h"
#include "navigation/section_menu.h"
#include "support/fixture_issue.h"
#include "support/reader_fixture.h"

using namespace testing_support;
namespace fx = testing_support::fixture;

namespace {

// `result` is the page index after the key. It may be one past the last page: D on page 2 of 3
// gives 3. L goes to `count - 1`, so page 0 of 20 gives 19. U, PgUp and B never go below 0. The
// prompt writes only `PAGER_LINE`, whatever the key.
TEST(PagePrompt, KeysGiveTheNextPage) {
  const struct {
    std::string key;
    int16_t page, count, result;
  } cases[] = {
      {"D", 0, 3, 1},
      {"d", 1, 3, 2},
      {"D", 2, 3, 3},
      {PGDN, 2, 3, 3},
      {PGDN, 0, 1, 1},
      {"U", 2, 3, 1},
      {"u", 0, 3, 0},
      {PGUP, 0, 3, 0},
      {PGUP, 1, 3, 0},
      {"B", 2, 3, 0},
      {"b", 0, 3, 0},
      {"L", 0, 20, 19},
      {"l", 2, 3, 2},
      {ESC, 1, 3, navigation::PAGE_LEAVE},
      {F2, 1, 3, navigation::PAGE_SAVE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.key) + " on " + std::to_string(c.page));
    ReaderFixture f({c.key}, fx::ISSUE);
    int16_t result = 99;
    f.run([&] { result = navigation::page_prompt(f.reader, c.page, c.count); });
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(f.output, navigation::PAGER_LINE);
  }
}

// An ignored key neither returns nor writes. The run ends still waiting for a further key, and the
// output stays the prompt line alone.
TEST(PagePrompt, KeysWithoutMeaningAreIgnoredSilently) {
  const std::string ignored[] = {"Q",
                                 "q",
                                 "I",
                                 "i",
                                 "R",
                                 "x",
                                 "\r",
                                 " ",
                                 "5",
                                 UP,
                                 extended(console::scan::DOWN),
                                 extended(console::scan::LEFT),
                                 extended(console::scan::HOME),
                                 extended(console::scan::END),
                                 extended(console::scan::F3),
                                 extended(console::scan::F10)};
  for (const auto& key : ignored) {
    SCOPED_TRACE(testing::PrintToString(key));
    ReaderFixture f({key}, fx::ISSUE);
    EXPECT_EQ(f.run([&] { navigation::page_prompt(f.reader, 0, 3); }), Ending::WAITING_FOR_KEY);
    EXPECT_EQ(f.output, navigation::PAGER_LINE);
  }
}

// Two frames means the only waits were the prompt's own two. No help or notice frame was presented
// between them.
TEST(PagePrompt, MinimalModeSwallowsExtendedKeys) {
  for (const auto& key : {F1, F2, PGUP, PGDN}) {
    SCOPED_TRACE(testing::PrintToString(key));
    ReaderFixture f({key}, fx::ISSUE);
    f.reader.minimal_mode = true;
    EXPECT_EQ(f.run([&] { navigation::page_prompt(f.reader, 1, 3); }), Ending::WAITING_FOR_KEY);
    EXPECT_EQ(f.frames.frames.size(), 2u);  // no popup: the next wait is the next frame
  }
}

// The bytes of one script entry arrive together. From page 1 only the later U counts, giving page
// 0.
TEST(PagePrompt, TypedAheadKeysAreDiscarded) {
  // D held down: the repeats typed while the page was written do not count.
  ReaderFixture f({"x" + std::string("DDD"), "U"}, fx::ISSUE);
  int16_t result = 99;
  f.run([&] { result = navigation::page_prompt(f.reader, 1, 3); });
  EXPECT_EQ(result, 0);
}

// Trace of pages shown: 1, 2, 3, back to 2, L to 3, B to 1, PgDn to 2, PgUp to 1, L to 3. The
// final D steps past the end and leaves. `keys.finished()` confirms that D was consumed.
TEST(Pager, PagesInEveryDirection) {
  // E A: three pages. D, D, U, L, B, PgDn, PgUp, L, then D past the end.
  ReaderFixture f({"D", "D", "U", "L", "B", PGDN, PGUP, "L", "D"}, fx::ISSUE);
  f.run([&] { navigation::view_article(f.reader, fx::E_A); });
  EXPECT_EQ(f.output, CLEAR + page(fx::E_A_1) + page(fx::E_A_2) + page(fx::E_A_3) +
                          page(fx::E_A_2) + page(fx::E_A_3) + page(fx::E_A_1) + page(fx::E_A_2) +
                          page(fx::E_A_1) + page(fx::E_A_3));
  EXPECT_TRUE(f.keys.finished());
}

// With `count` 1, every non-leaving key rewrites page 1 without the clear. PgDn gives index 1,
// which is past the end.
TEST(Pager, OnePageArticle) {
  // U, B and L rewrite the only page; D leaves.
  ReaderFixture f({"U", "B", "L", PGDN}, fx::ISSUE);
  f.run([&] { navigation::view_article(f.reader, fx::E_B); });
  EXPECT_EQ(f.output,
            CLEAR + page(fx::E_B_1) + page(fx::E_B_1) + page(fx::E_B_1) + page(fx::E_B_1));
  EXPECT_TRUE(f.keys.finished());
}

// The output starts with the page itself, with no `CLEAR` before it.
TEST(Pager, ReadOnlyArticleWritesNoClearBeforeItsFirstPage) {
  ReaderFixture f({ESC}, fx::ISSUE);
  f.run([&] { navigation::view_article(f.reader, fx::N_ARTICLE); });
  EXPECT_EQ(f.output, page(fx::N_1));
}

// Frames are N_1, N_3, the notice, then N_1 again. The cursor ends one cell past the prompt text,
// at column 44 of row 13.
TEST(Pager, F2InAReadOnlyArticleShowsTheNoticeThenPageZero) {
  // F2 on the last page; F2 again closes the notice, and its scan code is
  // discarded instead of opening the notice a second time.
  ReaderFixture f({"L", F2, F2, ESC}, fx::ISSUE);
  f.run([&] { navigation::view_article(f.reader, fx::N_ARTICLE); });
  EXPECT_EQ(f.output, page(fx::N_1) + page(fx::N_3) + page(fx::N_1));
  ASSERT_EQ(f.frames.frames.size(), 4u);
  const auto& notice = f.frames.frames[2];
  EXPECT_EQ(console::row_text(notice, 8).substr(12), "   Sorry.");
  EXPECT_EQ(console::row_text(notice, 13).substr(12), "   Hit any key to continue. . .");
  EXPECT_EQ(console::vga::background(notice.at(12, 5).attr), console::vga::RED);  // the border
  EXPECT_EQ(notice.at(13, 6).attr, 0x70);  // black on light grey
  EXPECT_EQ(notice.cursor_col(), 12 + 32);
  EXPECT_EQ(notice.cursor_row(), 13);
}

// Three frames: the page, the help popup and the wait after it closes. Only the page is in
// `f.output`, because the popup is not written as page text.
TEST(Pager, F1ShowsTheArticleHelpWithoutRewriting) {
  ReaderFixture f({F1, "k", ESC}, fx::ISSUE);
  f.run([&] { navigation::view_article(f.reader, fx::E_A); });
  EXPECT_EQ(f.output, CLEAR + page(fx::E_A_1));
  ASSERT_EQ(f.frames.frames.size(), 3u);
  EXPECT_NE(console::row_text(f.frames.frames[1], 5).find("Quillpost Help!"), std::string::npos);
  // Every cell comes back; the cursor is left on the window's top-left cell.
  for (int row = 1; row <= 25; ++row)
    EXPECT_EQ(console::row_text(f.frames.frames[2], row),
              console::row_text(f.frames.frames[0], row));
  EXPECT_EQ(console::dump_attributes(f.frames.frames[2]),
            console::dump_attributes(f.frames.frames[0]));
}

// The second page is not reached by the save key. F2 opens the save dialog, ESC cancels it, and
// then the pager returns to the menu, which is rewritten.
TEST(Pager, F2ThenEscLeavesTheArticleForTheMenu) {
  ReaderFixture f({"E", "A", "D", F2, ESC}, fx::ISSUE);
  f.run([&] { navigation::run_section(f.reader, fx::SECTIONS[1]); });
  EXPECT_EQ(f.output,
            shown(fx::E_MENU) + CLEAR + page(fx::E_A_1) + page(fx::E_A_2) + shown(fx::E_MENU));
}

// Lowercase 'a' opens item A. After the article, "x" is ignored at the menu, and "R" then returns,
// giving `Ending::RETURNED`.
TEST(Menu, ItemsOpenInEitherCaseAndTheMenuIsRewrittenOnReturn) {
  ReaderFixture f({"a", ESC, "B", "D", "x", "R"}, fx::ISSUE);
  EXPECT_EQ(f.run([&] { navigation::run_section(f.reader, fx::SECTIONS[1]); }), Ending::RETURNED);
  EXPECT_EQ(f.output, shown(fx::E_MENU) + CLEAR + page(fx::E_A_1) + shown(fx::E_MENU) + CLEAR +
                          page(fx::E_B_1) + shown(fx::E_MENU));
}

TEST(Menu, ReturnKeys) {
  for (const char* key : {"\x1b", "R", "r"}) {
    SCOPED_TRACE(testing::PrintToString(key));
    ReaderFixture f({key}, fx::ISSUE);
    EXPECT_EQ(f.run([&] { navigation::run_section(f.reader, fx::SECTIONS[1]); }), Ending::RETURNED);
    EXPECT_EQ(f.output, shown(fx::E_MENU));
  }
}

// This list includes high bytes 0x80 and 0xFF, Enter, digits and extended keys. None of them opens
// an item, so only the menu is ever written.
TEST(Menu, KeysWithoutMeaningAndExtendedKeysWriteNothing) {
  const std::string ignored[] = {"F", "f",  "C",    "J",    "Z",
                                 "1", "\r", "\x80", "\xff", " ",
                                 F2,  PGUP, PGDN,   UP,     extended(console::scan::INSERT)};
  for (const auto& key : ignored) {
    SCOPED_TRACE(testing::PrintToString(key));
    ReaderFixture f({key}, fx::ISSUE);
    EXPECT_EQ(f.run([&] { navigation::run_section(f.reader, fx::SECTIONS[1]); }),
              Ending::WAITING_FOR_KEY);
    EXPECT_EQ(f.output, shown(fx::E_MENU));
  }
}

// The help frame is the second of three. The menu text is written once, since the popup restores
// the cells.
TEST(Menu, F1ShowsTheArticleHelpAndTheMenuIsNotRewritten) {
  ReaderFixture f({F1, "x"}, fx::ISSUE);
  f.run([&] { navigation::run_section(f.reader, fx::SECTIONS[1]); });
  EXPECT_EQ(f.output, shown(fx::E_MENU));
  ASSERT_EQ(f.frames.frames.size(), 3u);
  EXPECT_NE(console::row_text(f.frames.frames[1], 5).find("Quillpost Help!"), std::string::npos);
}

// "A" opens the article and "B" is dropped at the pager's first wait. ESC then leaves, and "x" is
// ignored at the menu.
TEST(Menu, TypedAheadKeysAreDiscarded) {
  // "AB" typed together on the menu: B is discarded at the pager's wait.
  ReaderFixture f({"AB", ESC, "x"}, fx::ISSUE);
  f.run([&] { navigation::run_section(f.reader, fx::SECTIONS[1]); });
  EXPECT_EQ(f.output, shown(fx::E_MENU) + CLEAR + page(fx::E_A_1) + shown(fx::E_MENU));
}

TEST(Menu, QuitKeys) {
  {
    ReaderFixture f({"q", "1", "2", "3"}, fx::ISSUE);
    EXPECT_EQ(f.run([&] { navigation::run_section(f.reader, fx::SECTIONS[1]); }),
              Ending::PROGRAM_END);
    // The reset text only once from a menu.
    EXPECT_EQ(f.output, shown(fx::E_MENU) + shown(fx::CLOSING_1) + shown(fx::CLOSING_2) +
                            shown(fx::CLOSING_3) + "\x1b[0;m\n");
  }
  for (const char* key : {"I", "i"}) {
    ReaderFixture f({key}, fx::ISSUE);
    EXPECT_EQ(f.run([&] { navigation::run_section(f.reader, fx::SECTIONS[0]); }),
              Ending::PROGRAM_END);
    EXPECT_EQ(f.output, shown(fx::B_MENU));
  }
}

// F1 here only dismisses the ad. Its scan code is discarded, so no help popup appears.
TEST(SingleScreens, AnyKeyDismissesAndTheMenuComesBack) {
  for (const std::string& key : {std::string("Q"), std::string("I"), ESC, std::string("R"), F1}) {
    SCOPED_TRACE(testing::PrintToString(key));
    ReaderFixture f({"J", key}, fx::ISSUE);
    EXPECT_EQ(f.run([&] { navigation::run_section(f.reader, fx::SECTIONS[0]); }),
              Ending::WAITING_FOR_KEY);
    EXPECT_EQ(f.output, shown(fx::B_MENU) + shown(fx::AD_J) + shown(fx::B_MENU));
    EXPECT_EQ(f.frames.frames.size(), 3u);  // no help popup; the scan code was discarded
  }
}

// "x" arrived with "A", so it dismisses the ad without a key wait.
TEST(SingleScreens, ATypedAheadKeyDismissesAtOnce) {
  ReaderFixture f({"Ax"}, fx::ISSUE);
  f.run([&] { navigation::run_section(f.reader, fx::SECTIONS[0]); });
  EXPECT_EQ(f.output, shown(fx::B_MENU) + shown(fx::AD_A) + shown(fx::B_MENU));
  EXPECT_EQ(f.frames.frames.size(), 2u);  // the ad was never waited on
}

// Section F's item A is a gallery menu. "b" shows a screen, "k" dismisses it, the first R returns
// to the F menu and the second leaves.
TEST(SingleScreens, TheListingReturnsToItsParentMenu) {
  ReaderFixture f({"A", "b", "k", "R", "R"}, fx::ISSUE);
  EXPECT_EQ(f.run([&] { navigation::run_section(f.reader, fx::SECTIONS[2]); }), Ending::RETURNED);
  EXPECT_EQ(f.output, shown(fx::F_MENU) + shown(fx::GALLERY_MENU) + shown(fx::GALLERY_B) +
                          shown(fx::GALLERY_MENU) + shown(fx::F_MENU));
}

// In the gallery, Q quits the program, just as it does from a menu.
TEST(SingleScreens, QInTheListingQuits) {
  ReaderFixture f({"A", "Q", "1", "2", "3"}, fx::ISSUE);
  EXPECT_EQ(f.run([&] { navigation::run_section(f.reader, fx::SECTIONS[2]); }),
            Ending::PROGRAM_END);
}

}  // namespace
