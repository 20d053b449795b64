#pragma once

#include <string>

namespace Tarnwick::UI {

/// Writes `value` into `text` in the general numeric format: at most seven significant digits,
/// rounded, without trailing zeros; in exponent form ("1.234568E+07", "1E-05") when the exponent
/// is below -4 or seven or more; "NaN", "Infinity" and "-Infinity" for the values that are not
/// numbers. `decimalSeparator` stands between the whole and the fractional digits. `text` is
/// cleared first and keeps its capacity, so that a label written every frame allocates nothing
/// once it is long enough.
void FormatGeneralNumber(std::string& text, float value, char decimalSeparator);

}  // namespace Tarnwick::UI
