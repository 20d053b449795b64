/*
 * Writes a duration as text through a pattern of specifier letters. The seconds are rounded to
 * whole milliseconds and split into parts once, then the pattern is read from left to right, each
 * piece appending to the text. An error found midway returns at once and leaves what was already
 * written in the text.
 */
#include "game/UI/DurationFormat.h"

#include <cmath>
#include <cstdint>

namespace Tarnwick::UI {
namespace {

constexpr int64_t kMillisecondsPerDay = 86'400'000;
// The longest day specifier holds eight digits; a longer duration is beyond any timer.
constexpr double kMaxMilliseconds = 1e8 * kMillisecondsPerDay;

// Collects digits from the lowest up, then appends them in reverse after the padding: 7 at width 2
// gives "07". The value must not be negative; 20 characters hold any such int64_t, and the do loop
// gives zero its one digit.
void AppendPadded(std::string& text, int64_t value, int width) {
  char digits[20];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value > 0);
  for (int i = count; i < width; ++i) text += '0';
  while (count > 0) text += digits[--count];
}

// 0 also means that the letter is not a specifier, which the parser relies on.
int MaxRun(char letter) {
  switch (letter) {
    case 'd':
      return 8;
    case 'h':
    case 'm':
    case 's':
      return 2;
    case 'f':
    case 'F':
      return 7;
    default:
      return 0;
  }
}

/// The duration's parts, without its sign.
struct Parts {
  int64_t days, hours, minutes, seconds;
  int64_t fraction;  // in ten-millionths of a second, as the seven fraction digits read it
};

void AppendSpecifier(std::string& text, const Parts& parts, char letter, int run) {
  switch (letter) {
    case 'd':
      return AppendPadded(text, parts.days, run);
    case 'h':
      return AppendPadded(text, parts.hours, run);
    case 'm':
      return AppendPadded(text, parts.minutes, run);
    case 's':
      return AppendPadded(text, parts.seconds, run);
    default:
      break;
  }
  int64_t digits = parts.fraction;
  // Cuts off digits without rounding: 250 ms is 2500000, and a run of 2 leaves 25.
  for (int i = run; i < 7; ++i) digits /= 10;
  if (letter == 'f') return AppendPadded(text, digits, run);
  // The width shrinks along with the digits, so leading zeros survive: 50 ms under FFF goes from
  // 50 at width 3 to 5 at width 2, written "05".
  while (run > 0 && digits % 10 == 0) {
    digits /= 10;
    --run;
  }
  if (run > 0) AppendPadded(text, digits, run);
}

}  // namespace

std::optional<DurationFormatError> FormatDuration(std::string& text, double seconds, std::string_view pattern) {
  text.clear();
  if (pattern.empty()) return DurationFormatError{0, "the pattern is empty"};
  if (pattern.size() == 1) return DurationFormatError{0, "a single specifier is written with a leading %"};
  const double rounded = std::round(seconds * 1000);  // std::round takes halves away from zero
  // Written as a negated "less than" so that NaN fails too, before the cast to an integer, which
  // would be undefined for it.
  if (!(std::fabs(rounded) < kMaxMilliseconds))
    return DurationFormatError{pattern.size(), "the duration is not finite or longer than 99999999 days"};
  const auto milliseconds = static_cast<int64_t>(std::fabs(rounded));
  // For example, 90061500 ms gives 1 day, 1 hour, 1 minute, 1 second and a fraction of 5000000.
  const Parts parts{milliseconds / kMillisecondsPerDay, milliseconds / 3'600'000 % 24, milliseconds / 60'000 % 60,
                    milliseconds / 1000 % 60, milliseconds % 1000 * 10'000};

  for (size_t i = 0; i < pattern.size();) {
    const char c = pattern[i];
    if (c == '\'') {
      const size_t close = pattern.find('\'', i + 1);
      if (close == std::string_view::npos) return DurationFormatError{i, "a quote is not closed"};
      text.append(pattern.substr(i + 1, close - i - 1));
      i = close + 1;
    } else if (c == '\\') {
      if (i + 1 == pattern.size()) return DurationFormatError{i, "a backslash ends the pattern"};
      text += pattern[i + 1];
      i += 2;
    } else if (c == '%') {
      if (i + 1 == pattern.size() || MaxRun(pattern[i + 1]) == 0)
        return DurationFormatError{i, "% is not followed by a specifier letter"};
      // Takes one letter only, so "%hh" writes the hours twice, each without padding.
      AppendSpecifier(text, parts, pattern[i + 1], 1);
      i += 2;
    } else if (const int maxRun = MaxRun(c); maxRun > 0) {
      size_t end = i + 1;
      while (end < pattern.size() && pattern[end] == c) ++end;
      const int run = static_cast<int>(end - i);
      if (run > maxRun) return DurationFormatError{i, "a specifier is repeated more often than it has digits"};
      AppendSpecifier(text, parts, c, run);
      i = end;
    } else {
      return DurationFormatError{i, "a character that is not a specifier must be quoted or escaped"};
    }
  }
  return std::nullopt;
}

}  // namespace Tarnwick::UI
