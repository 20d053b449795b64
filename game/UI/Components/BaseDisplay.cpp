/*
 * Turns a pattern and a value's text into a label's text. Derived displays pass their value to
 * UpdateValue, which formats it into a reused buffer and hands that to the label only if the whole
 * pattern was valid.
 */
#include "game/UI/Components/BaseDisplay.h"

#include <fmt/format.h>

#include <cstddef>
#include <optional>

#include "engine/base/log.h"
#include "engine/core/entity.h"
#include "engine/core/reflect.h"

namespace Tarnwick::UI::Components {
namespace {

/// Why a pattern cannot show a value, and where in it.
struct PatternError {
  std::size_t position = 0;
  std::string reason;
};

/// Writes `pattern` into `text` with `value` in place of each `{0}` and single braces for `{{`
/// and `}}`. `text` is cleared first and keeps its capacity: the displays format every frame.
std::optional<PatternError> FormatPattern(std::string& text, std::string_view pattern, std::string_view value) {
  text.clear();
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    const bool doubled = i + 1 < pattern.size() && pattern[i + 1] == c;
    if (c == '}') {
      if (!doubled) return PatternError{i, "a '}' that closes nothing (a brace is written '}}')"};
      text += '}';
      // Skips the second brace of the pair, which would otherwise be read as a new one.
      ++i;
    } else if (c != '{') {
      text += c;
    } else if (doubled) {
      text += '{';
      ++i;
    } else {
      const std::size_t close = pattern.find('}', i);
      if (close == std::string_view::npos)
        return PatternError{i, "a '{' that nothing closes (a brace is written '{{')"};
      const std::string_view placeholder = pattern.substr(i, close - i + 1);
      if (placeholder != "{0}") return PatternError{i, fmt::format("'{}' is not the placeholder {{0}}", placeholder)};
      text += value;
      // Resumes after the placeholder's closing brace, so that brace is never taken for an
      // unmatched one.
      i = close;
    }
  }
  return std::nullopt;
}

}  // namespace

void BaseDisplay::Awake() { textMesh = GetEntity().GetComponent<Engine::Text>(); }

void BaseDisplay::UpdateValue(std::string_view value) {
  if (const auto error = FormatPattern(text_, pattern, value)) {
    if (reportedPattern_ != pattern) {
      reportedPattern_ = pattern;
      const std::string& entity = GetEntity().GetName();
      Engine::Log::Error(
          fmt::format("{} on '{}': the field 'pattern' (\"{}\") cannot show a value: at character {}, {}",
                      GetType().Name(), entity, pattern, error->position, error->reason),
          entity);
    }
    // On failure `text_` may hold a half-built text, so it must not reach the label.
    return;
  }
  // Empty can mean "nothing reported", since an empty pattern never fails.
  reportedPattern_.clear();
  textMesh->SetText(text_);
}

ENGINE_REFLECT(Tarnwick::UI::Components::BaseDisplay, Engine::Component) {
  type.Field("pattern", &BaseDisplay::pattern);
  type.Field("textMesh", &BaseDisplay::textMesh);
}

}  // namespace Tarnwick::UI::Components
