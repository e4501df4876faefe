#pragma once
// The digits of a designation as the tests give them: the 4-digit and modified digits by their
// letters, the 5-digit ones with their line's, and the 16-series ones.

#include "sections/designation_digits.h"

namespace kestrel {

/// Camber m, its position p and the thickness tc; a modified section's leading-edge index ip
/// and maximum-thickness position t.
inline DesignationDigits digitsOf(float m, float p, float tc, float ip = 0, float t = 0) {
  DesignationDigits d;
  d.digitM = m;
  d.digitP = p;
  d.digitsTC = tc;
  d.digitIP = ip;
  d.digitT = t;
  return d;
}

/// The 5-digit line l, p, q, the thickness and a modified section's ip and t.
inline DesignationDigits fiveDigitsOf(float l, float p, float q, float tc, float ip = 0,
                                      float t = 0) {
  DesignationDigits d = digitsOf(0, p, tc, ip, t);
  d.digitL = l;
  d.digitQ = q;
  return d;
}

/// A 16-series section's design lift m (tenths) and thickness tc.
inline DesignationDigits series16DigitsOf(float m, float tc) {
  DesignationDigits d;
  d.seriesDigits = 16;
  d.digitM = m;
  d.digitsTC = tc;
  return d;
}

}  // namespace kestrel
