/*
 * Checks textbookStationRow against an independent reconstruction from sectionLaws, and checks how
 * a placement acts on its result. The first test inverts the map from law station to surface x by
 * bisection and compares the y found there with the row's; the second takes a row computed without
 * a placement as its reference. A row's entries correspond by index to the stations passed in,
 * which is what both loops rely on.
 */
#include "engine/station_row.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "engine/stages.h"
#include "stations/distributions.h"
#include "../sections/digits_of.h"

namespace kestrel {
namespace {

struct Case {
  const char* name;
  float family;
  DesignationDigits digits;
};

// Only these fields are assigned; the rest keep the defaults of DesignationDigits. For 65-212 the
// call is series6(6, 5, 2, 12).
DesignationDigits series6(float l, float p, float m, float tc) {
  DesignationDigits d;
  d.digitL = l;
  d.digitP = p;
  d.digitM = m;
  d.digitsTC = tc;
  d.tableAtStations = true;
  return d;
}

// Each surface of the row passes through its station: the row's y is the surface's y at the
// station s where s -/+ yt(s) sin theta(s) is the row's x, found here by a plain bisection
// over the whole surface behind its foremost point (beyond s = 1 along the law's continuation).
TEST(TextbookStationRow, EachSurfaceWhereItPassesThroughEachStation) {
  const std::vector<float> stations = fullCosineStations(41);
  for (const Case& c :
       {Case{"4415", 1, digitsOf(4, 4, 15)}, Case{"65-212", 6, series6(6, 5, 2, 12)}}) {
    SCOPED_TRACE(c.name);
    const FamilyRow& family = *familyForNumber(c.family);
    const StationRow row = textbookStationRow(family, c.digits, {}, {}, stations);
    ASSERT_EQ(row.x, stations);
    ASSERT_EQ(row.upperY.size(), stations.size());
    // Index 0 is checked here for an exact zero and left out of the bisection loop below, which
    // starts at 1.
    EXPECT_EQ(row.upperY[0], 0.0f);
    EXPECT_EQ(row.lowerY[0], 0.0f);
    const auto point = [&](double s, int side) {
      // A span of one station, so element 0 of each law below belongs to s.
      const float at[] = {static_cast<float>(s)};
      const SectionLaws laws = sectionLaws(family, c.digits, at, Frame::Naca, {});
      const double theta = std::atan(static_cast<double>(laws.camberSlope[0]));
      const double yt = laws.thickness[0];
      return std::pair{s - side * yt * std::sin(theta),
                       laws.camber[0] + side * yt * std::cos(theta)};
    };
    // Where the camber line rises, the upper surface's x = s - yt sin(theta) first runs backwards
    // from s = 0. Bisection needs x to rise through its bracket, so the upper search starts at the
    // smallest x, scanned in steps of 1e-5.
    double foremost = 0;
    for (double s = 0; s < 0.02; s += 1e-5) {
      if (point(s, 1).first < point(foremost, 1).first) foremost = s;
    }
    for (std::size_t i = 1; i < stations.size(); ++i) {
      SCOPED_TRACE(stations[i]);
      for (const int side : {1, -1}) {
        // Towards a falling camber line's tail the lower surface's x lies ahead of its s, so
        // reaching x = 1 takes an s slightly above 1; hence the upper end of 1.01.
        double low = side == 1 ? foremost : 0.0, high = 1.01;
        // Sixty halvings use up the resolution of a double, so the bracket's width adds nothing to
        // the error.
        for (int pass = 0; pass < 60; ++pass) {
          const double middle = (low + high) / 2;
          (point(middle, side).first < stations[i] ? low : high) = middle;
        }
        const double y = point((low + high) / 2, side).second;
        EXPECT_NEAR(side == 1 ? row.upperY[i] : row.lowerY[i], y, 2e-7);
      }
    }
  }
}

TEST(TextbookStationRow, PlacedWithTheSectionAndNoneWithATwist) {
  const std::vector<float> stations = fullCosineStations(21);
  const FamilyRow& family = *familyForNumber(1);
  const DesignationDigits digits = digitsOf(2, 4, 12);
  const StationRow unit = textbookStationRow(family, digits, {}, {}, stations);
  // Scaling comes before the shift: station 0.5 lands at 2 * 0.5 + 1 = 2.
  Placement placed;
  placed.chord = 2.0f;
  placed.offsetX = 1.0f;
  placed.offsetY = -0.5f;
  const StationRow row = textbookStationRow(family, digits, {}, placed, stations);
  ASSERT_EQ(row.x.size(), unit.x.size());
  for (std::size_t i = 0; i < row.x.size(); ++i) {
    EXPECT_FLOAT_EQ(row.x[i], 2.0f * unit.x[i] + 1.0f);
    EXPECT_FLOAT_EQ(row.upperY[i], 2.0f * unit.upperY[i] - 0.5f);
    EXPECT_FLOAT_EQ(row.lowerY[i], 2.0f * unit.lowerY[i] - 0.5f);
  }
  // A rotation shifts x by an amount that depends on y, so the two surfaces would no longer share
  // one x per station. The answer is an empty row.
  Placement turned;
  turned.rotateDegrees = 3.0f;
  EXPECT_TRUE(textbookStationRow(family, digits, {}, turned, stations).empty());
}

}  // namespace
}  // namespace kestrel
