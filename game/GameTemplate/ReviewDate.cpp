/*
 * Converts review dates between text and calendar fields, and decides whether a new request is
 * due. ParseReviewDate moves one cursor through the text with ReadNumber and ReadChar, then checks
 * the fields together. SecondsBetween turns both dates into seconds through CivilSeconds, which
 * needs valid fields such as the parser returns.
 */
#include "game/GameTemplate/ReviewDate.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace Tarnwick::GameTemplate {

namespace {

// Reads exactly `digits` decimal digits at `at`, advancing it; nothing when they are not there.
std::optional<int> ReadNumber(std::string_view text, size_t& at, size_t digits) {
  // The length check keeps the reads below inside the text; the cursor moves only once all the
  // digits are accepted.
  if (at + digits > text.size()) return std::nullopt;
  int value = 0;
  for (size_t i = 0; i < digits; ++i) {
    const char c = text[at + i];
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  at += digits;
  return value;
}

bool ReadChar(std::string_view text, size_t& at, char expected) {
  if (at >= text.size() || text[at] != expected) return false;
  ++at;
  return true;
}

std::chrono::sys_seconds CivilSeconds(const ReviewDate& date) {
  using namespace std::chrono;
  // The local fields go onto the UTC-based day count unconverted; only differences between two
  // such values are meaningful.
  const sys_days day = year_month_day{year{date.year}, month{static_cast<unsigned>(date.month)},
                                      std::chrono::day{static_cast<unsigned>(date.day)}};
  return day + hours{date.hour} + minutes{date.minute} + seconds{date.second};
}

}  // namespace

std::string FormatReviewDate(const ReviewDate& date) {
  char text[32];
  // Zero padding gives the fixed widths the parser demands: March is written "03", since "3/"
  // would be refused.
  std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", date.month, date.day, date.year, date.hour,
                date.minute, date.second);
  return text;
}

std::optional<ReviewDate> ParseReviewDate(std::string_view text) {
  size_t at = 0;
  ReviewDate date;
  const auto month = ReadNumber(text, at, 2);
  if (!month || !ReadChar(text, at, '/')) return std::nullopt;
  const auto day = ReadNumber(text, at, 2);
  if (!day || !ReadChar(text, at, '/')) return std::nullopt;
  const auto year = ReadNumber(text, at, 4);
  if (!year) return std::nullopt;
  date.year = *year;
  date.month = *month;
  date.day = *day;
  // Ten characters make a complete date and leave the time at its zero defaults. Anything further
  // must be a full time: a single trailing space is refused because no hour follows it.
  if (at < text.size()) {
    if (!ReadChar(text, at, ' ')) return std::nullopt;
    const auto hour = ReadNumber(text, at, 2);
    if (!hour || !ReadChar(text, at, ':')) return std::nullopt;
    const auto minute = ReadNumber(text, at, 2);
    if (!minute || !ReadChar(text, at, ':')) return std::nullopt;
    const auto second = ReadNumber(text, at, 2);
    if (!second || at != text.size()) return std::nullopt;
    date.hour = *hour;
    date.minute = *minute;
    date.second = *second;
  }
  const std::chrono::year_month_day civil{std::chrono::year{date.year},
                                          std::chrono::month{static_cast<unsigned>(date.month)},
                                          std::chrono::day{static_cast<unsigned>(date.day)}};
  // The calendar check knows month lengths and leap years: 02/29/2024 passes, 02/29/2023 does not.
  // Fields built from digits cannot be negative, so the time needs upper limits only.
  if (!civil.ok() || date.hour > 23 || date.minute > 59 || date.second > 59) return std::nullopt;
  return date;
}

ReviewDate LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm counts years from 1900 and months from 0, so 124 and 0 become January 2024.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

double SecondsBetween(const ReviewDate& from, const ReviewDate& to) {
  return static_cast<double>((CivilSeconds(to) - CivilSeconds(from)).count());
}

bool ShouldRequestReview(int levelIndex, int minLevel, double elapsedSeconds, int minSeconds) {
  // Both limits are inclusive: with minLevel 3 and minSeconds 60, level 3 after exactly 60 seconds
  // qualifies.
  return levelIndex >= minLevel && elapsedSeconds >= static_cast<double>(minSeconds);
}

}  // namespace Tarnwick::GameTemplate
