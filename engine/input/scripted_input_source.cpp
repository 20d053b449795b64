#include "engine/input/scripted_input_source.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace Engine {
namespace {

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

Expected<ScriptedInputSource> ScriptedInputSource::Load(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return Error{path + ": cannot open the input timeline"};
  std::ostringstream text;
  text << file.rdbuf();
  if (file.bad()) return Error{path + ": cannot read the input timeline"};
  return Parse(text.str(), path);
}

Expected<ScriptedInputSource> ScriptedInputSource::Parse(std::string_view text, std::string_view fileName) {
  ScriptedInputSource source;
  int lineNumber = 0;
  while (!text.empty()) {
    ++lineNumber;
    const auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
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
    if (error != std::errc{} || rest != timeText.data() + timeText.size() || !std::isfinite(entry.time) ||
        entry.time < 0)
      return fail("expected a time in seconds (a number 0 or above), found '" + std::string(timeText) + "'");
    if (action == "press")
      entry.press = true;
    else if (action == "release")
      entry.press = false;
    else
      return fail("expected 'press' or 'release' after the time, found '" + std::string(action) + "'");
    if (!source.entries_.empty() && entry.time < source.entries_.back().time) {
      std::ostringstream message;
      message << "time " << entry.time << " is before the previous entry's " << source.entries_.back().time
              << " (times must not decrease)";
      return fail(message.str());
    }
    source.entries_.push_back(entry);
  }
  return source;
}

void ScriptedInputSource::Poll(double frameStartTime, std::vector<InputEvent>& events) {
  // The tolerance absorbs the float rounding of frame deltas summed into the game clock.
  constexpr double kTolerance = 1e-6;
  for (; next_ < entries_.size() && entries_[next_].time <= frameStartTime + kTolerance; ++next_) {
    const InputControl press = InputControl::PointerPress();
    events.push_back(entries_[next_].press ? InputEvent::Down(press) : InputEvent::Up(press));
  }
}

}  // namespace Engine
