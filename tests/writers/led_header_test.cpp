// The LED header line of every family, filled with the designation digits as typed.
#include <gtest/gtest.h>

#include "writers/led_writer.h"

namespace kestrel {
namespace {

TEST(LedHeader, LineOfEveryFamily) {
  using Header = std::string (*)(const DesignationDigits&);
  struct Case {
    Header header;
    float m, p, tc, l, q, ip, t;
    const char* line;
  } cases[] = {
      {fourDigitLedHeader, 2, 4, 12, 0, 0, 0, 0,
       " NACA 4-DIGIT AIRFOIL M = 2.0, P = 4.0, T/C = 12.0"},
      {fiveDigitLedHeader, 0, 3, 12, 2, 0, 0, 0,
       " NACA 5-DIGIT AIRFOIL L = 2.0, P = 3.0, Q = 0.0, T/C = 12.0"},
      {modifiedFourDigitLedHeader, 2, 4, 12, 0, 0, 6, 3,
       " NACA MODIFIED 4-DIGIT AIRFOIL M = 2.0, P = 4.0, T/C = 12.0 IP = 6.0, T = 3.0"},
      {modifiedFiveDigitLedHeader, 0, 3, 12, 2, 1, 6, 3,
       " NACA MODIFIED 5-DIGIT AIRFOIL L = 2.0, P = 3.0, Q = 1.0, T/C = 12.0 IP = 6.0, T = 3.0"},
      {series16LedHeader, 2, 0, 12, 0, 0, 4, 0, " NACA 16 SERIES AIRFOIL M = 2.0, T/C = 12.0"},
      // 6- and 6A-series: P (the second digit) before M (the third).
      {series6LedHeader, 2, 5, 12, 0, 0, 0, 0,
       " NACA 6 SERIES AIRFOIL P = 5.0, M = 2.0, T/C = 12.0"},
      {series6ALedHeader, 2, 3, 10, 0, 0, 0, 0,
       " NACA 6A SERIES AIRFOIL P = 3.0, M = 2.0, T/C = 10.0"},
      // Digits as typed: a single-figure thickness keeps its blank, a fraction its decimal,
      // and values too wide for their field are written in full after a percent sign.
      {fiveDigitLedHeader, 0, 3, 9, 2, 2, 0, 0,
       " NACA 5-DIGIT AIRFOIL L = 2.0, P = 3.0, Q = 2.0, T/C =  9.0"},
      {fiveDigitLedHeader, 0, 3, 12, 2, -1, 0, 0,
       " NACA 5-DIGIT AIRFOIL L = 2.0, P = 3.0, Q = %-1.0, T/C = 12.0"},
      {fiveDigitLedHeader, 0, 3, 12, 2, 0.5f, 0, 0,
       " NACA 5-DIGIT AIRFOIL L = 2.0, P = 3.0, Q = 0.5, T/C = 12.0"},
      {series16LedHeader, 10, 0, 12, 0, 0, 4, 0, " NACA 16 SERIES AIRFOIL M = %10.0, T/C = 12.0"},
      {fourDigitLedHeader, 0, 0, 150, 0, 0, 0, 0,
       " NACA 4-DIGIT AIRFOIL M = 0.0, P = 0.0, T/C = %150.0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    DesignationDigits digits;
    digits.digitM = c.m;
    digits.digitP = c.p;
    digits.digitsTC = c.tc;
    digits.digitL = c.l;
    digits.digitQ = c.q;
    digits.digitIP = c.ip;
    digits.digitT = c.t;
    EXPECT_EQ(c.header(digits), c.line);
  }
}

}  // namespace
}  // namespace kestrel
