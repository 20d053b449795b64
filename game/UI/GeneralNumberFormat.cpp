#include "game/UI/GeneralNumberFormat.h"

#include <fmt/format.h>

#include <cmath>
#include <iterator>

namespace Tarnwick::UI {

void FormatGeneralNumber(std::string& text, float value, char decimalSeparator) {
  text.clear();
  // printf's general format writes "NAN" and "INF"; a label spells them out.
  if (std::isnan(value)) {
    text = "NaN";
    return;
  }
  if (std::isinf(value)) {
    text = value > 0 ? "Infinity" : "-Infinity";
    return;
  }
  // Without the locale flag the text has a point whatever the process's locale.
  fmt::format_to(std::back_inserter(text), "{:.7G}", value);
  if (const std::size_t point = text.find('.'); point != std::string::npos) text[point] = decimalSeparator;
}

}  // namespace Tarnwick::UI
