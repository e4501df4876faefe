// The single-precision laws as the chord frame and the dialogue compute them: the laws that
// take a number type give, in float, the very values the float-only laws gave (their bits at a
// few stations, kept from those laws), on which every chord-frame file rests byte for byte.
#include "sections/section_laws.h"

#include <gtest/gtest.h>

#include <vector>

#include "sections/biconvex.h"
#include "sections/modified_five_digit.h"
#include "sections/modified_four_digit.h"
#include "sections/series16.h"
#include "digits_of.h"

namespace kestrel {
namespace {

// The ratio goes into digitsTC as a fraction. The expected values bear this out: with 0.06 the
// half thickness at x = 0.45 is 2 * 0.06 * 0.45 * 0.55 = 0.0297.
DesignationDigits biconvexDigits(float ratio) {
  DesignationDigits d;
  d.digitsTC = ratio;
  return d;
}

// What one station must give, filled by position, so the order of the fields matters. The
// hexadecimal literals spell the bits of each float and leave no decimal rounding to argue about.
struct Values {
  float thickness, camber, slope;
};

// `values` runs parallel to the station list: entry i belongs to station i, and the loop indexes
// it without checking its length, so a new station needs a new row in every case.
struct Case {
  const char* name;
  SectionLaw law;
  DesignationDigits digits;
  std::vector<Values> values;
};

TEST(SinglePrecisionLaws, AreTheFloatsTheChordFrameHasAlwaysComputed) {
  // Both ends are included, and 0.3 and 0.45 lie on either side of the 2410-45 camber peak at 0.4,
  // where the slope turns from +0.025 to about -0.0056.
  const std::vector<float> stations = {0.0f, 0.0125f, 0.1f, 0.3f, 0.45f, 0.7f, 1.0f};
  const std::vector<Case> cases = {
      {"2410-45", modifiedFourDigitLaws, digitsOf(2, 4, 10, 4, 5),
       {{0x0p+0f, 0x0p+0f, 0x1.999998p-4f},
        {0x1.609fcep-7f, 0x1.428f5cp-10f, 0x1.8cccccp-4f},
        {0x1.d7a0a6p-6f, 0x1.1eb852p-7f, 0x1.333332p-4f},
        {0x1.71bc7p-5f, 0x1.333332p-6f, 0x1.999996p-6f},
        {0x1.971688p-5f, 0x1.45678ap-6f, -0x1.6c16b8p-8f},
        {0x1.679966p-5f, 0x1.eb852p-7f, -0x1.11111p-5f},
        {0x1.0624dep-10f, 0x0p+0f, -0x1.11111p-4f}}},
      {"23112-64", modifiedFiveDigitLaws, fiveDigitsOf(2, 3, 1, 12, 6, 4),
       {{0x0p+0f, 0x0p+0f, 0x1.53dd24p-2f},
        {0x1.2833dcp-6f, 0x1.fdbe4ep-9f, 0x1.29bbdap-2f},
        {0x1.5b570ep-5f, 0x1.34f682p-6f, 0x1.2479eap-4f},
        {0x1.dd6362p-5f, 0x1.07fddp-6f, -0x1.15447cp-5f},
        {0x1.e7f1f4p-5f, 0x1.6e701cp-7f, -0x1.023888p-5f},
        {0x1.6e95ep-5f, 0x1.17caf8p-8f, -0x1.7515dp-6f},
        {0x1.3a92a4p-10f, 0x0p+0f, -0x1.151a9p-8f}}},
      {"16-212", series16Laws, series16DigitsOf(2, 12),
       {{0x0p+0f, 0x0p+0f, 0x0p+0f},
        {0x1.a72628p-7f, 0x1.185b06p-10f, 0x1.1cd7fep-4f},
        {0x1.1af9fep-5f, 0x1.5312e8p-8f, 0x1.1e793ap-5f},
        {0x1.bbaeecp-5f, 0x1.3e93cap-7f, 0x1.b9e1cp-7f},
        {0x1.e8817p-5f, 0x1.66e09ep-7f, 0x1.a29d46p-9f},
        {0x1.af84dep-5f, 0x1.3e93cap-7f, -0x1.b9e1cp-7f},
        {0x1.3a92a4p-10f, 0x0p+0f, 0x0p+0f}}},
      {"biconvex:0.06", biconvexLaws, biconvexDigits(0.06f),
       {{0x0p+0f, 0x0p+0f, 0x0p+0f},
        {0x1.85cp-10f, 0x0p+0f, 0x0p+0f},
        {0x1.62b8p-7f, 0x0p+0f, 0x0p+0f},
        {0x1.9d1ep-6f, 0x0p+0f, 0x0p+0f},
        {0x1.e6ap-6f, 0x0p+0f, 0x0p+0f},
        {0x1.9d1ep-6f, 0x0p+0f, 0x0p+0f},
        {0x0p+0f, 0x0p+0f, 0x0p+0f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SectionLaws laws = c.law(c.digits, stations);
    // Stops before the indexing below could run past a shorter result.
    ASSERT_EQ(laws.size(), stations.size());
    for (std::size_t i = 0; i < stations.size(); ++i) {
      SCOPED_TRACE(stations[i]);
      // Exact equality is intended: a tolerance would hide a last-bit change, such as one from
      // doing an intermediate step in another precision.
      EXPECT_EQ(laws.thickness[i], c.values[i].thickness);
      EXPECT_EQ(laws.camber[i], c.values[i].camber);
      EXPECT_EQ(laws.camberSlope[i], c.values[i].slope);
    }
  }
}

}  // namespace
}  // namespace kestrel
