// The general numeric format of the number labels: seven significant digits, the exponent form
// past them and for small numbers, the separator given, and the values that are not numbers.

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "game/UI/GeneralNumberFormat.h"

namespace Tarnwick::UI {
namespace {

TEST(GeneralNumberFormat, WritesSevenSignificantDigitsAndTheExponentFormPastThem) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  struct Case {
    float value;
    char separator;
    const char* shown;
  } cases[] = {
      {2.5f, '.', "2.5"},
      {2.5f, ',', "2,5"},
      {-3, '.', "-3"},
      {0, '.', "0"},
      {1.0f / 3, '.', "0.3333333"},
      // The float nearest 0.099999964: the shortest text that reads back would be all nine digits.
      {0.099999964f, '.', "0.09999996"},
      {0.099999964f, ',', "0,09999996"},
      {1234567, '.', "1234567"},
      {12345678, '.', "1.234568E+07"},
      {12345678, ',', "1,234568E+07"},
      {9999999, '.', "9999999"},
      {0.0001f, '.', "0.0001"},
      {0.00001f, '.', "1E-05"},
      {-0.000012345678f, ',', "-1,234568E-05"},
      {std::numeric_limits<float>::max(), '.', "3.402823E+38"},
      {std::numeric_limits<float>::denorm_min(), '.', "1.401298E-45"},
      {std::numeric_limits<float>::quiet_NaN(), ',', "NaN"},
      {kInf, '.', "Infinity"},
      {-kInf, '.', "-Infinity"},
  };
  std::string text = "what the label held before";
  for (const Case& c : cases) {
    FormatGeneralNumber(text, c.value, c.separator);
    EXPECT_EQ(text, c.shown) << c.value << " with '" << c.separator << "'";
  }
}

}  // namespace
}  // namespace Tarnwick::UI
