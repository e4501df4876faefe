#include "engine/stages.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

namespace kestrel {
namespace {

// A cambered analytic section is computed at the computational stations, one without camber
// and the biconvex section at the output stations; the tabulated families take what the law
// is given as the output stations and use their table's own.
TEST(EngineStages, LawStationsFollowTheFamilyAndTheCamber) {
  StationSet set;
  set.computational = {0.0f, 0.5f, 1.0f};
  set.output = {0.0f, 0.25f, 0.75f, 1.0f};
  const std::vector<float>& computational = set.computational;
  const std::vector<float>& output = set.output;
  struct Case {
    float family;
    float m, l;
    bool computationalStations;
  } cases[] = {
      {1, 2, 0, true}, {1, 0, 0, false}, {2, 0, 2, true}, {2, 2, 0, false},
      {3, 2, 0, true}, {3, 0, 0, false}, {4, 0, 2, true}, {4, 2, 0, false},
      {5, 2, 0, true}, {5, 0, 0, false}, {6, 2, 5, false}, {7, 2, 5, false},
      {8, 2, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "family " << c.family << ", M " << c.m << ", L " << c.l);
    DesignationDigits digits;
    digits.digitM = c.m;
    digits.digitL = c.l;
    const FamilyRow& family = *familyForNumber(c.family);
    const std::span<const float> stations = lawStationsOf(family, digits, set, Frame::Chord);
    EXPECT_EQ(stations.data(), c.computationalStations ? computational.data() : output.data());
    EXPECT_EQ(stations.size(), c.computationalStations ? 3u : 4u);
    // The textbook frame lays every family off at the output stations.
    EXPECT_EQ(lawStationsOf(family, digits, set, Frame::Naca).data(), output.data());
  }
}

// The LED header is chosen by exact equality of the family number, so 1.5 or 6.5 get none,
// and the biconvex section has none.
TEST(EngineStages, FinishedSectionHasTheHeaderOnlyForTheExactFamilyNumber) {
  struct Case {
    float family;
    const char* header;
  } cases[] = {
      {1, " NACA 4-DIGIT AIRFOIL M = 2.0, P = 4.0, T/C = 12.0"},
      {0, ""}, {-3, ""}, {1.5f, ""}, {5.5f, ""}, {6.5f, ""}, {8, ""},
      {7, " NACA 6A SERIES AIRFOIL P = 4.0, M = 2.0, T/C = 12.0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.family);
    DesignationDigits digits;
    digits.digitM = 2;
    digits.digitP = 4;
    digits.digitsTC = 12;
    Surfaces surfaces;
    surfaces.resize(3);
    surfaces.upperY[1] = 0.06f;
    const FamilyRow& row = *familyForNumber(c.family);
    const FinishedSection section = finishSection(row, c.family, digits, {surfaces, 0.12f});
    EXPECT_EQ(section.ledHeader, c.header);
    EXPECT_EQ(section.designation, row.designation(digits));
    EXPECT_EQ(section.sectionTitle, "NACA " + section.designation + " AIRFOIL");
    EXPECT_EQ(section.thicknessRatio, 0.12f);
    EXPECT_EQ(section.surfaces.upperY, surfaces.upperY);
  }
}

TEST(EngineStages, SectionTitle) {
  EXPECT_EQ(buildSectionTitle(" 2412"), "NACA  2412 AIRFOIL");
  EXPECT_EQ(buildSectionTitle("BICONVEX"), "NACA BICONVEX AIRFOIL");
}

}  // namespace
}  // namespace kestrel
