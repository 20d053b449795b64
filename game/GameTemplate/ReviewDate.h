#pragma once
// The date of the last store-review request as the preferences keep it: "MM/dd/yyyy HH:mm:ss",
// local time, 24-hour clock. Written and read with plain integers, never through the C locale, so
// a date saved under one language setting reads back the same under any other.

#include <optional>
#include <string>
#include <string_view>

namespace Tarnwick::GameTemplate {

/// A local civil date and time, to the second. The defaults are the moment a review date reads as
/// before any request, 01/01/2000 00:00:00.
struct ReviewDate {
  int year = 2000;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

/// "MM/dd/yyyy HH:mm:ss".
std::string FormatReviewDate(const ReviewDate& date);
/// Reads "MM/dd/yyyy HH:mm:ss" or the date alone, "MM/dd/yyyy" (midnight); nothing for any other
/// text or an impossible date or time.
std::optional<ReviewDate> ParseReviewDate(std::string_view text);
/// The device's local date and time now.
ReviewDate LocalNow();
/// Seconds from `from` to `to` (negative when `to` is earlier). Both are taken as civil times,
/// so a daylight-saving change between them is not counted: an hour either way is immaterial for
/// spacing review requests.
double SecondsBetween(const ReviewDate& from, const ReviewDate& to);

/// Whether a review is asked for after completing level `levelIndex`: from the level
/// `minLevel` on, and no sooner than `minSeconds` after the last request.
bool ShouldRequestReview(int levelIndex, int minLevel, double elapsedSeconds, int minSeconds);

}  // namespace Tarnwick::GameTemplate
