// The duration patterns: every specifier at several durations, quoting and escapes, rounding to
// the millisecond with halves away from zero, negative durations written without their sign, and
// the patterns that are refused.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "game/UI/DurationFormat.h"

namespace Tarnwick::UI {
namespace {

// Formats a duration that is expected to succeed. A refusal fails the test with its reason but
// does not stop it, so a table runs on to its remaining cases.
std::string Written(double seconds, const char* pattern) {
  std::string text;
  const auto error = FormatDuration(text, seconds, pattern);
  // The streamed part is evaluated just when the expectation fails, so error-> is not touched
  // while there is no error.
  EXPECT_FALSE(error) << pattern << " refused: " << error->reason;
  return text;
}

TEST(DurationFormat, WritesEverySpecifier) {
  // 1 day, 2 h, 3 min, 4.5678 s (4.568 once rounded); 12 h 34 min 56.05 s; 25 h; 12345678 days.
  constexpr double kDhms = 93784.5678, kHalfDay = 45296.05, kDayAndHour = 90000, kManyDays = 12345678.0 * 86400;
  // Digits are cut, not rounded again: from .568, ff shows 56 rather than 57. Lowercase f pads
  // with zeros (5680000) and uppercase F drops trailing ones (568), down to nothing for the 0
  // tenths of 56.05 s. The run of d is a minimum width, so dd still writes all of 12345678. Hours
  // leave out whole days: 25 h is 1 day and hh 01.
  struct Case {
    double seconds;
    const char* pattern;
    const char* shown;
  } cases[] = {
      {kDhms, "%d", "1"},
      {kDhms, "dd", "01"},
      {kDhms, "dddddddd", "00000001"},
      {kManyDays, "%d", "12345678"},
      {kManyDays, "dddddddd", "12345678"},
      {kManyDays, "dd", "12345678"},
      {kDhms, "%h", "2"},
      {kDhms, "hh", "02"},
      {kHalfDay, "%h", "12"},
      {kDayAndHour, "hh", "01"},
      {kDayAndHour, "%d", "1"},
      {kDhms, "%m", "3"},
      {kDhms, "mm", "03"},
      {kHalfDay, "%m", "34"},
      {kDhms, "%s", "4"},
      {kDhms, "ss", "04"},
      {kHalfDay, "ss", "56"},
      {kDhms, "%f", "5"},
      {kDhms, "ff", "56"},
      {kDhms, "fff", "568"},
      {kDhms, "fffffff", "5680000"},
      {kHalfDay, "ff", "05"},
      {kDhms, "%F", "5"},
      {kDhms, "FF", "56"},
      {kDhms, "FFFFFFF", "568"},
      {kHalfDay, "%F", ""},
      {kHalfDay, "FFF", "05"},
      {kDayAndHour, "FFFFFFF", ""},
      {0, "%d", "0"},
      {0, "ss\\.FFF", "00."},
      {0, "hh\\:mm\\:ss\\.fff", "00:00:00.000"},
      {kDhms, "d\\.hh\\:mm\\:ss\\.fff", "1.02:03:04.568"},
      {kHalfDay, "hh\\:mm\\:ss", "12:34:56"},
      // % makes one letter a specifier of its own anywhere.
      {kHalfDay, "%h%m", "1234"},
  };
  for (const Case& c : cases) EXPECT_EQ(Written(c.seconds, c.pattern), c.shown) << c.seconds << " " << c.pattern;
}

TEST(DurationFormat, QuotesAndEscapesWriteTheirTextUnchanged) {
  // A doubled quote is no escaped quote: 'it''s' is two quoted pieces side by side and writes its.
  // Inside quotes a backslash is ordinary text. Outside, it covers one character, so in \ss the
  // first s is text and the second a specifier, giving s4.
  struct Case {
    const char* pattern;
    const char* shown;
  } cases[] = {
      {"hh':'mm", "02:03"}, {"'d'd", "d1"},   {"'time left: 'ss's'", "time left: 04s"},
      {"'it''s'", "its"},   {"''ss", "04"},   {"'a\\b'ss", "a\\b04"},
      {"\\\\ss", "\\04"},   {"\\'ss", "'04"}, {"\\%ss", "%04"},
      {"\\ss", "s4"},       {"ss\\ ", "04 "},
  };
  for (const Case& c : cases) EXPECT_EQ(Written(93784.5678, c.pattern), c.shown) << c.pattern;
}

TEST(DurationFormat, RoundsToTheMillisecondWithHalvesAwayFromZero) {
  // Rounding goes to the millisecond, whatever the pattern shows: 4.5 s under %s stays 4 instead
  // of becoming 5. It comes before the split into fields, which is how 59999.51 ms turns into a
  // full minute with no seconds. 1.2344 s is 1234.4 ms and rounds down to 1234.
  struct Case {
    double seconds;
    const char* pattern;
    const char* shown;
  } cases[] = {
      {4.5, "%s", "4"},
      {4.5, "ss\\.ff", "04.50"},
      {0.0625, "fff", "063"},   // 62.5 ms, exact in binary: the half goes up, not to the even 62
      {0.1875, "fff", "188"},   // 187.5 ms
      {-0.0625, "fff", "063"},  // away from zero also below it
      {0.00049, "fffffff", "0000000"},
      {59.99951171875, "mm\\:ss\\.fff", "01:00.000"},  // 59999.51 ms carries into the minute
      {1.2344, "FFFFFFF", "234"},
  };
  for (const Case& c : cases) EXPECT_EQ(Written(c.seconds, c.pattern), c.shown) << c.seconds << " " << c.pattern;
}

TEST(DurationFormat, NegativeDurationsAreWrittenWithoutTheirSign) {
  // Nothing in the text tells -0.2 from 0.2, so a caller that wants a minus has to write it
  // itself.
  EXPECT_EQ(Written(-0.2, "ss"), "00");
  EXPECT_EQ(Written(-0.2, "ss\\.ff"), "00.20");
  // 3725.5 s is 1 h, 2 min and 5.5 s; the fields are split from the size of the duration, not from
  // the negative number.
  EXPECT_EQ(Written(-3725.5, "hh\\:mm\\:ss\\.f"), "01:02:05.5");
  EXPECT_EQ(Written(-90000, "%d\\.hh"), "1.01");
}

TEST(DurationFormat, RefusesPatternsThatBreakTheSyntaxAndSaysWhere) {
  // The position is the index where the offending piece starts: the bare colon in ss:mm at 2, the
  // unclosed quote in ss'open at 2, an overlong run such as hhh at its first letter. Separators
  // need a quote or a backslash, and a single letter that is the whole pattern needs a % before
  // it.
  struct Case {
    const char* pattern;
    size_t position;
  } cases[] = {
      {"", 0},          {"s", 0},        {"d", 0},        {"%", 0},     {"%%", 0},  {"%x", 0},
      {"ss%", 2},       {"ss:mm", 2},    {"ss mm", 2},    {"hhh", 0},   {"mmm", 0}, {"sss", 0},
      {"ddddddddd", 0}, {"ffffffff", 0}, {"FFFFFFFF", 0}, {"SS", 0},    {"HH", 0},  {"'open", 0},
      {"ss'open", 2},   {"ss\\", 2},     {"\"ss\"", 0},   {"ss.ff", 2}, {"tt", 0},  {"12", 0},
  };
  for (const Case& c : cases) {
    std::string text = "kept";
    const auto error = FormatDuration(text, 93784.5678, c.pattern);
    // An assertion, since the checks below read through error.
    ASSERT_TRUE(error) << c.pattern;
    EXPECT_EQ(error->position, c.position) << c.pattern;
    EXPECT_FALSE(error->reason.empty()) << c.pattern;
  }
}

TEST(DurationFormat, RefusesDurationsItCannotHold) {
  // Besides NaN and the infinities, 100000000 days is the first whole number of days refused, in
  // either direction.
  for (double seconds : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                         -std::numeric_limits<double>::infinity(), 1e8 * 86400, -1e8 * 86400}) {
    std::string text;
    EXPECT_TRUE(FormatDuration(text, seconds, "%d")) << seconds;
  }
  std::string text;
  // One day less is accepted and fills eight digits, the longest run of d that a pattern may hold.
  EXPECT_FALSE(FormatDuration(text, (1e8 - 1) * 86400, "%d"));
  EXPECT_EQ(text, "99999999");
}

}  // namespace
}  // namespace Tarnwick::UI
