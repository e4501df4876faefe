// Designations read into the family and the digits the dialogue asks for them.
#include "catalogue/designations.h"
#include "catalogue/designation_forms.h"

#include <gtest/gtest.h>

namespace kestrel {
namespace {

struct Accepted {
  const char* text;
  float family;
  // The digits in the order the family's questions ask them.
  DesignationDigits digits;
  const char* name;
};

DesignationDigits fourDigit(float m, float p, float tc) {
  DesignationDigits d;
  d.digitM = m, d.digitP = p, d.digitsTC = tc;
  return d;
}
DesignationDigits fiveDigit(float l, float p, float q, float tc) {
  DesignationDigits d;
  d.digitL = l, d.digitP = p, d.digitQ = q, d.digitsTC = tc;
  return d;
}
DesignationDigits appended(DesignationDigits d, float ip, float t) {
  d.digitIP = ip, d.digitT = t;
  return d;
}
DesignationDigits series16(float m, float tc) {
  DesignationDigits d;
  d.seriesDigits = 16, d.digitM = m, d.digitsTC = tc;
  return d;
}
DesignationDigits series6(float p, float m, float tc) {
  DesignationDigits d;
  d.digitL = 6, d.digitP = p, d.digitM = m, d.digitsTC = tc;
  return d;
}
DesignationDigits biconvex(float ratio) {
  DesignationDigits d;
  d.digitsTC = ratio;
  return d;
}

void expectSameDigits(DesignationDigits got, const DesignationDigits& want) {
  got.lowDragRange = 0.0f;
  EXPECT_EQ(got.digitM, want.digitM);
  EXPECT_EQ(got.digitP, want.digitP);
  EXPECT_EQ(got.digitsTC, want.digitsTC);
  EXPECT_EQ(got.digitL, want.digitL);
  EXPECT_EQ(got.digitQ, want.digitQ);
  EXPECT_EQ(got.digitIP, want.digitIP);
  EXPECT_EQ(got.digitT, want.digitT);
  EXPECT_EQ(got.seriesDigits, want.seriesDigits);
  EXPECT_EQ(got.meanLineA, want.meanLineA);
}

TEST(Designation, EachFormGivesItsFamilyAndDigits) {
  const Accepted cases[] = {
      {"2412", 1, fourDigit(2, 4, 12), "NACA 2412"},
      {"0012", 1, fourDigit(0, 0, 12), "NACA 0012"},
      {"NACA 4415", 1, fourDigit(4, 4, 15), "NACA 4415"},
      {"naca0006", 1, fourDigit(0, 0, 6), "NACA 0006"},
      {" Naca  2412 ", 1, fourDigit(2, 4, 12), "NACA 2412"},
      {"23012", 2, fiveDigit(2, 3, 0, 12), "NACA 23012"},
      {"23112", 2, fiveDigit(2, 3, 1, 12), "NACA 23112"},
      {"00009", 2, fiveDigit(0, 0, 0, 9), "NACA 00009"},
      {"0012-63", 3, appended(fourDigit(0, 0, 12), 6, 3), "NACA 0012-63"},
      {"2412-05", 3, appended(fourDigit(2, 4, 12), 0, 5), "NACA 2412-05"},
      {"23012-63", 4, appended(fiveDigit(2, 3, 0, 12), 6, 3), "NACA 23012-63"},
      {"NACA 23112-45", 4, appended(fiveDigit(2, 3, 1, 12), 4, 5), "NACA 23112-45"},
      {"16-212", 5, series16(2, 12), "NACA 16-212"},
      {"16-009", 5, series16(0, 9), "NACA 16-009"},
      {"65-212", 6, series6(5, 2, 12), "NACA 65-212"},
      // The low-drag range names the section, in one written form, but leaves the digits.
      {"65(2)-415", 6, series6(5, 4, 15), "NACA 65(2)-415"},
      {"65_2-415", 6, series6(5, 4, 15), "NACA 65(2)-415"},
      {"65-(2)415", 6, series6(5, 4, 15), "NACA 65(2)-415"},
      {"naca 63-012", 6, series6(3, 0, 12), "NACA 63-012"},
      {"67-315", 6, series6(7, 3, 15), "NACA 67-315"},
      {"64A210", 7, series6(4, 2, 10), "NACA 64A210"},
      {"naca65a012", 7, series6(5, 0, 12), "NACA 65A012"},
      {"biconvex:0.06", 8, biconvex(0.06f), "BICONVEX 0.06"},
      {"BICONVEX:.1", 8, biconvex(0.1f), "BICONVEX 0.1"},
      {"Biconvex:1", 8, biconvex(1.0f), "BICONVEX 1"},
  };
  for (const Accepted& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<ParsedDesignation> parsed = parseDesignation(c.text);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->family, c.family);
    expectSameDigits(parsed->digits, c.digits);
    EXPECT_EQ(designationName(*parsed), c.name);
    // The usual name of a NACA section reads back as the same section.
    if (c.family == 8) continue;
    const std::optional<ParsedDesignation> again = parseDesignation(c.name);
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->family, c.family);
    expectSameDigits(again->digits, c.digits);
  }
}

TEST(Designation, AnythingElseIsRefused) {
  const char* const cases[] = {
      "",
      "NACA",
      "241",
      "241234",
      "24a2",
      "2412-",
      "2412-6",
      "2412-633",
      "2412-60",
      // 5-digit: a third digit other than 0 or 1; a cambered line needs a second digit 1 to 8.
      "23212",
      "20012",
      "29012",
      "23012-6x",
      "23012-60",
      "16-21",
      "16-2120",
      "15-212",
      "16212-",
      // 6-series: tabulated families only, one low-drag range of one digit.
      "62-212",
      "68-212",
      "65-21",
      "65(2)-(2)415",
      "65(22)-415",
      "65_-415",
      "65(2-415",
      "65-212a",
      "66A210",
      "64A21",
      "64A-210",
      "6A210",
      "biconvex",
      "biconvex:",
      "biconvex:0",
      "biconvex:-0.06",
      "biconvex:1.5",
      "biconvex:nan",
      "biconvex:inf",
      "biconvex:0.06x",
      "biconvex:6%",
      "NACA-2412",
      "2412 x",
      "NACA 2412 AIRFOIL",
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(parseDesignation(text).has_value());
  }
}

TEST(Designation, TheFormsTextShowsEveryFamilysExample) {
  for (const char* example : {"2412", "23012", "23112", "0012-63", "23012-63", "16-212", "65-212",
                              "65(2)-415", "65_2-415", "65-(2)415", "64A210", "biconvex:0.06"}) {
    SCOPED_TRACE(example);
    EXPECT_NE(designationForms().find(example), std::string::npos);
    // Every example shown is accepted.
    EXPECT_TRUE(parseDesignation(example).has_value());
  }
}

}  // namespace
}  // namespace kestrel

namespace kestrel {
namespace {

// The name tells apart what the files would otherwise mix up: the mean line's a when it is not
// 1, and the low-drag range as written.
TEST(Designation, TheNameCarriesTheMeanLineAAndTheLowDragRange) {
  struct Case {
    const char* text;
    float a;
    const char* name;
  } cases[] = {
      {"65(2)-415", 0.5f, "NACA 65(2)-415 a=0.5"},
      {"65-415", 0.95f, "NACA 65-415 a=0.95"},
      {"65-(3)618", 1.0f, "NACA 65(3)-618"},
      {"64A210", 1.0f, "NACA 64A210"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::optional<ParsedDesignation> parsed = parseDesignation(c.text);
    ASSERT_TRUE(parsed.has_value());
    parsed->digits.meanLineA = c.a;
    EXPECT_EQ(designationName(*parsed), c.name);
  }
}

}  // namespace
}  // namespace kestrel

namespace kestrel {
namespace {

// The dialogue takes any finite number for a digit: one beyond an int is named in full.
TEST(Designation, ADigitBeyondAnIntIsNamedInFull) {
  DesignationDigits digits;
  digits.digitL = 1.0e10f;
  digits.digitP = 3.0f;
  digits.digitsTC = 12.0f;
  EXPECT_EQ(fiveDigitName(digits), "NACA 100000000003012");
  digits.digitL = -3.0e9f;
  EXPECT_EQ(fiveDigitName(digits), "NACA -30000000003012");
  digits.digitL = 2.0f;
  EXPECT_EQ(fiveDigitName(digits), "NACA 23012");
}

}  // namespace
}  // namespace kestrel
