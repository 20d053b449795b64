/*
 * Checks three UTF-8 helpers against short byte strings: one cuts text to a byte limit, one reads
 * the character at the front, one escapes control characters. Each test walks its own table and
 * names a failing row through SCOPED_TRACE. Malformed bytes appear in all three tables with
 * different results: escaped, read as U+FFFD, or kept.
 */
#include "engine/base/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace Engine {
namespace {

// The limit counts the bytes kept, not the dots. With limit 4, "a" plus two 2-byte characters is 5
// bytes; cutting at 4 would split the second, so 3 bytes stay and "..." follows.
TEST(Utf8Test, ShortenedTextsKeepWholeCharactersAndEscapeBrokenBytes) {
  const struct {
    const char* name;
    std::string text;
    size_t maxBytes;
    std::string expected;
  } cases[] = {
      {"short enough", "plain", 10, "plain"},
      {"cut between letters", "abcdef", 3, "abc..."},
      {"a two-byte character that would straddle the cut", "a\xC3\xA9\xC3\xA9", 4, "a\xC3\xA9..."},
      {"a four-byte character that would straddle the cut", "\xF0\x9F\x8F\x81x", 3, "..."},
      {"a lead byte with its tail missing", "ab\xC3", 10, "ab\\xC3"},
      {"a stray continuation byte", "\x80z", 10, "\\x80z"},
      {"an overlong form", "\xC0\xAFz", 10, "\\xC0\\xAFz"},
      {"a surrogate", "\xED\xA0\x80", 20, "\\xED\\xA0\\x80"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ShortenUtf8(c.text, c.maxBytes), c.expected);
  }
}

TEST(Utf8Test, CharactersAreReadWithTheirLengthAndBrokenBytesAsReplacements) {
  const struct {
    const char* name;
    std::string text;
    char32_t code;
    // Bytes taken from the front; 1 for a broken sequence, so E2 82 without its third byte takes
    // just E2.
    size_t length;
  } cases[] = {
      {"ASCII", "a", U'a', 1},
      {"two bytes", "\xCC\x81x", U'\u0301', 2},
      {"three bytes", "\xE2\x82\xAC", U'\u20AC', 3},
      {"four bytes", "\xF0\x9F\x8F\x81", U'\U0001F3C1', 4},
      {"a lead byte with its tail missing", "\xE2\x82", 0xFFFD, 1},
      {"a stray continuation byte", "\x80", 0xFFFD, 1},
      {"an overlong form", "\xC0\xAF", 0xFFFD, 1},
      {"a surrogate", "\xED\xA0\x80", 0xFFFD, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Utf8Character read = DecodeUtf8(c.text);
    EXPECT_EQ(read.code, c.code);
    EXPECT_EQ(read.length, c.length);
  }
}

TEST(Utf8Test, ControlCharactersAreEscapedAsJsonWritesThemAndAllElseIsKept) {
  const struct {
    const char* name;
    // A std::string, since a NUL can sit inside; that row passes its length 6, or the text would
    // end at "sp".
    std::string text;
    std::string expected;
  } cases[] = {
      {"a NUL inside", std::string("sp\0eed", 6), "sp\\u0000eed"},
      {"line breaks and a tab", "a\nb\r\tc", "a\\nb\\r\\tc"},
      {"escape and delete", "\x1b[2J\x7f", "\\u001b[2J\\u007f"},
      {"a C1 control", "x\xC2\x9By", "x\\u009by"},
      {"letters beside them", "\xC2\xA0\xC3\xA9\xE2\x82\xAC", "\xC2\xA0\xC3\xA9\xE2\x82\xAC"},
      {"a lead byte at the end", "z\xC2", "z\xC2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(EscapeControlCharacters(c.text), c.expected);
  }
}

}  // namespace
}  // namespace Engine
