#include "writers/number_format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

namespace kestrel {
namespace {

TEST(PlainNumber, ShortestTextWithSevenSignificantDigits) {
  struct Case {
    float value;
    const char* text;
  } cases[] = {
      // Whole numbers: their digits after the sign position.
      {0.0f, " 0"}, {-0.0f, " 0"}, {12.0f, " 12"}, {2412.0f, " 2412"}, {-7.0f, "-7"},
      {1234567.0f, " 1234567"}, {9999999.0f, " 9999999"},
      // Fractions: a 0 before the point, trailing zeros dropped.
      {0.5f, " 0.5"}, {-0.25f, "-0.25"}, {0.1f, " 0.1"}, {4.5f, " 4.5"},
      {1.0f / 3.0f, " 0.3333333"}, {2.0f / 3.0f, " 0.6666667"}, {0.00025f, " 0.00025"},
      {0.001f, " 0.001"}, {123.456f, " 123.456"},
      // The float nearest 0.0001 lies just below it.
      {0.0001f, " 1E-04"},
      // Exponent form from 1E+07 up and below 1E-04.
      {1.5e8f, " 1.5E+08"}, {1.0e7f, " 1E+07"}, {12345678.0f, " 1.234568E+07"},
      {2.5e-5f, " 2.5E-05"}, {-2.5e-5f, "-2.5E-05"}, {3.4028235e38f, " 3.402823E+38"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(plainNumber(c.value), c.text);
  }
  EXPECT_EQ(consoleNumber(2.0f), " 2 ");
}

TEST(NumberField, RoundsJustifiesAndOverflows) {
  struct Case {
    float value;
    NumberField field;
    const char* text;
  } cases[] = {
      // A 0 before the point only where a position is free.
      {0.05f, {1, 7, true}, "0.0500000"},
      {-0.05f, {1, 7, true}, "-.0500000"},
      {-0.0123f, {1, 7, true}, "-.0123000"},
      {1.0f, {1, 7, true}, "1.0000000"},
      {0.0f, {1, 7, true}, "0.0000000"},
      // A value that rounds to zero from below keeps its sign.
      {-4.37e-8f, {1, 7, true}, "-.0000000"},
      {-0.0f, {1, 7, true}, "0.0000000"},
      // Rounding from the float's exact value; exact halves away from zero.
      {0.25f, {1, 1, true}, "0.3"}, {-0.25f, {2, 1, true}, "-0.3"},
      {0.35f, {1, 1, true}, "0.3"},  // 0.3499999940...
      {0.99999999f, {1, 7, true}, "1.0000000"}, {9.96f, {1, 1, true}, "%10.0"},
      // Right-justified in the positions before the point.
      {61.0f, {3, 0, true}, " 61."}, {2.0f, {1, 1, true}, "2.0"}, {12.0f, {2, 1, true}, "12.0"},
      {4.5f, {1, 1, true}, "4.5"}, {3.0f, {2, 8, true}, " 3.00000000"},
      {-0.5f, {2, 8, true}, "-0.50000000"},
      // Too wide: the value in full after a percent sign.
      {12.0f, {1, 1, true}, "%12.0"}, {1000.0f, {3, 0, true}, "%1000."},
      {-1.5f, {1, 1, true}, "%-1.5"}, {123.0f, {2, 0, false}, "%123"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(formatField(c.value, c.field), c.text);
  }
}

TEST(NumberPattern, FillsFieldsLeftToRightAndCopiesTheRest) {
  EXPECT_EQ(formatPattern("     ###.      ###.", {61.0f, 61.0f}), "      61.       61.");
  EXPECT_EQ(formatPattern("     ###.      ###.", {1000.0f, 1000.0f}), "     %1000.      %1000.");
  EXPECT_EQ(formatPattern(" #.####### #.#######", {1.0f, -0.0123f}), " 1.0000000 -.0123000");
  EXPECT_EQ(formatPattern(" NACA 4-DIGIT AIRFOIL M = #.#, P = #.#, T/C = ##.#", {2, 4, 12}),
            " NACA 4-DIGIT AIRFOIL M = 2.0, P = 4.0, T/C = 12.0");
  EXPECT_EQ(formatPattern(" THE KESTREL v#.# ", {4.5f}), " THE KESTREL v4.5 ");
  EXPECT_EQ(formatPattern(" Point Number ### = ", {7.0f}), " Point Number   7 = ");
  EXPECT_EQ(formatPattern("Angle = ##.######## Deg", {-0.5f}), "Angle = -0.50000000 Deg");
  EXPECT_EQ(formatPattern("Angle = ##.######## Deg", {-12.5f}), "Angle = %-12.50000000 Deg");
}

}  // namespace
}  // namespace kestrel

namespace kestrel {
namespace {

// Found by fuzzing: a field without decimals always shows a digit.
TEST(NumberField, WithoutDecimalsAlwaysShowsADigit) {
  EXPECT_EQ(formatField(-3.99e-31f, {1, 0, false}), "%-0");
  EXPECT_EQ(formatField(0.3f, {1, 0, false}), "0");
  EXPECT_EQ(formatField(-0.3f, {2, 0, false}), "-0");
  EXPECT_EQ(formatField(0.4f, {3, 0, true}), "  0.");
}

}  // namespace
}  // namespace kestrel

namespace kestrel {
namespace {

TEST(NumberField, ValuesThatAreNotNumbersOverflowInsteadOfCrashing) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  EXPECT_EQ(formatField(nan, {1, 7, true}), "%NaN");
  EXPECT_EQ(formatField(-inf, {1, 7, true}), "%-Inf");
  EXPECT_EQ(plainNumber(inf), " Inf");
  EXPECT_EQ(plainNumber(-inf), "-Inf");
}

}  // namespace
}  // namespace kestrel

namespace kestrel {
namespace {

/// The field text by definition: the float's exact decimal expansion rounded half away from
/// zero, then justified. Only for non-negative values that fit the field.
std::string fieldByExpansion(float value, int positions, int decimals) {
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, "%.160f", static_cast<double>(value));
  std::string text(buffer);
  const std::size_t point = text.find('.');
  std::string digits = text.substr(0, point) + text.substr(point + 1, static_cast<std::size_t>(decimals));
  if (text[point + 1 + static_cast<std::size_t>(decimals)] >= '5') {
    std::size_t i = digits.size();
    while (i-- > 0 && digits[i] == '9') digits[i] = '0';
    if (i == static_cast<std::size_t>(-1)) {
      digits.insert(digits.begin(), '1');
    } else {
      ++digits[i];
    }
  }
  std::string integer = digits.substr(0, digits.size() - static_cast<std::size_t>(decimals));
  integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size()));
  if (integer.empty() && positions > 0) integer = "0";
  const std::string fraction = "." + digits.substr(digits.size() - static_cast<std::size_t>(decimals));
  if (static_cast<int>(integer.size()) > positions) return "%" + integer + fraction;
  return std::string(static_cast<std::size_t>(positions) - integer.size(), ' ') + integer + fraction;
}

TEST(NumberField, AgreesWithTheExactDecimalExpansionEverywhere) {
  std::uint32_t state = 12345;
  auto next = [&state] { return state = state * 1664525u + 1013904223u; };
  for (int i = 0; i < 200000; ++i) {
    // Values of every magnitude from 1e-10 to 1e8, and the decimals the files use.
    const float value = static_cast<float>(std::ldexp(static_cast<double>(next() % 16777216u),
                                                      static_cast<int>(next() % 60) - 57));
    const int decimals = static_cast<int>(next() % 11);
    const std::string expected = fieldByExpansion(value, 2, decimals);
    ASSERT_EQ(formatField(value, {2, decimals, true}), expected) << value << " " << decimals;
  }
}

}  // namespace
}  // namespace kestrel
