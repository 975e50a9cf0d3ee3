/*
 * Drives the save-name dialog and the pager's save through ReaderFixture, which feeds scripted key
 * chunks and records the screen grid, each frame and standard output. The dialog tests call
 * popups::ask_save_file directly, then hand the SaveFile it returns to finish_save_file or
 * discard_save_file. The Saving tests reach the same dialog through F2 in article E-A of the
 * fixture issue, then check the written file and the pages shown after it. Open-file counts taken
 * before and after show that an abort or a failed open leaves no descriptor open.
 */
#include "popups/save_dialog.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "export/article_export.h"
#include "navigation/pager.h"
#include "navigation/section_menu.h"
#include "support/fixture_issue.h"
#include "support/open_files.h"
#include "support/reader_fixture.h"
#include "support/temp_dir.h"

using namespace testing_support;
namespace fx = testing_support::fixture;

namespace {

// Panel row r, column c is screen row r + 5, column c + 12.
std::string panel_row(const console::ScreenGrid& grid, int r) {
  // substr(12) drops screen columns 1 to 12, so index 0 of the result is panel column 1; for
  // example, panel_row(grid, 6) reads screen row 11.
  return console::row_text(grid, r + 5).substr(12);
}

struct DialogRun {
  std::optional<exporting::SaveFile> result;
  Ending ending;
};

DialogRun ask(ReaderFixture& f) {
  DialogRun run;
  // The lambda stores the dialog's result while run reports how the scripted session ended, so a
  // test can check both.
  run.ending = f.run([&] { run.result = popups::ask_save_file(f.console); });
  return run;
}

TEST(SaveDialog, PromptAndSavingLine) {
  TempDir dir;
  const std::string name = dir.file("a.txt");
  ReaderFixture f({name + "\r"}, fx::ISSUE);
  DialogRun run = ask(f);
  ASSERT_TRUE(run.result);
  const auto& grid = f.console.grid();
  EXPECT_EQ(panel_row(grid, 3), "       Save this article as :");
  EXPECT_EQ(panel_row(grid, 4), "       ( ESC to abort )");
  EXPECT_EQ(panel_row(grid, 6), "       " + name);
  // The saving line sits on panel row 8 here; a name that wraps onto row 7 pushes it down to row
  // 9.
  EXPECT_EQ(panel_row(grid, 8), "    >>>>>Saving this article<<<<<");
  // Cell 17,13 is panel row 8, column 5: the first '>' of the saving line.
  EXPECT_EQ(grid.at(17, 13).attr, 0xF4);  // blinking red on light grey
  EXPECT_EQ(f.console.text_window().window(), console::WHOLE_SCREEN);
  ASSERT_GE(run.result->fd, 0);
  EXPECT_TRUE(exporting::finish_save_file(*run.result, f.console));
  EXPECT_TRUE(std::filesystem::exists(name));
  EXPECT_TRUE(f.output.empty());  // all of it is window output
}

TEST(SaveDialog, BackspaceRemovesTheLastCharacter) {
  TempDir dir;
  const std::string prefix = dir.file("");
  // The \b after "ab" removes b, so the name entered is prefix + "ac".
  ReaderFixture f({prefix + "ab\bc\r"}, fx::ISSUE);
  DialogRun run = ask(f);
  ASSERT_TRUE(run.result);
  EXPECT_TRUE(exporting::finish_save_file(*run.result, f.console));
  EXPECT_EQ(run.result->name, prefix + "ac");
  EXPECT_TRUE(std::filesystem::exists(prefix + "ac"));
  EXPECT_EQ(panel_row(f.console.grid(), 6), "       " + prefix + "ac");
}

TEST(SaveDialog, EmptyNameRules) {
  // Backspace on an empty name moves the echo left; Enter on an empty name
  // moves it to column 1; neither ends the input.
  TempDir dir;
  dir.enter();
  // Each string is one chunk of keys. On panel row 6 the name normally starts at column 8: \b
  // moves the echo to 7, x is drawn at 7, the first \b removes it, the second moves the echo to 6,
  // \r moves it to 1, and then y is drawn at column 1 before \r ends the input.
  ReaderFixture f({"\b", "x", "\b\b", "\r", "y\r"}, fx::ISSUE);
  DialogRun run = ask(f);
  ASSERT_TRUE(run.result);
  exporting::discard_save_file(*run.result);
  EXPECT_EQ(run.result->name, "y");
  const auto& grid = f.console.grid();
  EXPECT_EQ(grid.at(13, 11).glyph, 'y');  // panel column 1
  EXPECT_EQ(grid.at(19, 11).glyph, ' ');  // x was drawn here, then blanked
}

TEST(SaveDialog, ExtendedKeysAppendTheirScanCode) {
  TempDir dir;
  dir.enter();
  ReaderFixture f({F1 + F2 + PGUP + PGDN + UP + extended(console::scan::DOWN) +
                   extended(console::scan::LEFT) + extended(console::scan::RIGHT) + "\r"},
                  fx::ISSUE);
  DialogRun run = ask(f);
  ASSERT_TRUE(run.result);
  exporting::discard_save_file(*run.result);
  // The 0 that leads each extended key is not kept in the name, only its scan code byte, while the
  // echo shows a blank cell before each of them.
  EXPECT_EQ(run.result->name, ";<IQHPKM");
  EXPECT_EQ(panel_row(f.console.grid(), 6), "        ; < I Q H P K M");
}

TEST(SaveDialog, EscAbortsWithoutTouchingTheFile) {
  ReaderFixture f({"abc\x1b"}, fx::ISSUE);
  const int open_files = open_file_count();
  EXPECT_FALSE(ask(f).result);
  EXPECT_EQ(open_file_count(), open_files);
  EXPECT_EQ(f.frames.frames.size(), 1u);  // no wait after ESC
}

TEST(SaveDialog, TheNameStopsAtFiftyNineCharacters) {
  TempDir dir;
  dir.enter();
  ReaderFixture f({std::string(70, 'n') + "\r"}, fx::ISSUE);
  DialogRun run = ask(f);
  ASSERT_TRUE(run.result);
  exporting::discard_save_file(*run.result);
  EXPECT_EQ(run.result->name, std::string(59, 'n'));
  // Of the 70 characters typed, 59 are kept; each of the 11 past the limit beeps instead of being
  // added.
  EXPECT_EQ(f.frames.beeps, 11);
  // 35 characters fill panel row 6, the rest go on row 7; nothing scrolled.
  EXPECT_EQ(panel_row(f.console.grid(), 6), "       " + std::string(35, 'n'));
  EXPECT_EQ(panel_row(f.console.grid(), 7), std::string(24, 'n'));
  EXPECT_EQ(panel_row(f.console.grid(), 9), "    >>>>>Saving this article<<<<<");
}

TEST(SaveDialog, AFileThatCannotBeOpenedIsReported) {
  TempDir dir;
  const std::string name = dir.file("missing/x.txt");
  ReaderFixture f({name + "\r", "k"}, fx::ISSUE);
  const int open_files = open_file_count();
  const DialogRun run = ask(f);
  EXPECT_FALSE(run.result);
  EXPECT_EQ(open_file_count(), open_files);
  const auto& notice = f.frames.frames.back();
  EXPECT_EQ(panel_row(notice, 7), "  Sorry, Quillpost Magazine");
  // The notice shows only the first 28 characters of the name.
  EXPECT_EQ(panel_row(notice, 8), "  cannot open " + name.substr(0, 28));
  // The trailing "k" was read, so the notice waited for a key before the dialog returned.
  EXPECT_TRUE(f.keys.finished());
}

TEST(SaveDialog, ACodePage437NameIsCreatedInUtf8) {
  TempDir dir;
  dir.enter();
  ReaderFixture f({"caf\x82.txt\r"}, fx::ISSUE);
  DialogRun run = ask(f);
  ASSERT_TRUE(run.result);
  EXPECT_TRUE(exporting::finish_save_file(*run.result, f.console));
  // The typed code page 437 byte becomes two UTF-8 bytes in the created file's name.
  EXPECT_TRUE(std::filesystem::exists("caf\xc3\xa9.txt"));
  // Cell 23,11 is panel row 6, column 11, just after "caf".
  EXPECT_EQ(f.console.grid().at(23, 11).glyph, 0x82);  // shown as typed
}

TEST(Saving, TheWholeArticleFromAnyPageThenPageZero) {
  TempDir dir;
  const std::string name = dir.file("article.txt");
  // A opens article E-A, L shows its last page, F2 asks for the name, and ESC leaves the article
  // after the save.
  ReaderFixture f({"A", "L", F2, name + "\r", ESC}, fx::ISSUE);
  const int open_files = open_file_count();
  f.run([&] { navigation::run_section(f.reader, fx::SECTIONS[1]); });
  // The export holds every page, not just the one shown, with the escape sequences dropped and
  // each line ending in CR LF.
  EXPECT_EQ(read_file(name), "E-A page 1\r\nE-A page 2\r\nE-A page 3\r\n");
  // After the save the pager is back on page 1 (E_A_1), not on page 3 where F2 was pressed.
  EXPECT_EQ(f.output, shown(fx::E_MENU) + "\x1b[2J" + page(fx::E_A_1) + page(fx::E_A_3) +
                          page(fx::E_A_1) + shown(fx::E_MENU));
  EXPECT_EQ(open_file_count(), open_files);
}

TEST(Saving, AnExistingFileIsReplacedWithTheSameBytesEachTime) {
  TempDir dir;
  const std::string name = dir.file("again.txt");
  {
    std::ofstream old(name);
    old << std::string(500, '#');
  }
  // The second save over the same name still leaves exactly the article, so none of the 500 old
  // bytes remain past its end.
  ReaderFixture f({"A", F2, name + "\r", F2, name + "\r", ESC}, fx::ISSUE);
  f.run([&] { navigation::run_section(f.reader, fx::SECTIONS[1]); });
  EXPECT_EQ(read_file(name), "E-A page 1\r\nE-A page 2\r\nE-A page 3\r\n");
}

TEST(Saving, AFileThatCannotBeOpenedLeavesTheArticle) {
  ReaderFixture f({"A", F2, "/nonexistent-dir/x\r", "k"}, fx::ISSUE);
  f.run([&] { navigation::run_section(f.reader, fx::SECTIONS[1]); });
  // A failed open returns to E's menu instead of to the article's pages.
  EXPECT_EQ(f.output, shown(fx::E_MENU) + "\x1b[2J" + page(fx::E_A_1) + shown(fx::E_MENU));
}

TEST(Saving, AWriteErrorIsToldAndThePagerGoesOn) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  // D moves to page 2 before F2, and k dismisses the write notice; the pager then goes back to
  // page 1.
  ReaderFixture f({"A", "D", F2, "/dev/full\r", "k", ESC}, fx::ISSUE);
  f.run([&] { navigation::run_section(f.reader, fx::SECTIONS[1]); });
  EXPECT_EQ(f.output, shown(fx::E_MENU) + "\x1b[2J" + page(fx::E_A_1) + page(fx::E_A_2) +
                          page(fx::E_A_1) + shown(fx::E_MENU));
  // The frame of the wait for "k" shows the notice.
  const auto& notice = f.frames.frames[f.frames.frames.size() - 3];
  EXPECT_EQ(panel_row(notice, 2), "  Sorry, Quillpost Magazine");
  EXPECT_EQ(panel_row(notice, 3), "  could not write this article to");
  EXPECT_EQ(panel_row(notice, 4), "  /dev/full");
  // The failed save leaves the device in place.
  EXPECT_TRUE(std::filesystem::exists("/dev/full"));
}

// The web edition offers what it is told of as a download: only a save that
// is whole and in place, once, as the file then holds it.
TEST(Saving, OnlyASaveInPlaceIsToldOf) {
  TempDir dir;
  const std::string name = dir.file("told.txt");
  std::vector<std::string> told;
  const bool has_full = std::filesystem::exists("/dev/full");
  // Three saves are made. The first goes to name and is told; the second cannot open and is not
  // told. After A reopens the article, the third goes to /dev/full, a write error that is not
  // told, or, where /dev/full is missing, to name again, which is told a second time.
  ReaderFixture f({"A", F2, name + "\r", F2, "/nonexistent-dir/x\r", "k", "A", F2,
                   (has_full ? "/dev/full" : name) + "\r", "k", ESC},
                  fx::ISSUE);
  // The callback reads the file as it stands when told, so a partial or absent write would show up
  // in the record.
  f.reader.saved = [&](const exporting::SaveFile& save) {
    const bool file = std::filesystem::is_regular_file(save.path);
    told.push_back(save.name + "|" + (file ? read_file(save.path) : "not a file"));
  };
  f.run([&] { navigation::run_section(f.reader, fx::SECTIONS[1]); });
  std::vector<std::string> expected = {name + "|E-A page 1\r\nE-A page 2\r\nE-A page 3\r\n"};
  if (!has_full) expected.push_back(expected[0]);
  EXPECT_EQ(told, expected);
}

}  // namespace
