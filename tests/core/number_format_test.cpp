#include "core/number_format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace kestrel {
namespace {

/// The pattern text of a field: "#.#######" for {1, 7, true}.
std::string patternOf(NumberField field) {
  std::string text(static_cast<std::size_t>(field.integerPositions), '#');
  if (field.point) text += '.';
  return text + std::string(static_cast<std::size_t>(field.decimals), '#');
}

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

TEST(NumberField, EdgesOfTheFixedWidthWriting) {
  // The fixed-width writing decides the fit on the rounded integer and takes the digits from a
  // fixed-point fraction: the carry across the field's end, the sign's position, every count
  // of decimals with its digits all nines, and fields with no position before the point.
  struct Case {
    float value;
    NumberField field;
    const char* text;
  } cases[] = {
      // Rounding carries into a digit the field has no room for.
      {9.99999905f, {1, 7, true}, "9.9999990"}, {9.99999999f, {1, 7, true}, "%10.0000000"},
      {99.95f, {2, 1, true}, "99.9"}, {99.96f, {2, 1, true}, "%100.0"}, {-9.96f, {2, 1, true}, "%-10.0"},
      {-0.99999999f, {1, 7, true}, "%-1.0000000"}, {-0.9999999f, {1, 7, true}, "-.9999999"},
      // Halves away from zero, and values that round to zero from below.
      {0.125f, {1, 2, true}, "0.13"}, {-0.125f, {2, 2, true}, "-0.13"},
      {-0.004f, {2, 2, true}, "-0.00"}, {-0.004f, {1, 2, true}, "-.00"},
      {-0.4f, {1, 0, false}, "%-0"}, {-0.4f, {2, 0, false}, "-0"}, {0.4f, {1, 0, false}, "0"},
      // Every count of decimals the fixed-point digits serve, its digits all nines and zeros.
      {0.5f, {1, 1, true}, "0.5"}, {0.99f, {1, 2, true}, "0.99"}, {0.999f, {1, 3, true}, "0.999"},
      {0.9999f, {1, 4, true}, "0.9999"}, {0.99999f, {1, 5, true}, "0.99999"},
      {0.999999f, {1, 6, true}, "0.999999"}, {0.9999999f, {1, 7, true}, "0.9999999"},
      {0.99999994f, {1, 8, true}, "0.99999994"}, {0.99999994f, {1, 9, true}, "0.999999940"},
      {1.0e-9f, {1, 9, true}, "0.000000001"}, {0.1f, {1, 9, true}, "0.100000001"},
      // No position before the point: only a value below 1 that shows no digit there.
      {0.5f, {0, 2, true}, ".50"}, {-0.5f, {0, 2, true}, "%-0.50"}, {1.5f, {0, 1, true}, "%1.5"},
      // Wide fields, and integer parts of many digits (the floats' exact values).
      {123456.0f, {24, 0, true}, "                  123456."},
      {3.0e15f, {17, 0, false}, " 3000000028082176"}, {-1.0e14f, {15, 0, false}, "%-100000000376832"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(formatField(c.value, c.field), c.text);
    std::string appended = "x";
    appendPattern(appended, NumberPattern(patternOf(c.field)), {c.value});
    EXPECT_EQ(appended, std::string("x") + c.text);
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
// A negative value the field rounds to zero is written as 0; one it shows, and every other
// value, is left as it is.
TEST(NumberField, ANegativeValueRoundedToZeroLosesItsSign) {
  constexpr NumberField kSeven{2, 7, true};
  const struct {
    float value;
    NumberField field;
    const char* written;
  } cases[] = {
      {-1e-8f, kSeven, " 0.0000000"},      {-0.0f, kSeven, " 0.0000000"},
      {-4.9e-8f, kSeven, " 0.0000000"},    {-6e-8f, kSeven, "-0.0000001"},
      {-0.04f, {1, 1, true}, "0.0"},       {-0.06f, {2, 1, true}, "-0.1"},
      {0.25f, kSeven, " 0.2500000"},       {-3.0f, {2, 0, false}, "-3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    const float shown = withoutNegativeZero(c.value, c.field);
    EXPECT_EQ(formatField(shown, c.field), c.written);
    if (shown == 0.0f) {
      EXPECT_FALSE(std::signbit(shown));
    }
  }
  EXPECT_TRUE(std::isnan(withoutNegativeZero(-std::numeric_limits<float>::quiet_NaN(), kSeven)));
}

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

/// The field text by definition, from the float's exact decimal expansion: rounded half away
/// from zero to the decimals; a minus sign for a value below zero (even one that rounds to 0);
/// right-justified in the positions, with a 0 before the point only where a position is free
/// (and always where there is no point); "%", the sign and the digits when they do not fit.
template <typename Real>
std::string fieldByDefinition(Real value, NumberField field) {
  // Every decimal of the value: a float's reach 150 places, a double's 1074.
  char buffer[1700];
  std::snprintf(buffer, sizeof buffer, "%.*f", std::is_same_v<Real, float> ? 160 : 1100,
                std::fabs(static_cast<double>(value)));
  const std::string text(buffer);
  const std::size_t point = text.find('.');
  const auto decimals = static_cast<std::size_t>(field.decimals);
  std::string digits = text.substr(0, point) + text.substr(point + 1, decimals);
  if (text[point + 1 + decimals] >= '5') {
    std::size_t i = digits.size();
    while (i-- > 0 && digits[i] == '9') digits[i] = '0';
    if (i == static_cast<std::size_t>(-1)) {
      digits.insert(digits.begin(), '1');
    } else {
      ++digits[i];
    }
  }
  std::string integer = digits.substr(0, digits.size() - decimals);
  integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size()));
  const bool hasPoint = field.point || field.decimals > 0;
  const std::string fraction = hasPoint ? "." + digits.substr(digits.size() - decimals) : "";
  const std::string sign = value < Real{0} ? "-" : "";
  if (integer.empty() && !hasPoint) integer = "0";
  const int used = static_cast<int>(sign.size() + integer.size());
  if (used > field.integerPositions) {
    return "%" + sign + (integer.empty() ? "0" : integer) + fraction;
  }
  if (integer.empty() && used < field.integerPositions) integer = "0";
  const std::string body = sign + integer;
  return std::string(static_cast<std::size_t>(field.integerPositions) - body.size(), ' ') + body +
         fraction;
}

TEST(NumberField, DefinitionAgreesWithTheHandPickedCases) {
  EXPECT_EQ(fieldByDefinition(-0.05f, {1, 7, true}), "-.0500000");
  EXPECT_EQ(fieldByDefinition(0.05f, {1, 7, true}), "0.0500000");
  EXPECT_EQ(fieldByDefinition(-4.37e-8f, {1, 7, true}), "-.0000000");
  EXPECT_EQ(fieldByDefinition(9.96f, {1, 1, true}), "%10.0");
  EXPECT_EQ(fieldByDefinition(-3.99e-31f, {1, 0, false}), "%-0");
  EXPECT_EQ(fieldByDefinition(0.4f, {3, 0, true}), "  0.");
  EXPECT_EQ(fieldByDefinition(-0.3f, {2, 0, false}), "-0");
  EXPECT_EQ(fieldByDefinition(0.5f, {0, 2, true}), ".50");
}

/// The fields the files use, then fields of every shape up to 12 positions and 12 decimals
/// (past the fast path's 10 decimals), and wide ones.
NumberField randomField(std::mt19937& random) {
  static constexpr NumberField kFileFields[] = {
      {1, 7, true}, {2, 1, true}, {3, 0, true}, {1, 6, true}, {4, 0, false},
      {5, 0, false}, {2, 0, true}, {2, 8, true}, {1, 1, true}, {3, 0, false}};
  const auto pick = static_cast<std::uint32_t>(random() % 16);
  if (pick < 10) return kFileFields[pick];
  if (pick < 15) {
    return {static_cast<int>(random() % 13), static_cast<int>(random() % 13), random() % 2 == 0};
  }
  return {static_cast<int>(20 + random() % 20), static_cast<int>(random() % 13), true};
}

/// Values of every exponent (any finite bit pattern), values of the files' magnitudes, halves
/// at a random number of decimals (odd multiples of 2^-(d+1)) and the floats beside them.
float randomValue(std::mt19937& random, int decimals) {
  const auto kind = static_cast<std::uint32_t>(random() % 4);
  float value = 0.0f;
  if (kind == 0) {
    do {
      const auto bits = static_cast<std::uint32_t>(random());
      std::memcpy(&value, &bits, sizeof value);
    } while (!std::isfinite(value));
    return value;
  }
  const float sign = random() % 4 == 0 ? -1.0f : 1.0f;
  if (kind == 1) {
    return sign * static_cast<float>(std::ldexp(static_cast<double>(random() % 16777216u),
                                                static_cast<int>(random() % 60) - 57));
  }
  const int d = std::min(decimals, 20);
  const double odd = static_cast<double>((random() % 8388608u) * 2u + 1u);
  value = sign * static_cast<float>(std::ldexp(odd, -(d + 1) - static_cast<int>(random() % 4)));
  if (kind == 3) value = std::nextafter(value, random() % 2 == 0 ? 1e30f : -1e30f);
  return value;
}

TEST(NumberField, AgreesWithTheExactDecimalExpansionEverywhere) {
  std::mt19937 random(20240612);
  for (int i = 0; i < 300000; ++i) {
    const NumberField field = randomField(random);
    const float value = randomValue(random, field.decimals);
    const std::string expected = fieldByDefinition(value, field);
    ASSERT_EQ(formatField(value, field), expected)
        << std::hexfloat << value << " in {" << field.integerPositions << ", " << field.decimals
        << ", " << field.point << "}";
    std::string appended = "ab";
    appendField(appended, value, field);
    ASSERT_EQ(appended, "ab" + expected) << std::hexfloat << value;
  }
}

/// The number a reader finds in a field's text: strtod of it without its blanks and its "%".
double readBack(const std::string& text) {
  return std::strtod(text.c_str() + text.find_first_not_of(" %"), nullptr);
}

/// The same double, bit for bit: -0 is not 0.
bool sameBits(double a, double b) {
  std::uint64_t x = 0, y = 0;
  std::memcpy(&x, &a, sizeof x);
  std::memcpy(&y, &b, sizeof y);
  return x == y;
}

TEST(FieldValue, IsWhatTheFieldsTextReadsBackAs) {
  const NumberField selig{2, 7, true};
  struct Case {
    float value;
    NumberField field;
  } cases[] = {
      {0.0f, selig}, {-0.0f, selig}, {0.0123456f, selig}, {-0.05f, selig}, {1.0f, selig},
      // Negative values that round to zero are written, and read, as -0.
      {-1.0e-9f, selig}, {-4.9e-8f, selig},
      // Halves away from zero; a carry into the integer digits.
      {0.5f, {1, 0, false}}, {-2.5f, {2, 0, false}}, {9.99999999f, {3, 7, true}},
      // Too wide for its field ("%" and the value), and beyond the fast way.
      {123.456f, selig}, {3.4028235e38f, {40, 7, true}}, {-1.5e20f, {24, 10, true}},
  };
  for (const Case& c : cases) {
    const std::string text = formatField(c.value, c.field);
    SCOPED_TRACE(text);
    EXPECT_TRUE(sameBits(fieldValue(c.value, c.field), readBack(text)));
  }
  EXPECT_TRUE(std::isnan(fieldValue(std::numeric_limits<float>::quiet_NaN(), selig)));
  EXPECT_EQ(fieldValue(-std::numeric_limits<float>::infinity(), selig),
            -std::numeric_limits<double>::infinity());

  std::mt19937 random(20261226);
  for (int i = 0; i < 200000; ++i) {
    const NumberField field = randomField(random);
    const float value = randomValue(random, field.decimals);
    const std::string text = formatField(value, field);
    // A field of no positions and no decimals writes no digit: no number to read.
    if (text.find_first_of("0123456789") == std::string::npos) continue;
    ASSERT_TRUE(sameBits(fieldValue(value, field), readBack(text)))
        << std::hexfloat << value << " as " << text;
  }
}

TEST(FieldValue, OfManyValuesIsEachOnesFieldValue) {
  std::mt19937 random(20261227);
  for (int round = 0; round < 200; ++round) {
    const NumberField field = randomField(random);
    std::vector<float> values(1 + static_cast<std::size_t>(round % 37));
    for (float& value : values) value = randomValue(random, field.decimals);
    // Now and then one beyond the fast way, or no number at all, among them.
    if (round % 5 == 0) values[values.size() / 2] = -1.5e20f;
    if (round % 7 == 0) values.back() = std::numeric_limits<float>::infinity();
    if (round % 11 == 0) values.front() = std::numeric_limits<float>::quiet_NaN();
    // Into every place, every other place, and back from the last of every other.
    for (const std::ptrdiff_t step : {1, 2, -2}) {
      std::vector<double> many(2 * values.size(), -7.0);
      const std::size_t first = step < 0 ? many.size() - 1 : 0;
      fieldValues(values.data(), values.size(), field, many.data() + first, step);
      for (std::size_t i = 0; i < values.size(); ++i) {
        const double one = fieldValue(values[i], field);
        const double got = many[first + static_cast<std::size_t>(static_cast<std::ptrdiff_t>(i) *
                                                                 step)];
        ASSERT_TRUE(sameBits(got, one) || (std::isnan(got) && std::isnan(one)))
            << std::hexfloat << values[i] << " in a field of " << field.decimals << " decimals";
      }
      // Nothing between the places is written.
      const auto untouched = std::count(many.begin(), many.end(), -7.0);
      EXPECT_EQ(untouched, static_cast<std::ptrdiff_t>(many.size() - values.size()) +
                               std::count(values.begin(), values.end(), -7.0f));
    }
  }
}

/// The pattern filled by definition, one character at a time: a field starts at "#" or at "."
/// before "#" and takes the run of "#", a point and the run of "#" after it; each is the next
/// value's formatField; past the last value every character is copied.
std::string patternByDefinition(const std::string& pattern, const std::vector<float>& values) {
  std::string text;
  std::size_t next = 0;
  std::size_t i = 0;
  while (i < pattern.size()) {
    const bool fieldStart = pattern[i] == '#' || (pattern[i] == '.' && i + 1 < pattern.size() &&
                                                  pattern[i + 1] == '#');
    if (!fieldStart || next == values.size()) {
      text += pattern[i++];
      continue;
    }
    NumberField field{0, 0, false};
    for (; i < pattern.size() && pattern[i] == '#'; ++i) ++field.integerPositions;
    if (i < pattern.size() && pattern[i] == '.') {
      field.point = true;
      for (++i; i < pattern.size() && pattern[i] == '#'; ++i) ++field.decimals;
    }
    text += formatField(values[next++], field);
  }
  return text;
}

/// formatPattern and appendPattern (after some text) with up to four values.
std::pair<std::string, std::string> bothPatternForms(const std::string& pattern,
                                                     const std::vector<float>& v) {
  std::string appended = "line ";
  switch (v.size()) {
    case 0:
      appendPattern(appended, pattern, {});
      return {formatPattern(pattern, {}), appended};
    case 1:
      appendPattern(appended, pattern, {v[0]});
      return {formatPattern(pattern, {v[0]}), appended};
    case 2:
      appendPattern(appended, pattern, {v[0], v[1]});
      return {formatPattern(pattern, {v[0], v[1]}), appended};
    case 3:
      appendPattern(appended, pattern, {v[0], v[1], v[2]});
      return {formatPattern(pattern, {v[0], v[1], v[2]}), appended};
    default:
      appendPattern(appended, pattern, {v[0], v[1], v[2], v[3]});
      return {formatPattern(pattern, {v[0], v[1], v[2], v[3]}), appended};
  }
}

TEST(NumberPattern, AgreesWithFillingCharacterByCharacterForAnyPattern) {
  // Patterns up to 200 characters (past what is held split, 120) of "#", ".", blanks and
  // other text, with up to 4 values; the same few patterns come back, as in a file's lines,
  // and one text is changed in place between calls, so a pattern is never known by its address.
  std::mt19937 random(11);
  // Dense patterns are mostly fields; sparse ones long texts with a few.
  const std::string dense = "###.. x-%";
  const std::string sparse = "#.abcdefghijklmnopqrstuvwxyz ,=-";
  std::vector<std::string> recent(6);
  std::string reused(24, '#');
  for (int i = 0; i < 20000; ++i) {
    std::string pattern;
    const auto pick = random() % 8;
    if (pick < 6) {
      std::string& kept = recent[pick];
      if (kept.empty() || random() % 4 == 0) {
        kept.clear();
        const std::string& alphabet = random() % 2 == 0 ? dense : sparse;
        const auto length = random() % (random() % 8 == 0 ? 200 : 40);
        for (std::size_t k = 0; k < length; ++k) kept += alphabet[random() % alphabet.size()];
      }
      pattern = kept;
    } else {
      reused[random() % reused.size()] = dense[random() % dense.size()];
      pattern = reused;
    }
    std::vector<float> values;
    for (auto count = random() % 5; count > 0; --count) values.push_back(randomValue(random, 7));
    const std::string expected = patternByDefinition(pattern, values);
    const auto [returned, appended] = bothPatternForms(pattern, values);
    ASSERT_EQ(returned, expected) << '"' << pattern << '"';
    ASSERT_EQ(appended, "line " + expected) << '"' << pattern << '"';
  }
}

TEST(NumberPattern, AppendsAfterWhatIsThere) {
  std::string out = ">";
  appendPattern(out, " #.####### #.#######", {1.0f, -0.0123f});
  EXPECT_EQ(out, "> 1.0000000 -.0123000");
  appendPattern(out, " ##.# ###", {12.0f});
  EXPECT_EQ(out, "> 1.0000000 -.0123000 12.0 ###");
}

/// Doubles of every exponent, of the files' magnitudes, halves at the field's decimals
/// (exact ties, and the doubles beside them), and the values either side of the field's
/// bounds, where the rounding carries into a position the field may not have.
double randomDouble(std::mt19937_64& random, NumberField field) {
  const auto kind = random() % 5;
  const double sign = random() % 4 == 0 ? -1.0 : 1.0;
  double value = 0.0;
  if (kind == 0) {
    do {
      const std::uint64_t bits = random();
      std::memcpy(&value, &bits, sizeof value);
    } while (!std::isfinite(value));
    return value;
  }
  if (kind == 1) {
    const auto mantissa = static_cast<double>(random() >> 11);
    return sign * std::ldexp(mantissa, static_cast<int>(random() % 70) - 86);
  }
  const int d = std::min(field.decimals, 20);
  if (kind == 2 || kind == 3) {
    // An odd multiple of 2^-(d+1) is a half at d decimals when it is below 2^52 / 10^d.
    const auto odd = static_cast<double>((random() % (1ull << 40)) * 2 + 1);
    value = sign * std::ldexp(odd, -(d + 1) - static_cast<int>(random() % 4));
    return kind == 3 ? std::nextafter(value, random() % 2 == 0 ? 1e300 : -1e300) : value;
  }
  // The largest magnitude the field holds, plus half its last decimal: the tie that carries.
  const int positions = std::min(field.integerPositions, 15);
  const double bound = std::pow(10.0, positions) - 0.5 * std::pow(10.0, -d);
  value = sign * bound;
  for (auto steps = random() % 3; steps > 0; --steps) {
    value = std::nextafter(value, random() % 2 == 0 ? 1e300 : -1e300);
  }
  return value;
}

TEST(NumberField, ADoubleAgreesWithItsExactDecimalExpansionEverywhere) {
  std::mt19937 fields(20261226);
  std::mt19937_64 random(20261226);
  for (int i = 0; i < 100000; ++i) {
    const NumberField field = randomField(fields);
    const double value = randomDouble(random, field);
    const std::string expected = fieldByDefinition(value, field);
    std::string appended = "ab";
    appendPreciseField(appended, value, field);
    ASSERT_EQ(appended, "ab" + expected)
        << std::hexfloat << value << " in {" << field.integerPositions << ", " << field.decimals
        << ", " << field.point << "}";
    // The same field in a pattern of its own (where a pattern can give it: a field of
    // decimals has its point).
    const bool point = field.point || field.decimals > 0;
    const NumberPattern pattern(" " + patternOf({field.integerPositions, field.decimals, point}));
    if (patternFields(pattern.text()).size() != 1) continue;
    std::string line = "ab";
    appendPrecisePattern(line, pattern, {value});
    ASSERT_EQ(line, "ab " + expected) << std::hexfloat << value;
  }
}

/// The field's text by definition, with the "%" text of a value that is not finite.
template <typename Real>
std::string expectedField(Real value, NumberField field) {
  if (std::isnan(value)) return "%NaN";
  if (std::isinf(value)) return value < Real{0} ? "%-Inf" : "%Inf";
  return fieldByDefinition(value, field);
}

/// Values where a field of seven decimals and one or two positions changes its text: the
/// bounds of the positions and their ties (with and without the sign's position), the values
/// beside them, zeros of both signs, halves of the last decimal and digits of every place.
template <typename Real>
std::vector<Real> sevenDecimalEdges() {
  std::vector<Real> values = {Real{0}, -Real{0}, std::numeric_limits<Real>::quiet_NaN(),
                              std::numeric_limits<Real>::infinity(),
                              -std::numeric_limits<Real>::infinity(),
                              std::numeric_limits<Real>::max(), std::numeric_limits<Real>::min(),
                              std::numeric_limits<Real>::denorm_min()};
  for (const double bound : {1.0, 10.0, 100.0}) {
    for (const double sign : {1.0, -1.0}) {
      const auto tie = static_cast<Real>(sign * (bound - 0.5e-7));
      for (Real v : {tie, static_cast<Real>(sign * bound)}) {
        values.push_back(v);
        values.push_back(std::nextafter(v, Real{0}));
        values.push_back(std::nextafter(v, 2 * v));
      }
    }
  }
  for (int digits = 0; digits < 30000; ++digits) {
    const double sign = digits % 3 == 0 ? -1.0 : 1.0;
    // 0.0000000 to 99.9999999 with every digit at every place, and the halves between.
    const double value = sign * static_cast<double>((digits * 2654435761u) % 1000000000u) * 1e-7;
    values.push_back(static_cast<Real>(value));
    values.push_back(static_cast<Real>(value + sign * 0.5e-7));
  }
  return values;
}

TEST(PatternLines, OfTwoFieldsOfSevenDecimalsAreTheFieldsByDefinition) {
  // The lines of two fields of seven decimals that the files write (coordinates, Selig's
  // points, a script's vertices), gathered as the writers gather them, against each field's
  // text by definition: random values of every kind and the edges of the fields.
  struct Shape {
    std::string before, between, end;
    NumberField field;
  };
  const Shape shapes[] = {{" ", " ", "\r\n", {1, 7, true}},
                          {"", " ", "\n", {2, 7, true}},
                          {"", ",", "\r\n", {1, 7, true}}};
  const auto check = [](const Shape& shape, const auto& values) {
    const std::string number = patternOf(shape.field);
    const NumberPattern pattern(shape.before + number + shape.between + number + shape.end);
    std::string written = "head ";
    PatternLines lines(written, pattern);
    for (std::size_t i = 0; i + 1 < values.size(); i += 2) lines.add({values[i], values[i + 1]});
    lines.finish();
    // Line by line, so that a difference shows its values.
    std::size_t at = 5;
    ASSERT_EQ(written.substr(0, at), "head ");
    for (std::size_t i = 0; i + 1 < values.size(); i += 2) {
      const std::string expected = shape.before + expectedField(values[i], shape.field) +
                                   shape.between + expectedField(values[i + 1], shape.field) +
                                   shape.end;
      ASSERT_EQ(written.substr(at, expected.size()), expected)
          << std::hexfloat << values[i] << " " << values[i + 1];
      at += expected.size();
    }
    EXPECT_EQ(at, written.size());
  };
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(shape.before + patternOf(shape.field) + shape.between);
    std::mt19937 random(60);
    std::mt19937_64 wide(60);
    std::vector<float> floats = sevenDecimalEdges<float>();
    std::vector<double> doubles = sevenDecimalEdges<double>();
    for (int i = 0; i < 40000; ++i) {
      floats.push_back(randomValue(random, shape.field.decimals));
      doubles.push_back(randomDouble(wide, shape.field));
    }
    // Each value beside every other kind: shuffled.
    std::shuffle(floats.begin(), floats.end(), random);
    std::shuffle(doubles.begin(), doubles.end(), wide);
    check(shape, floats);
    check(shape, doubles);
  }
}

/// The line of `count` values (1 to 3) appended on its own to `expected` and added to `lines`.
template <typename Real>
void addBoth(std::string& expected, PatternLines& lines, const NumberPattern& pattern,
             const Real* v, std::size_t count) {
  const auto both = [&](std::initializer_list<Real> values) {
    if constexpr (std::is_same_v<Real, float>) {
      appendPattern(expected, pattern, values);
    } else {
      appendPrecisePattern(expected, pattern, values);
    }
    lines.add(values);
  };
  if (count == 1) {
    both({v[0]});
  } else if (count == 2) {
    both({v[0], v[1]});
  } else {
    both({v[0], v[1], v[2]});
  }
}

TEST(PatternLines, AreTheLinesAppendedOneByOne) {
  // Many lines of each pattern, so that the gathered text is appended several times: the
  // files' coordinate and contour lines, fields of other decimals, of the same decimals in
  // fields of other widths, a pattern that ends in a field, one longer than is held split, and
  // lines given fewer values than fields, in floats and in doubles;
  // the values include ones that overflow their fields or are not numbers.
  const std::vector<std::string> patterns = {
      " #.####### #.#######\r\n", " ### #.####### #.#######\r\n", "##.####### ##.#######\n",
      "#.###,##.#;###.\n", std::string(130, '#') + " #.#\n", "#.## #.## #.##\n",
      " ##.## #.##\n", "#.## #.##"};
  std::mt19937 random(5);
  std::mt19937_64 wide(5);
  for (const std::string& text : patterns) {
    SCOPED_TRACE(text);
    const NumberPattern pattern(text);
    const std::vector<NumberField> fields = patternFields(text);
    for (const bool precise : {false, true}) {
      std::string expected = "head ", written = "head ";
      PatternLines lines(written, pattern);
      for (int i = 0; i < 3000; ++i) {
        const std::size_t count = random() % 8 == 0 ? 1 : std::min<std::size_t>(3, fields.size());
        float f[3] = {};
        double d[3] = {};
        for (std::size_t k = 0; k < count; ++k) {
          f[k] = random() % 50 == 0 ? std::numeric_limits<float>::quiet_NaN()
                                    : randomValue(random, fields[k].decimals);
          d[k] = random() % 2 == 0 ? randomDouble(wide, fields[k]) : f[k];
        }
        if (precise) {
          addBoth(expected, lines, pattern, d, count);
        } else {
          addBoth(expected, lines, pattern, f, count);
        }
      }
      lines.finish();
      ASSERT_EQ(written, expected) << (precise ? "doubles" : "floats");
    }
  }
}

}  // namespace
}  // namespace kestrel
