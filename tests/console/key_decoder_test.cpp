/*
 * Tests KeyDecoder, which turns terminal input bytes into key bytes. Plain bytes pass through,
 * with DEL mapped to 8. Recognised escape sequences become a 0 followed by a scan code, and UTF-8
 * characters become code page 437 bytes. Everything else is dropped. The helpers mark each timed
 * piece as shown or hidden with set_screen_hidden, pass it to feed, can call tick to let a pending
 * ESC expire, and collect the keys from a deque. The cases cover each terminal's sequences whole
 * and byte by byte, ESC timing and ESCDELAY values, unknown sequences, malformed UTF-8, random
 * input and the local terminfo database.
 */
#include "console/key_decoder.h"

#include <curses.h>
#include <gtest/gtest.h>
#include <term.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "console/key_codes.h"

namespace console {
namespace {

using Keys = std::vector<uint8_t>;

// Bytes that arrive together at one moment, while the screen is shown or
// hidden by the terminal's being too small.
struct Feed {
  std::string bytes;
  // Milliseconds on the decoder's clock, compared against the ESC timeout.
  int64_t at_ms = 0;
  // Applied with set_screen_hidden before this piece is fed, so it governs the keys this piece
  // completes.
  bool hidden = false;
};

// Feeds each piece at its time, then lets time run to `tick_at_ms` (when not
// negative), and returns every key given out. The screen stays as the last
// piece left it.
Keys decode(const std::vector<Feed>& feeds, int64_t tick_at_ms = -1,
            int esc_timeout_ms = KeyDecoder::ESC_TIMEOUT_MS) {
  // The timeout defaults to KeyDecoder::ESC_TIMEOUT_MS, which the lone-ESC test shows to be 50 ms.
  KeyDecoder decoder(esc_timeout_ms);
  std::deque<uint8_t> keys;
  for (const Feed& feed : feeds) {
    // The hidden flag is set before feeding, and it persists into the final tick.
    decoder.set_screen_hidden(feed.hidden);
    decoder.feed(feed.bytes, feed.at_ms, keys);
  }
  // A negative tick time skips the tick, so a lone ESC or unfinished sequence stays pending and
  // gives no key.
  if (tick_at_ms >= 0) decoder.tick(tick_at_ms, keys);
  return Keys(keys.begin(), keys.end());
}

Keys decode(const std::string& bytes) {
  // One piece at time 0, shown and never ticked, so a trailing lone ESC gives nothing.
  return decode({{bytes, 0}});
}

// The same bytes one at a time, a millisecond apart: a terminal's sequence
// may arrive in pieces.
Keys decode_bytewise(const std::string& bytes) {
  std::vector<Feed> feeds;
  // Byte i arrives at i ms, so even a five-byte sequence spans only 4 ms, well inside the 50 ms
  // default timeout.
  for (std::size_t i = 0; i < bytes.size(); ++i)
    feeds.push_back({bytes.substr(i, 1), static_cast<int64_t>(i)});
  return decode(feeds);
}

using namespace scan;

struct ExtendedCase {
  // Only a label for the failure trace.
  const char* terminal;
  std::string bytes;
  uint8_t scan;
};

// What xterm, tmux, GNU screen, rxvt and the Linux console send for each key;
// "all five" are the sequences they share.
const std::vector<ExtendedCase> EXTENDED_KEYS = {
    {"xterm, tmux, screen, rxvt, linux", "\x1b[A", UP},
    {"xterm, tmux, screen, rxvt, linux", "\x1b[B", DOWN},
    {"xterm, tmux, screen, rxvt, linux", "\x1b[C", RIGHT},
    {"xterm, tmux, screen, rxvt, linux", "\x1b[D", LEFT},
    {"cursor application mode", "\x1bOA", UP},
    {"cursor application mode", "\x1bOB", DOWN},
    {"cursor application mode", "\x1bOC", RIGHT},
    {"cursor application mode", "\x1bOD", LEFT},
    {"xterm", "\x1b[H", HOME},
    {"xterm", "\x1b[F", END},
    {"xterm application mode", "\x1bOH", HOME},
    {"xterm application mode", "\x1bOF", END},
    {"all five", "\x1b[2~", INSERT},
    {"all five", "\x1b[3~", DELETE},
    {"all five", "\x1b[5~", PAGE_UP},
    {"all five", "\x1b[6~", PAGE_DOWN},
    {"xterm, tmux, screen", "\x1bOP", F1},
    {"xterm, tmux, screen", "\x1bOQ", F2},
    {"xterm, tmux, screen", "\x1bOR", F3},
    {"xterm, tmux, screen", "\x1bOS", F4},
    {"xterm, tmux, screen, rxvt", "\x1b[15~", F5},
    {"all five", "\x1b[17~", F6},
    {"all five", "\x1b[18~", F7},
    {"all five", "\x1b[19~", F8},
    {"all five", "\x1b[20~", F9},
    {"all five", "\x1b[21~", F10},
    {"tmux, screen, linux", "\x1b[1~", HOME},
    {"tmux, screen, linux", "\x1b[4~", END},
    {"rxvt", "\x1b[7~", HOME},
    {"rxvt", "\x1b[8~", END},
    {"rxvt", "\x1b[11~", F1},
    {"rxvt", "\x1b[12~", F2},
    {"rxvt", "\x1b[13~", F3},
    {"rxvt", "\x1b[14~", F4},
    {"linux", "\x1b[[A", F1},
    {"linux", "\x1b[[B", F2},
    {"linux", "\x1b[[C", F3},
    {"linux", "\x1b[[D", F4},
    {"linux", "\x1b[[E", F5},
    // Modified keys give the plain key.
    {"xterm Ctrl-Up", "\x1b[1;5A", UP},
    {"xterm Shift-Left", "\x1b[1;2D", LEFT},
    {"xterm Alt-Home", "\x1b[1;3H", HOME},
    {"xterm Ctrl-End", "\x1b[1;5F", END},
    {"xterm Shift-F1", "\x1b[1;2P", F1},
    {"xterm Ctrl-F4", "\x1b[1;5S", F4},
    {"xterm Shift-F5", "\x1b[15;2~", F5},
    {"xterm Ctrl-PgDn", "\x1b[6;5~", PAGE_DOWN},
    {"xterm Ctrl-Delete", "\x1b[3;5~", DELETE},
    {"old xterm Shift-F1", "\x1bO2P", F1},
    {"old xterm Ctrl-Up", "\x1bO5A", UP},
    {"rxvt Shift-Home", "\x1b[7$", HOME},
    {"rxvt Ctrl-End", "\x1b[8^", END},
    {"rxvt Ctrl-Shift-F10", "\x1b[21@", F10},
    {"rxvt Shift-Up", "\x1b[a", UP},
    {"rxvt Shift-Right", "\x1b[c", RIGHT},
    {"rxvt Ctrl-Down", "\x1bOb", DOWN},
    {"rxvt Ctrl-Left", "\x1bOd", LEFT},
};

TEST(KeyDecoderExtended, EachTerminalsSequenceGivesZeroAndTheScanCode) {
  for (const ExtendedCase& c : EXTENDED_KEYS) {
    SCOPED_TRACE(c.terminal);
    // Every recognised sequence must give exactly two bytes: 0, then its scan code.
    const Keys expected{0, c.scan};
    EXPECT_EQ(decode(c.bytes), expected);
    EXPECT_EQ(decode_bytewise(c.bytes), expected) << "in pieces";
  }
}

TEST(KeyDecoderExtended, KeysTypedAheadTogetherComeOutInOrder) {
  std::string all;
  Keys expected;
  for (const ExtendedCase& c : EXTENDED_KEYS) {
    // The "x" after each sequence checks, all within one feed, that the decoder finds where each
    // sequence ends and passes the next byte through as a plain key.
    all += c.bytes + "x";
    expected.insert(expected.end(), {0, c.scan, 'x'});
  }
  EXPECT_EQ(decode(all), expected);
}

struct Case {
  const char* what;
  std::vector<Feed> feeds;
  // A value of -1 means no tick after the feeds.
  int64_t tick_at_ms;
  Keys expected;
};

void expect_cases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(decode(c.feeds, c.tick_at_ms), c.expected);
  }
}

TEST(KeyDecoderPlain, ControlKeysAndLetters) {
  // Byte 0 in the input is dropped, because a 0 in the output marks an extended key. Keypad Enter,
  // ESC O M, gives 13 like carriage return.
  expect_cases({
      {"carriage return is Enter", {{"\r"}}, -1, {13}},
      {"line feed stays itself", {{"\n"}}, -1, {10}},
      {"keypad Enter", {{"\x1bOM"}}, -1, {13}},
      {"DEL is Backspace", {{"\x7f"}}, -1, {8}},
      {"BS is Backspace", {{"\b"}}, -1, {8}},
      {"Tab", {{"\t"}}, -1, {9}},
      {"Ctrl keys pass through", {{"\x01\x03\x1a\x1f"}}, -1, {1, 3, 26, 31}},
      {"byte 0 would start an extended key", {{std::string("a\0b", 3)}}, -1, {'a', 'b'}},
      {"printable ASCII", {{" Az~"}}, -1, {' ', 'A', 'z', '~'}},
      {"keypad digits in application mode",
       {{"\x1bOp\x1bOy\x1bOk\x1bOm"}},
       -1,
       {'0', '9', '+', '-'}},
  });
}

TEST(KeyDecoderEscape, LoneEscapeWaitsFiftyMilliseconds) {
  KeyDecoder decoder;
  std::deque<uint8_t> keys;
  // timeout_ms returns -1 when nothing is pending. Otherwise it returns the milliseconds left:
  // 1000 + 50 - 1049 = 1. Past the deadline it returns 0, as at 1060.
  EXPECT_EQ(decoder.timeout_ms(0), -1);
  decoder.feed("\x1b", 1000, keys);
  EXPECT_EQ(decoder.timeout_ms(1000), 50);
  EXPECT_EQ(decoder.timeout_ms(1049), 1);
  decoder.tick(1049, keys);
  EXPECT_TRUE(keys.empty());
  EXPECT_EQ(decoder.timeout_ms(1060), 0);
  // The deadline is inclusive: a tick at 1049 gives nothing, but a tick at exactly 1050 gives the
  // ESC as 27.
  decoder.tick(1050, keys);
  EXPECT_EQ(Keys(keys.begin(), keys.end()), Keys{27});
  EXPECT_EQ(decoder.timeout_ms(1050), -1);
}

TEST(KeyDecoderEscape, EscapeCases) {
  // A pending ESC that expires is given as 27, and later bytes count as typed. With "[A" arriving
  // at 50, the output is 27, '[', 'A'. Alt keys come out as 27 followed by the key, and
  // Alt-e-acute gives 27 then the code page 437 byte 0x82.
  expect_cases({
      {"sequence split within the timeout", {{"\x1b", 0}, {"[A", 49}}, -1, {0, UP}},
      {"sequence split in three", {{"\x1b", 0}, {"[1", 10}, {"5~", 20}}, -1, {0, F5}},
      {"rest arriving after the timeout is typed", {{"\x1b", 0}, {"[A", 50}}, -1, {27, '[', 'A'}},
      {"Alt-x", {{"\x1bx"}}, -1, {27, 'x'}},
      {"Alt-Enter", {{"\x1b\r"}}, -1, {27, 13}},
      {"Alt-Backspace", {{"\x1b\x7f"}}, -1, {27, 8}},
      {"Alt-e-acute", {{"\x1b\xc3\xa9"}}, -1, {27, 0x82}},
      {"ESC twice", {{"\x1b\x1b"}}, 50, {27, 27}},
      {"ESC then a key sequence", {{"\x1b\x1b[A"}}, -1, {27, 0, UP}},
      {"Alt-[ alone", {{"\x1b["}}, 50, {27, '['}},
      {"Alt-O alone", {{"\x1bO"}}, 50, {27, 'O'}},
      {"unfinished sequence waits", {{"\x1b[1;"}}, 49, {}},
      {"unfinished sequence times out as typed", {{"\x1b[1;"}}, 50, {27, '[', '1', ';'}},
      {"sequence broken by Enter", {{"\x1b[\r"}}, -1, {27, '[', 13}},
      {"sequence broken by another sequence", {{"\x1b[2\x1b[B"}}, -1, {27, '[', '2', 0, DOWN}},
  });
}

// A slow link splits sequences further apart than 50 ms; ESCDELAY says how
// long to wait for the rest.
TEST(KeyDecoderEscape, EscDelayTiming) {
  // Each case parses escdelay with esc_timeout_ms. The null case leaves the variable unset and
  // expects the 50 ms default, so a sequence split across 200 ms falls apart.
  const struct {
    const char* escdelay;
    std::vector<Feed> feeds;
    int64_t tick_at_ms;
    Keys expected;
  } cases[] = {
      {nullptr, {{"\x1b", 0}, {"[6~", 200}}, -1, {27, '[', '6', '~'}},
      {"300", {{"\x1b", 0}, {"[6~", 200}}, -1, {0, PAGE_DOWN}},
      {"300", {{"\x1b", 0}, {"[6", 200}, {"~", 299}}, -1, {0, PAGE_DOWN}},
      {"300", {{"\x1b", 0}}, 299, {}},
      {"300", {{"\x1b", 0}}, 300, {27}},
      {"300", {{"\x1b", 0}, {"[6~", 300}}, -1, {27, '[', '6', '~'}},
      {"0", {{"\x1b", 0}}, 0, {27}},
      {"0", {{"\x1b[6~", 0}}, -1, {0, PAGE_DOWN}},
      {"", {{"\x1b", 0}}, 50, {27}},
      {"fast", {{"\x1b", 0}}, 50, {27}},
      {"-5", {{"\x1b", 0}}, 50, {27}},
      {"300ms", {{"\x1b", 0}}, 50, {27}},
      {"99999999999", {{"\x1b", 0}}, 50, {27}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.escdelay ? c.escdelay : "(unset)");
    EXPECT_EQ(decode(c.feeds, c.tick_at_ms, esc_timeout_ms(c.escdelay)), c.expected);
  }
}

// While the terminal is too small the screen is hidden behind a message:
// whatever is typed then is dropped, and typing after it shows acts again.
TEST(KeyDecoderHidden, KeysCompletedWhileTheScreenIsHiddenAreDropped) {
  // What matters is whether the screen is hidden when a key is completed, not when it began. A
  // sequence started while shown but finished while hidden is dropped. One started while hidden
  // but finished once shown is delivered.
  expect_cases({
      {"letters", {{"q", 0, true}}, -1, {}},
      {"an extended key", {{"\x1b[6~", 0, true}}, -1, {}},
      {"a lone ESC timing out", {{"\x1b", 0, true}}, 50, {}},
      {"a UTF-8 character", {{"\xc3\xa9", 0, true}}, -1, {}},
      {"keys after the screen shows again act", {{"q", 0, true}, {"e", 10}}, -1, {'e'}},
      {"keys before it was hidden stay", {{"e", 0}, {"q", 10, true}}, -1, {'e'}},
      {"a sequence finished while hidden", {{"\x1b[", 0}, {"6~", 10, true}}, -1, {}},
      {"a sequence finished once shown", {{"\x1b[", 0, true}, {"6~", 10}}, -1, {0, PAGE_DOWN}},
  });
}

TEST(KeyDecoderEscape, UnknownSequencesAreDroppedWhole) {
  // Unknown sequences are consumed through their final byte, so the bytes after them still decode
  // normally. Bracketed paste drops only its markers. An over-long unfinished sequence gives
  // nothing at the timeout, whereas the short "\x1b[1;" earlier is replayed as typed.
  expect_cases({
      {"F11", {{"a\x1b[23~b"}}, -1, {'a', 'b'}},
      {"F12 with Shift", {{"\x1b[24;2~"}}, -1, {}},
      {"back tab", {{"\x1b[Zq"}}, -1, {'q'}},
      {"keypad centre", {{"\x1b[E\x1b[G\x1bOE"}}, -1, {}},
      {"keypad equals", {{"\x1bOX"}}, -1, {}},
      {"SGR mouse report", {{"\x1b[<0;12;5M"}}, -1, {}},
      {"device attributes reply", {{"\x1b[?1;2c"}}, -1, {}},
      {"mode report reply", {{"\x1b[?1;2$y"}}, -1, {}},
      {"cursor position report", {{"\x1b[12;40R"}}, -1, {}},
      {"focus in and out", {{"\x1b[I\x1b[O"}}, -1, {}},
      {"bracketed paste keeps the text", {{"\x1b[200~hi\x1b[201~"}}, -1, {'h', 'i'}},
      {"Linux console unknown letter", {{"\x1b[[Z"}}, -1, {}},
      {"absurdly long", {{"\x1b[" + std::string(500, '1') + "Az"}}, -1, {'z'}},
      {"absurdly long, timed out", {{"\x1b[" + std::string(500, ';')}}, 50, {}},
      {"huge first parameter", {{"\x1b[99999999999~x"}}, -1, {'x'}},
  });
}

TEST(KeyDecoderUtf8, CharactersBecomeCodePage437Bytes) {
  // A byte that breaks off a character keeps its own meaning, whether ASCII, ESC or a new lead
  // byte. Characters without a code page 437 byte, overlong forms, surrogates, values past
  // U+10FFFF and stray bytes give no key.
  expect_cases({
      {"e acute", {{"\xc3\xa9"}}, -1, {0x82}},
      {"double box corner", {{"\xe2\x95\x94"}}, -1, {0xC9}},
      {"pound sign", {{"\xc2\xa3"}}, -1, {0x9C}},
      {"split across reads", {{"\xc3", 0}, {"\xa9", 10}}, -1, {0x82}},
      {"euro has no byte",
       {{"a\xe2\x82\xac"
         "b"}},
       -1,
       {'a', 'b'}},
      {"emoji has no byte", {{"\xf0\x9f\x98\x80!"}}, -1, {'!'}},
      {"lone continuation byte", {{"\x80x"}}, -1, {'x'}},
      {"invalid lead bytes", {{"\xc0\xc1\xf5\xffx"}}, -1, {'x'}},
      {"cut short by ASCII keeps the ASCII", {{"\xc3("}}, -1, {'('}},
      {"cut short by ESC keeps the key", {{"\xe2\x95\x1b[A"}}, -1, {0, UP}},
      {"cut short by a new character", {{"\xe2\xc3\xa9"}}, -1, {0x82}},
      {"overlong encoding", {{"\xc0\xaf\xe0\x80\xaf"}}, -1, {}},
      {"surrogate", {{"\xed\xa0\x80z"}}, -1, {'z'}},
      {"past U+10FFFF", {{"\xf4\x90\x80\x80z"}}, -1, {'z'}},
      {"unfinished at timeout is dropped", {{"\xe2\x95"}}, 50, {}},
  });
}

// Whatever the bytes, nothing stays pending once the timeout has passed, and
// every 0 given out is followed by a known scan code.
TEST(KeyDecoderTotal, RandomBytesNeverLeaveStateOrStrayExtendedKeys) {
  // The scan codes a 0 may introduce. Anything else after a 0 fails the test.
  const std::set<uint8_t> scans = {F1,    F2,  F3,   F4,        F5,     F6,      F7,
                                   F8,    F9,  F10,  HOME,      UP,     PAGE_UP, LEFT,
                                   RIGHT, END, DOWN, PAGE_DOWN, INSERT, DELETE};
  // Mostly fragments of escape sequences and UTF-8, so random pieces often form partial or
  // complete sequences. One byte in four is drawn from all 256 values instead.
  const std::string alphabet = "\x1b[O;0123456789~$^@ABCDHFPQRSabcdM\xc3\xa9\xe2\x95\x94\x80\xff";
  // The fixed seed makes every round repeat exactly on failure.
  std::mt19937 random(1990);
  for (int round = 0; round < 2000; ++round) {
    KeyDecoder decoder;
    std::deque<uint8_t> keys;
    int64_t now = 0;
    for (int piece = 0; piece < 8; ++piece) {
      std::string bytes;
      const int length = static_cast<int>(random() % 6);
      for (int i = 0; i < length; ++i) {
        const bool any_byte = random() % 4 == 0;
        bytes +=
            any_byte ? static_cast<char>(random() % 256) : alphabet[random() % alphabet.size()];
      }
      // Advances 0 to 39 ms per piece, so a pending sequence sometimes outlives the timeout and
      // sometimes does not.
      now += static_cast<int64_t>(random() % 40);
      decoder.feed(bytes, now, keys);
      // No wait ever exceeds the default timeout, whatever is pending.
      ASSERT_LE(decoder.timeout_ms(now), KeyDecoder::ESC_TIMEOUT_MS);
    }
    // One tick a full timeout after the last piece must flush everything, leaving timeout_ms at
    // -1.
    decoder.tick(now + KeyDecoder::ESC_TIMEOUT_MS, keys);
    ASSERT_EQ(decoder.timeout_ms(now + KeyDecoder::ESC_TIMEOUT_MS), -1);
    for (std::size_t i = 0; i < keys.size(); ++i) {
      if (keys[i] != 0) continue;
      ASSERT_LT(i + 1, keys.size());
      // The ++i steps past the scan code, so it is never read as the start of another key. The
      // ASSERT_LT before it fails the test if a 0 comes last.
      ASSERT_TRUE(scans.count(keys[++i])) << "scan " << int(keys[i]);
    }
  }
}

struct Capability {
  // A terminfo string capability name, looked up with tigetstr.
  const char* name;
  uint8_t scan;
};

// The key capabilities of the terminal database, with the key each names.
const std::vector<Capability> KEY_CAPABILITIES = {
    {"kcuu1", UP}, {"kcud1", DOWN},  {"kcub1", LEFT},    {"kcuf1", RIGHT},  {"khome", HOME},
    {"kend", END}, {"kpp", PAGE_UP}, {"knp", PAGE_DOWN}, {"kich1", INSERT}, {"kdch1", DELETE},
    {"kf1", F1},   {"kf2", F2},      {"kf3", F3},        {"kf4", F4},       {"kf5", F5},
    {"kf6", F6},   {"kf7", F7},      {"kf8", F8},        {"kf9", F9},       {"kf10", F10},
};

// Whatever this machine's terminal database says these terminals send, the
// decoder knows it.
TEST(KeyDecoderTerminfo, EveryKeyTheDatabaseListsForTheseTerminals) {
  const char* terminals[] = {"xterm",           "xterm-256color", "tmux-256color", "screen",
                             "screen-256color", "linux",          "rxvt",          "rxvt-unicode"};
  int found = 0;
  for (const char* terminal : terminals) {
    int error = 0;
    // Terminals missing from this machine's database are skipped. The error out-parameter keeps
    // setupterm from exiting.
    if (setupterm(terminal, STDOUT_FILENO, &error) != OK) continue;
    ++found;
    for (const Capability& key : KEY_CAPABILITIES) {
      SCOPED_TRACE(std::string(terminal) + " " + key.name);
      const char* sequence = tigetstr(key.name);
      // tigetstr returns null when the capability is absent and (char*)-1 when the name is not a
      // string capability. Either way there is nothing to decode.
      if (sequence == nullptr || sequence == reinterpret_cast<char*>(-1)) continue;
      EXPECT_EQ(decode(sequence), (Keys{0, key.scan}));
    }
    // Frees the terminal that setupterm loaded before the next one is set up.
    del_curterm(cur_term);
  }
  // Skipping rather than passing shows that nothing was checked.
  if (found == 0) GTEST_SKIP() << "no terminal database entries here";
}

}  // namespace
}  // namespace console
