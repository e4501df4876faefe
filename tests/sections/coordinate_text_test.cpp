#include "sections/coordinate_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

namespace kestrel {
namespace {

/// The float a plain decimal word is, correctly rounded: what the text's numbers must be.
float exactFloat(const std::string& word) {
  float value = 0.0f;
  const auto [stop, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  EXPECT_TRUE(error == std::errc{} && stop == word.data() + word.size()) << word;
  return value;
}

TEST(CoordinateText, EveryDecimalReadsAsItsCorrectlyRoundedFloat) {
  // Plain decimals as files print them, and those where a quick reading goes wrong: a double
  // that falls exactly halfway between two floats while the word lies to one side of it (or on
  // it, to be rounded to the even float), more digits than a double holds, exponents beyond the
  // powers of ten a double holds exactly, the ends of the float range, signed zeros.
  const std::vector<std::string> words = {
      "0.1234567", "-1.2e-3", "-1.2E-03", "0", "-0", "-0.0", "0.0000000", "1.", ".5", "-.5",
      "5E+2", "0.3", "0.7", "2.5e-8", "1e22", "1e-22", "1e23", "1e-23", "0.000000000000000000001",
      // fifteen digits whose double is exactly halfway between two floats, the word itself not
      "0.00655018980614841", "0.000864513247506693", "7.21189259422772e-8",
      "646149070582186e3",
      // about halfway between 1 and the float after it, in more digits than a double holds
      "1.0000000596046448", "1.0000000596046447", "1.000000059604644775390625",
      "16777217", "16777219", "-16777217", "0.500000029802322387695312",
      "123456789012345", "9007199254740993", "12345678901234567890", "3.4028235e38",
      "1.17549435e-38", "7.038531e-26", "0.99999997", "0.999999970198", "4.9999999e-1"};
  std::string text = "AWKWARD NUMBERS\n1 0.001\n";
  for (const std::string& word : words) text += word + " " + word + "\n";
  text += "1 -0.001\n";
  const CoordinateReading reading = parseCoordinateText(text);
  ASSERT_TRUE(reading.points) << reading.error;
  const CoordinatePoints& points = *reading.points;
  ASSERT_EQ(points.size(), words.size() + 2);
  for (std::size_t i = 0; i < points.size(); ++i) {
    const std::size_t line = points.lines[i];
    if (line < 3 || line >= 3 + words.size()) continue;
    const std::string& word = words[line - 3];
    SCOPED_TRACE(word);
    const float want = exactFloat(word);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(points.x[i]), std::bit_cast<std::uint32_t>(want));
    EXPECT_EQ(std::bit_cast<std::uint32_t>(points.y[i]), std::bit_cast<std::uint32_t>(want));
  }
}

TEST(CoordinateText, NumbersInOtherFormsAndBetweenOtherSeparatorsReadAlike) {
  // The forms the quick reading leaves to the program's rule, beside plain ones on one line,
  // with commas, semicolons, tabs and a CR before the line end.
  const CoordinateReading reading = parseCoordinateText(
      "1,0.001\n+0.5;\t-2.5D-2\r\n0.25E0 +1.25e-2\n0 0\n0.25 -1.25e-2\n0.5 2.5d-2\n1 -0.001\n");
  ASSERT_TRUE(reading.points) << reading.error;
  const CoordinatePoints& p = *reading.points;
  ASSERT_EQ(p.size(), 7u);
  const std::vector<float> xs = {1.0f, 0.5f, 0.25f, 0.0f, 0.25f, 0.5f, 1.0f};
  const std::vector<float> ys = {0.001f, -0.025f, 0.0125f, 0.0f, -0.0125f, 0.025f, -0.001f};
  for (std::size_t i = 0; i < p.size(); ++i) {
    SCOPED_TRACE(p.lines[i]);
    EXPECT_EQ(p.x[i], xs[p.lines[i] - 1]);
    EXPECT_EQ(p.y[i], ys[p.lines[i] - 1]);
  }
}

}  // namespace
}  // namespace kestrel
