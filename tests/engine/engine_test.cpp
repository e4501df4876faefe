// The engine call: a complete request gives the finished section and the file's text, or the
// reason it cannot.
#include "engine/engine.h"

#include <gtest/gtest.h>

#include <cmath>

#include "catalogue/formats.h"
#include "sections/four_digit.h"
#include "stations/distributions.h"

namespace kestrel {
namespace {

// The valid baseline that the tests below alter: camber 2 % of the chord at 0.4 of the chord,
// thickness 12 %, 21 stations. Family, spacing and format keep their defaults, so a test that
// needs a file's text has to set the format itself.
SectionRequest request2412() {
  SectionRequest request;
  request.digits.digitM = 2.0f;
  request.digits.digitP = 4.0f;
  request.digits.digitsTC = 12.0f;
  request.stations.count = 21;
  request.frame = Frame::Chord;
  return request;
}

TEST(RunEngine, FinishedSectionAndFileText) {
  SectionRequest request = request2412();
  request.format = formatByName("ises");
  const EngineResult result = runEngine(request);
  // The streamed message is evaluated only when the assertion fails, that is when a refusal
  // exists, so the empty optional is not dereferenced on success.
  ASSERT_FALSE(result.refusal) << result.refusal->message;
  // The designation keeps a leading blank, which is what puts two blanks into the section title;
  // the name has only one.
  EXPECT_EQ(result.section.designation, " 2412");
  EXPECT_EQ(result.section.sectionTitle, "NACA  2412 AIRFOIL");
  EXPECT_EQ(result.section.name, "NACA 2412");
  EXPECT_EQ(result.section.pointCount(), 21u);
  // The chord frame: turned onto the chord through the foremost point.
  EXPECT_EQ(result.section.surfaces.upperX.front(), 0.0f);
  EXPECT_EQ(result.section.surfaces.upperY.front(), 0.0f);
  // Takes the first line up to CR LF. With any other line ending, find returns npos, substr yields
  // the whole text and the comparison fails.
  EXPECT_EQ(result.fileText.substr(0, result.fileText.find("\r\n")), "NACA  2412 AIRFOIL");
  EXPECT_FALSE(result.atTableStations);
}

// A section that is only drawn (the page's comparison) fits no file: the format's fields do not
// refuse it, while one whose file is asked for, or only checked, is refused.
TEST(RunEngine, ASectionOnlyDrawnIsCheckedAgainstNoFormat) {
  SectionRequest request = request2412();
  request.format = formatByName("led");
  request.stations.count = 1000;  // more than the LED file's count field holds
  // Turning the text off does not turn the field check off: the count of 1000 is still refused
  // until checkFields is cleared as well.
  request.writeText = false;
  EXPECT_EQ(runEngine(request).refusal->kind, RefusalKind::FieldTooNarrow);
  request.checkFields = false;
  const EngineResult drawn = runEngine(request);
  ASSERT_FALSE(drawn.refusal) << drawn.refusal->message;
  EXPECT_EQ(drawn.section.pointCount(), 1000u);
  EXPECT_EQ(drawn.fileText, "");
}

// Each case spoils the valid 2412 request in one respect and expects the exact message, kind and
// subject. Positions in the messages count from 1: in 0, 0.5, 0.4, 1 the third value is the one
// not above its predecessor. Spacing 5 is refused because the engine takes only the numbers 1 to
// 4; in the spacing menu, 5 and 6 are ways of entering stations and have no distribution.
TEST(RunEngine, RequestsThatCannotBeServedAreRefusedWithTheReason) {
  struct Case {
    const char* label;
    void (*change)(SectionRequest&);
    const char* message;
    RefusalKind kind;
    /// The option or field the refusal is about.
    const char* subject;
  } cases[] = {
      {"a family above 8", [](SectionRequest& r) { r.family = 9.0f; },
       "the family must be one of the numbers 1 to 8",
       RefusalKind::BadDesignation, "designation"},
      {"one point", [](SectionRequest& r) { r.stations.count = 1; },
       "the number of points must be a whole number from 2 to 1000000",
       RefusalKind::BadValue, "points"},
      {"spacing 5 without stations", [](SectionRequest& r) { r.stations.spacing = 5.0f; },
       "the spacing must be one of the numbers 1 to 4",
       RefusalKind::BadValue, "spacing"},
      {"stations going back", [](SectionRequest& r) { r.stations.given = {0.0f, 0.5f, 0.4f, 1.0f}; },
       "the stations do not fit: value 3 (0.4) does not lie above the value before it",
       RefusalKind::BadValue, "stations"},
      {"stations without the leading edge",
       [](SectionRequest& r) { r.stations.given = {0.1f, 0.2f, 0.5f, 1.0f}; },
       "the stations do not fit: value 1 (0.1) is not 0",
       RefusalKind::BadValue, "stations"},
      {"modified 4-digit maximum thickness aft of 0.6",
       [](SectionRequest& r) { r.family = 3.0f, r.digits.digitIP = 6.0f, r.digits.digitT = 7.0f; },
       "the modified thickness law does not hold with its maximum thickness aft of 0.6 of the "
       "chord (an appended second digit above 6)",
       RefusalKind::BadDesignation, "designation"},
      {"6-series of 40 %",
       [](SectionRequest& r) { r.family = 6.0f, r.digits.digitL = 6.0f, r.digits.digitP = 5.0f,
                               r.digits.digitsTC = 40.0f; },
       "no table supports a thickness of 40 % or more",
       RefusalKind::BadDesignation, "designation"},
      {"biconvex of 0.001", [](SectionRequest& r) { r.family = 8.0f, r.digits.digitsTC = 0.001f; },
       "a biconvex thickness ratio below 0.002 cancels to nothing in single precision",
       RefusalKind::BadDesignation, "designation"},
      {"too few computational points", [](SectionRequest& r) { r.computationalPoints = 1; },
       "the number of computational points must be a whole number from 2 to 1000000",
       RefusalKind::BadValue, "computational-points"},
      {"a camber no spline can follow", [](SectionRequest& r) { r.digits.digitM = 1e30f; },
       "no section can be fitted through these stations and digits",
       RefusalKind::BadDesignation, "designation"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // A fresh request for each case, so that one case's change cannot carry over into the next.
    SectionRequest request = request2412();
    c.change(request);
    const EngineResult result = runEngine(request);
    // Ends the test if nothing was refused, since the lines below dereference the refusal.
    ASSERT_TRUE(result.refusal.has_value());
    EXPECT_EQ(result.refusal->message, c.message);
    EXPECT_EQ(result.refusal->kind, c.kind);
    EXPECT_EQ(result.refusal->subject, c.subject);
    EXPECT_EQ(result.fileText, "");
  }
}

// The textbook frame lays the thickness off normal to the mean line at the given stations and
// stops there: (x - yt sin theta, yc + yt cos theta), no refit and no rotation.
TEST(RunEngine, TextbookFrameAtTheGivenStations) {
  SectionRequest request = request2412();
  request.frame = Frame::Naca;
  const EngineResult result = runEngine(request);
  ASSERT_FALSE(result.refusal) << result.refusal->message;
  // The request names 21 points and no spacing, so this recomputes the stations the engine is
  // expected to use by default: full cosine.
  const std::vector<float> stations = fullCosineStations(21);
  const Surfaces& s = result.section.surfaces;
  // The loop indexes the surfaces by station, so the sizes have to agree first.
  ASSERT_EQ(s.size(), stations.size());
  for (std::size_t i = 0; i < stations.size(); ++i) {
    SCOPED_TRACE(i);
    const double x = stations[i];
    // The laws take fractions of the chord where the request holds digits: 12 becomes 0.12, M = 2
    // becomes 0.02 and P = 4 becomes 0.4.
    const double yt = fourDigitThickness(stations[i], 0.12f);
    const MeanLinePoint line = fourDigitMeanLine(stations[i], 0.02f, 0.4f);
    // The slope is the tangent of the mean line's angle, hence the arc tangent.
    const double theta = std::atan(static_cast<double>(line.slope));
    // Where the line climbs, the upper point moves forward and the lower one back by the same
    // amount. At x = 0.4 the slope is 0, so both would stay at x, with y = 0.02 plus or minus the
    // half thickness of about 0.058. The tolerance leaves room for single-precision rounding,
    // whose step just below 1 is about 6e-8.
    EXPECT_NEAR(s.upperX[i], x - yt * std::sin(theta), 2e-7);
    EXPECT_NEAR(s.upperY[i], line.camber + yt * std::cos(theta), 2e-7);
    EXPECT_NEAR(s.lowerX[i], x + yt * std::sin(theta), 2e-7);
    EXPECT_NEAR(s.lowerY[i], line.camber - yt * std::cos(theta), 2e-7);
  }
  EXPECT_FALSE(result.atTableStations);
}

// The digits 6, 5, 2 and 12 make the 65-212, whose shape comes from a table with its own stations.
// No count is given, so the default point count shows that the result follows the request and not
// the table.
TEST(RunEngine, TextbookFrameOfATabulatedSectionStandsAtTheStationsAskedFor) {
  SectionRequest request;
  request.family = 6.0f;
  request.digits.digitL = 6.0f;
  request.digits.digitP = 5.0f;
  request.digits.digitM = 2.0f;
  request.digits.digitsTC = 12.0f;
  request.frame = Frame::Naca;
  const EngineResult result = runEngine(request);
  ASSERT_FALSE(result.refusal) << result.refusal->message;
  EXPECT_FALSE(result.atTableStations);
  EXPECT_EQ(result.section.pointCount(), kDefaultPointCount);
  EXPECT_EQ(result.section.name, "NACA 65-212");
  // The chord frame refits the table's section onto the stations as before.
  request.frame = Frame::Chord;
  // Only the frame differs from the first run, so both frames must return the same number of
  // points for the same request.
  const EngineResult chord = runEngine(request);
  ASSERT_FALSE(chord.refusal) << chord.refusal->message;
  EXPECT_EQ(chord.section.pointCount(), kDefaultPointCount);
}

}  // namespace
}  // namespace kestrel
