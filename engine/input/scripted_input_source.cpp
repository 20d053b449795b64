/*
 * Turns timeline text into a list of timed entries and replays them as input events. Load reads
 * the file within a size limit and passes the text to Parse, which checks it line by line and
 * stops at the first bad one. Poll then moves a cursor through the entries and never goes back,
 * which works because Parse refuses decreasing times. Places stay fractions until Poll, when the
 * frame's screen size is known.
 */
#include "engine/input/scripted_input_source.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/input/key.h"

namespace Engine {
namespace {

// Strips blanks from both ends without copying, so the result points into the caller's text.
// Carriage returns count as blanks, which lets files with CRLF line endings parse. For "  ab " the
// first kept index is 2 and the last is 3, giving a length of 2.
std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

/// The words of `text`, split at spaces and tabs.
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  while (!(text = Trim(text)).empty()) {
    const auto gap = text.find_first_of(" \t");
    words.push_back(text.substr(0, gap));
    // The rest still starts with its blank, which the next Trim removes, so a run of blanks yields
    // no empty words.
    text = gap == std::string_view::npos ? std::string_view{} : text.substr(gap);
  }
  return words;
}

std::optional<float> Fraction(std::string_view text) {
  float value = 0;
  const auto [rest, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be consumed, so "0.5x" is refused. The range test is written as a negation
  // so that NaN, which from_chars can parse, fails it as well.
  if (error != std::errc{} || rest != text.data() + text.size() || !(value >= 0 && value <= 1)) return std::nullopt;
  return value;
}

}  // namespace

Expected<ScriptedInputSource> ScriptedInputSource::Load(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return Error{path + ": cannot open the input timeline"};
  std::string text;
  char piece[64 * 1024];
  // The last read usually comes up short and sets the fail state, so gcount is what keeps that
  // final piece from being lost.
  while (file.read(piece, sizeof piece) || file.gcount() > 0) {
    text.append(piece, static_cast<size_t>(file.gcount()));
    if (text.size() > kMaxFileBytes)
      return Error{path + ": the input timeline is larger than " + std::to_string(kMaxFileBytes / (1024 * 1024)) +
                   " MiB, the most a timeline may hold"};
  }
  if (file.bad()) return Error{path + ": cannot read the input timeline"};
  return Parse(text, path);
}

Expected<ScriptedInputSource> ScriptedInputSource::Parse(std::string_view text, std::string_view fileName) {
  ScriptedInputSource source;
  int lineNumber = 0;
  while (!text.empty()) {
    ++lineNumber;
    const auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    // The comment is cut off before trimming, so a line holding only a comment becomes empty and
    // is skipped, though it still counts in lineNumber. Without a '#', find returns npos and the
    // whole line is kept.
    line = Trim(line.substr(0, line.find('#')));
    if (line.empty()) continue;

    const auto fail = [&](const std::string& message) {
      return Error{std::string(fileName) + ":" + std::to_string(lineNumber) + ": " + message};
    };
    const auto gap = line.find_first_of(" \t");
    const std::string_view timeText = line.substr(0, gap);
    const std::string_view action = gap == std::string_view::npos ? std::string_view{} : Trim(line.substr(gap));
    Entry entry;
    const auto [rest, error] = std::from_chars(timeText.data(), timeText.data() + timeText.size(), entry.time);
    // from_chars also accepts "inf" and "nan", so the finite check is needed besides the sign
    // check.
    if (error != std::errc{} || rest != timeText.data() + timeText.size() || !std::isfinite(entry.time) ||
        entry.time < 0)
      return fail("expected a time in seconds (a number 0 or above), found '" + std::string(timeText) + "'");
    const std::vector<std::string_view> words = Words(action);
    // The empty test must come first, as a line with only a time has no words[0] to compare.
    if (words.empty() || (words[0] != "press" && words[0] != "release"))
      return fail("expected 'press' or 'release' after the time, found '" + std::string(action) + "'");
    entry.press = words[0] == "press";
    // A key entry and a place both have three words, so "key" is tested before the words are read
    // as numbers.
    if (words.size() == 3 && words[1] == "key") {
      const std::optional<Key> key = KeyFromName(words[2]);
      if (!key) return fail("unknown key '" + std::string(words[2]) + "'");
      entry.control = InputControl::Keyboard(*key);
    } else if (words.size() == 3) {
      const std::optional<float> x = Fraction(words[1]), y = Fraction(words[2]);
      if (!x || !y)
        return fail("expected a place on the screen as two fractions from 0 to 1 (x y), found '" +
                    std::string(words[1]) + " " + std::string(words[2]) + "'");
      entry.at = Vector2{*x, *y};
    } else if (words.size() != 1) {
      return fail("expected '" + std::string(words[0]) + "', '" + std::string(words[0]) + " X Y' or '" +
                  std::string(words[0]) + " key NAME', found '" + std::string(action) + "'");
    }
    // Equal times are allowed and keep their order in the file, so a press and its release may
    // share a time.
    if (!source.entries_.empty() && entry.time < source.entries_.back().time) {
      std::ostringstream message;
      message << "time " << entry.time << " is before the previous entry's " << source.entries_.back().time
              << " (times must not decrease)";
      return fail(message.str());
    }
    // The entry holds values and no views into the text, so Load's local buffer may go away after
    // parsing.
    source.entries_.push_back(entry);
  }
  return source;
}

void ScriptedInputSource::Poll(double frameStartTime, Vector2 screenSize, std::vector<InputEvent>& events) {
  // The tolerance absorbs the float rounding of frame deltas summed into the game clock.
  constexpr double kTolerance = 1e-6;
  // Stops at the first entry not yet due, and next_ keeps the place for the next frame. If 30
  // summed deltas give 0.4999999 instead of 0.5, an entry at 0.5 is still due, since the gap of
  // 1e-7 is within the tolerance.
  for (; next_ < entries_.size() && entries_[next_].time <= frameStartTime + kTolerance; ++next_) {
    const Entry& entry = entries_[next_];
    std::optional<Vector2> at;
    if (entry.at) {
      // On an 800 by 600 screen, 0.5 0.25 becomes the pixel position (400, 150).
      at = Vector2{entry.at->x * screenSize.x, entry.at->y * screenSize.y};
      events.push_back(InputEvent::Move(*at));
    }
    // An entry with a place gives two events, the move and then the press or release, both at the
    // same position. Without one, the event carries no position and the pointer stays where it
    // was.
    events.push_back(entry.press ? InputEvent::Down(entry.control, at) : InputEvent::Up(entry.control, at));
  }
}

}  // namespace Engine
