/*
 * Turns the text value of a tutorial event into the integer that the analytics back-ends send.
 */
#include "game/Analytics/Backends/StepIndex.h"

#include <charconv>
#include <string>

#include "engine/base/log.h"

namespace Tarnwick::Analytics {

int StepIndexOf(const AnalyticsManager::AnalyticEvent& e, std::string_view backEnd) {
  if (!e.Value) return 0;
  const std::string& text = *e.Value;
  int step = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), step);
  // Parsing must also reach the end of the text: "12" gives 12 and "-2" gives -2, while "3a" stops
  // after the 3 and is refused, as are " 3", "+3" and a number too large for int.
  if (error == std::errc() && end == text.data() + text.size() && !text.empty()) return step;
  Engine::Log::Error("the tutorial step value \"" + text + "\" is not a decimal integer; step 0 is sent", backEnd);
  return 0;
}

}  // namespace Tarnwick::Analytics
