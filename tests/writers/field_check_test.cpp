// Each format's field check against the fixed fields its writer fills: a value the field
// cannot hold is named with the largest one it holds, and what fits is let through.
#include "writers/field_check.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "dialogue/format_table.h"
#include "writer_test_support.h"

namespace kestrel {
namespace {

using writertest::zeroSection;

TEST(FieldCheck, LargestValueOfAFieldAndItsOverflow) {
  struct Case {
    NumberField field;
    const char* largest;
    float fits, overflows;
  } cases[] = {
      {{2, 0, false}, "99", 99.0f, 100.0f},
      {{3, 0, true}, "999", 999.0f, 1000.0f},
      {{2, 1, true}, "99.9", 99.94f, 99.96f},
      {{1, 7, true}, "9.9999999", -0.5f, -1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.largest);
    EXPECT_EQ(largestInField(c.field), c.largest);
    EXPECT_TRUE(fitsField(c.fits, c.field));
    EXPECT_FALSE(fitsField(c.overflows, c.field));
    EXPECT_EQ(formatField(c.overflows, c.field).front(), '%');
  }
  EXPECT_EQ(fieldProblem("the point count", 100.0f, {2, 0, false}),
            "the point count 100 does not fit its field, which holds at most 99");
  const std::vector<float> values = {0.5f, -0.25f, 12.5f, 0.75f};
  EXPECT_EQ(fieldProblem("the x/c value", values, {1, 7, true}),
            "the x/c value 12.5 does not fit its field, which holds at most 9.9999999");
  EXPECT_EQ(fieldProblem("the x/c value", values, {2, 7, true}), "");
  // A negative value that does not fit is named with the field's lower end.
  EXPECT_EQ(smallestInField({1, 7, true}), "-.9999999");
  EXPECT_EQ(smallestInField({2, 0, true}), "-9");
  EXPECT_EQ(fieldProblem("the y/c value", -2.010046f, {1, 7, true}),
            "the y/c value -2.010046 does not fit its field, which holds at least -.9999999");
}

/// A flat section of four points from (x0, y0) spanning `size` in x.
Surfaces sectionOfSize(float x0, float y0, float size) {
  Surfaces s;
  s.upperX = s.lowerX = {x0, x0 + size};
  s.upperY = {y0, y0 + size / 10};
  s.lowerY = {y0, y0 - size / 10};
  return s;
}

// What the fields would write but not represent: a section too small for the last decimal,
// or so far out that the floats' own steps are coarser than its shape; a value read as 0.
TEST(FieldCheck, ShapesAndValuesTheFieldsWouldLose) {
  const NumberField field{2, 7, true};
  const struct {
    const char* label;
    Surfaces section;
    const NumberField* field;
    std::string problem;
  } cases[] = {
      {"a unit chord", sectionOfSize(0.0f, 0.0f, 1.0f), &field, ""},
      {"a chord of just over 1000 steps", sectionOfSize(0.0f, 0.0f, 1.01e-4f), &field, ""},
      {"a chord of 1e-8", sectionOfSize(0.0f, 0.0f, 1e-8f), &field,
       "the section's size 1E-08 spans fewer than 1000 steps of its fields' last decimal "
       "0.0000001, too few to keep its shape"},
      {"a chord of 1e-8 in shortest form", sectionOfSize(0.0f, 0.0f, 1e-8f), nullptr, ""},
      {"far out", sectionOfSize(1e7f, 0.0f, 1.0f), nullptr,
       "at the coordinate 1E+07 the numbers keep only steps of 1, fewer than 1000 across the "
       "section's size 1, too few to keep its shape"},
      {"far out in y", sectionOfSize(0.0f, -1e7f, 1.0f), &field,
       "at the coordinate 1E+07 the numbers keep only steps of 1, fewer than 1000 across the "
       "section's size 1, too few to keep its shape"},
      {"far, but not too far", sectionOfSize(1000.0f, 0.0f, 1.0f), nullptr, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(shapeProblem(c.section, c.field), c.problem);
  }
  const NumberField domain{2, 1, true};
  EXPECT_EQ(lostValueProblem("the upstream length", 1e-30f, domain),
            "the upstream length 1E-30 reads 0 in its field, whose last decimal is 0.1");
  EXPECT_EQ(lostValueProblem("the upstream length", 0.05f, domain), "");  // reads 0.1
  EXPECT_EQ(lostValueProblem("the upstream length", 0.0f, domain), "");
}

TEST(FieldCheck, PatternFieldsInOrder) {
  const std::vector<NumberField> fields = patternFields(" ### #.####### ##.");
  ASSERT_EQ(fields.size(), 3u);
  EXPECT_EQ(fields[0].integerPositions, 3);
  EXPECT_FALSE(fields[0].point);
  EXPECT_EQ(fields[1].decimals, 7);
  EXPECT_EQ(fields[2].integerPositions, 2);
  EXPECT_TRUE(fields[2].point);
}

const FormatRow& format(const char* name) { return *formatByName(name); }

TEST(FieldCheck, EveryFormatNamesTheFirstValueItsFieldsCannotHold) {
  struct Case {
    const char* label;
    const char* format;
    std::size_t points;
    std::function<void(FinishedSection&, FormatOptions&)> change;
    std::string problem;
  } cases[] = {
      {"LED at 999 points", "led", 999, nullptr, ""},
      {"LED at 1,000 points", "led", 1000, nullptr,
       "the point count 1000 does not fit its field, which holds at most 999"},
      {"Eppler at 99 points", "eppler", 99, nullptr, ""},
      {"Eppler at 100 points", "eppler", 100, nullptr,
       "the point count 100 does not fit its field, which holds at most 99"},
      {"WIBCO at 100 points", "wibco", 100, nullptr,
       "the point count 100 does not fit its field, which holds at most 99"},
      {"Loftsman at 500 points", "loftsman", 500, nullptr, ""},
      {"Loftsman at 501 points", "loftsman", 501, nullptr,
       "the contour point count 1001 does not fit its field, which holds at most 999"},
      {"ISES upstream 100", "ises", 21, [](FinishedSection&, FormatOptions& o) { o.ises.upstream = 100; },
       "the upstream length 100 does not fit its field, which holds at most 99.9"},
      {"ISES domain width of Mach 0.999", "ises", 21,
       [](FinishedSection&, FormatOptions& o) { o.ises.mach = 0.999f; },
       "the domain width 134.1985 does not fit its field, which holds at most 99.9"},
      {"Eppler Mach 1e38", "eppler", 21,
       [](FinishedSection&, FormatOptions& o) { o.epplerCases = "MACH       %1E+41\r\nENDE\r\n"; },
       "the analysis card \"MACH       %1E+41\" holds a number too wide for its field"},
      {"VSAERO y of -1.5", "vsaero", 21,
       [](FinishedSection& s, FormatOptions&) { s.surfaces.lowerY[3] = -1.5f; },
       "the y/c value -1.5 does not fit its field, which holds at least -.9999999"},
      {"Selig x of -9", "selig", 21,
       [](FinishedSection& s, FormatOptions&) { s.surfaces.upperX[1] = -9.0f; }, ""},
      // The Selig file widens its field to the values, as a section placed at any chord needs.
      {"Selig x of -100", "selig", 21,
       [](FinishedSection& s, FormatOptions&) { s.surfaces.upperX[1] = -100.0f; }, ""},
      {"AutoCAD y of 10", "scr", 21,
       [](FinishedSection& s, FormatOptions&) { s.surfaces.upperY[2] = 10.0f; },
       "the y/c value 10 does not fit its field, which holds at most 9.9999999"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    FinishedSection section = zeroSection(c.points);
    FormatOptions options;
    if (c.change) c.change(section, options);
    const FormatRow& row = format(c.format);
    EXPECT_EQ(row.fieldProblem(section, options), c.problem);
    // The check and the writer agree: a problem exactly where the file would hold a "%".
    EXPECT_EQ(row.writer(section, options).find('%') != std::string::npos, !c.problem.empty());
  }
}

}  // namespace
}  // namespace kestrel
