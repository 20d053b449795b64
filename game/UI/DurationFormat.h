#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Tarnwick::UI {

/// Why a duration could not be written: the place in the pattern (its length when the fault is
/// the duration itself or the pattern's end) and the reason.
struct DurationFormatError {
  std::size_t position = 0;
  std::string_view reason;
};

/// Writes `seconds`, rounded to the nearest millisecond (halves away from zero), into `text`
/// through a custom duration pattern:
///   d to dddddddd  whole days, padded with zeros to the number of letters
///   h, hh          hours of the day (0..23); m, mm minutes; s, ss seconds (0..59), hh pads to two
///   f to fffffff   the first 1..7 digits of the fraction of a second
///   F to FFFFFFF   the same without trailing zeros (nothing when they are all zero)
///   'text', \c     the quoted text, the one character after a backslash
/// A pattern of a single specifier takes a leading % ("%s"); % before a specifier letter makes that
/// letter a specifier of its own anywhere in a pattern. Every other character must be quoted or
/// escaped. The sign of a negative duration is not written. `text` is cleared first and keeps its
/// capacity, so that a label written every frame allocates nothing once it is long enough.
std::optional<DurationFormatError> FormatDuration(std::string& text, double seconds, std::string_view pattern);

}  // namespace Tarnwick::UI
