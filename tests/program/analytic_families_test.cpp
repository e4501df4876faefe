// Whole-program runs of the 5-digit, modified 5-digit and 16-series families with piped
// answers, compared with the laws of the sections in the LED files they write.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <sstream>

#include "command_runner.h"
#include "program_runner.h"

namespace kestrel::testing {
namespace {

// Half thickness of the 4-digit law.
double fourDigitHalfThickness(double x, double t) {
  return (1.4845 * std::sqrt(x) - 0.63 * x - 1.758 * x * x + 1.4215 * x * x * x -
          0.5075 * x * x * x * x) *
         t;
}

// Half thickness of the modified 4-digit law from its published coefficients.
struct PublishedLaw {
  double xm, a0, a1, a2, a3, d1, d2, d3;
};
const PublishedLaw k63 = {0.3,      0.296904, -0.0962495, -0.542254,
                          0.557655, 0.233641, -0.0675459, -0.0946101};
const PublishedLaw k45 = {0.5,       0.197936, -0.048508, -0.005588,
                          -0.114488, 0.464349, -0.681398, 0.289398};

double modifiedHalfThickness(const PublishedLaw& law, double x, double t) {
  if (x <= law.xm) {
    return 5 * t * (law.a0 * std::sqrt(x) + law.a1 * x + law.a2 * x * x + law.a3 * x * x * x);
  }
  const double u = 1 - x;
  return 5 * t * (law.d1 * u + 0.002 + law.d2 * u * u + law.d3 * u * u * u);
}

// The 230 mean line with r and k1 to five figures: the reflexed form, which for k21 = 0 is
// the standard line.
double fiveDigitCamber230(double x, double k21) {
  const double r = 0.20255, k = 15.946 / 6;
  if (x <= r)
    return k * (std::pow(x - r, 3) - k21 * std::pow(1 - r, 3) * x - r * r * r * x + r * r * r);
  return k * (k21 * std::pow(x - r, 3) - k21 * std::pow(1 - r, 3) * x - r * r * r * x + r * r * r);
}

// A mean line's ordinate and slope.
struct MeanLine {
  std::function<double(double)> camber, slope;
};

// The reflexed 5-digit mean line of maximum-camber position p and design lift cl, from its
// definition by thin-aerofoil theory: the break point r where the moment about the quarter
// chord, pi/4 (A2 - A1), vanishes, k21 that puts the maximum camber at p, and k1 that gives
// cl = pi A1. The coefficients by midpoint quadrature over theta, r by bisection.
struct ReflexedLine {
  double r = 0, k1 = 0, k21 = 0;

  double camber(double x) const {
    const double cube = k21 * std::pow(1 - r, 3) * x + r * r * r * x - r * r * r;
    return k1 / 6 * ((x <= r ? std::pow(x - r, 3) : k21 * std::pow(x - r, 3)) - cube);
  }
  double slope(double x) const {
    const double t = k21 * std::pow(1 - r, 3) + r * r * r;
    return k1 / 6 * ((x <= r ? 3 * std::pow(x - r, 2) : 3 * k21 * std::pow(x - r, 2)) - t);
  }
  // A_n = 2/pi * integral over 0 to pi of dyc/dx cos(n theta), x = (1 - cos theta) / 2.
  double coefficient(int n) const {
    constexpr int kSteps = 20000;
    double sum = 0;
    for (int i = 0; i < kSteps; ++i) {
      const double theta = (i + 0.5) * std::numbers::pi / kSteps;
      sum += slope((1 - std::cos(theta)) / 2) * std::cos(n * theta);
    }
    return 2.0 / kSteps * sum;
  }
};

ReflexedLine reflexedLine(double p, double cl) {
  const auto lineOf = [p](double r) {
    return ReflexedLine{r, 1.0, (3 * (r - p) * (r - p) - r * r * r) / std::pow(1 - r, 3)};
  };
  const auto moment = [&](double r) {
    const ReflexedLine line = lineOf(r);
    return line.coefficient(2) - line.coefficient(1);
  };
  double low = p + 0.01, high = 0.9;  // one change of sign between them for p = 0.15
  for (int pass = 0; pass < 50; ++pass) {
    const double middle = (low + high) / 2;
    ((moment(middle) < 0) == (moment(low) < 0) ? low : high) = middle;
  }
  ReflexedLine line = lineOf((low + high) / 2);
  line.k1 = cl / (std::numbers::pi * line.coefficient(1));
  return line;
}

const ReflexedLine k231 = reflexedLine(0.15, 0.3);

// The uniform-load mean line of design lift 0.2.
double uniformLoadCamber(double x) {
  return -0.2 / (4 * std::numbers::pi) * ((1 - x) * std::log(1 - x) + x * std::log(x));
}

struct Point {
  double x, y;
};

struct LedFile {
  std::vector<std::string> lines;
  std::vector<Point> upper, lower;
};

Point parsePoint(const std::string& line) {
  std::istringstream in(line);
  Point p{};
  in >> p.x >> p.y;
  return p;
}

LedFile parseLed(const std::string& text, std::size_t count) {
  LedFile file;
  file.lines = splitCrLfLines(text);
  if (file.lines.size() != 2 * count + 4) return file;
  for (std::size_t i = 0; i < count; ++i) {
    file.upper.push_back(parsePoint(file.lines[3 + i]));
    file.lower.push_back(parsePoint(file.lines[4 + count + i]));
  }
  return file;
}

// The rotation onto the chord prints its angle; it turns the section about the trailing edge.
double chordAngle(const std::string& transcript) {
  const std::size_t at = transcript.find("Angle = ");
  if (at == std::string::npos) return NAN;
  return std::stod(transcript.substr(at + 8)) * std::numbers::pi / 180;
}

struct FamilyRun {
  const char* name;
  std::vector<std::string> designationAnswers;
  const char* family;
  const char* header;
  std::function<double(double)> halfThickness;
  std::function<double(double)> camber;
};

TEST(AnalyticFamiliesRun, LedFilesFollowTheSectionLaws) {
  const FamilyRun runs[] = {
      {"23012",
       {"2", "3", "0", "12"},
       "2",
       " NACA 5-DIGIT AIRFOIL L = 2.0, P = 3.0, Q = 0.0, T/C = 12.0",
       [](double x) { return fourDigitHalfThickness(x, 0.12); },
       [](double x) { return fiveDigitCamber230(x, 0.0); }},
      {"23112",
       {"2", "3", "1", "12"},
       "2",
       " NACA 5-DIGIT AIRFOIL L = 2.0, P = 3.0, Q = 1.0, T/C = 12.0",
       [](double x) { return fourDigitHalfThickness(x, 0.12); },
       [](double x) { return k231.camber(x); }},
      {"23112-63",
       {"2", "3", "1", "12", "6", "3"},
       "4",
       " NACA MODIFIED 5-DIGIT AIRFOIL L = 2.0, P = 3.0, Q = 1.0, T/C = 12.0 IP = 6.0, T = 3.0",
       [](double x) { return modifiedHalfThickness(k63, x, 0.12); },
       [](double x) { return k231.camber(x); }},
      {"16-212",
       {"16", "2", "12"},
       "5",
       " NACA 16 SERIES AIRFOIL M = 2.0, T/C = 12.0",
       [](double x) { return modifiedHalfThickness(k45, x, 0.12); },
       uniformLoadCamber},
  };
  constexpr std::size_t kPoints = 21;
  for (const FamilyRun& run : runs) {
    SCOPED_TRACE(run.name);
    std::vector<std::string> answers = {"n", run.family, "4", std::to_string(kPoints)};
    answers.insert(answers.end(), run.designationAnswers.begin(), run.designationAnswers.end());
    answers.insert(answers.end(), {"n", "n", "wing.led", "1"});
    const std::string folder = makeScratchFolder();
    const ProgramRun result = runProgram(answers, folder);
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    EXPECT_EQ(result.errors, "");

    const LedFile file = parseLed(readFile(folder + "/wing.led"), kPoints);
    ASSERT_EQ(file.lines.size(), 2 * kPoints + 4);
    EXPECT_EQ(file.lines[0], run.header);
    EXPECT_EQ(file.lines[1], "      21.       21.");
    EXPECT_EQ(file.lines[2], "");
    EXPECT_EQ(file.lines[3 + kPoints], "");
    const double angle = chordAngle(result.output);
    ASSERT_FALSE(std::isnan(angle));
    // The outline's leading edge lies a little off the chord: a fraction of a degree.
    EXPECT_LT(std::fabs(angle), 0.01);
    for (std::size_t i = 0; i < kPoints; ++i) {
      SCOPED_TRACE(i + 1);
      // Both surfaces at the full-cosine stations, written with seven decimals.
      const double x = 0.5 - std::cos(static_cast<double>(i) * std::numbers::pi / 20) / 2;
      EXPECT_NEAR(file.upper[i].x, x, 1e-7);
      EXPECT_NEAR(file.lower[i].x, x, 1e-7);
      if (x < 0.1 || x > 0.98) continue;
      // Away from the nose, half the vertical distance of the surfaces is the thickness law and
      // their mid-height the mean line turned about the trailing edge by the chord angle. The
      // thickness is laid off perpendicular to the mean line and the outline is moved and
      // scaled onto the unit chord, which shifts both by up to about yt * yt' * yc' (1.8e-4
      // for 16-212 at x = 0.9); the laws of the families differ by ten times that.
      const double half = (file.upper[i].y - file.lower[i].y) / 2;
      const double mid = (file.upper[i].y + file.lower[i].y) / 2;
      EXPECT_NEAR(half, run.halfThickness(x), 1.5e-4);
      EXPECT_NEAR(mid, run.camber(x) + (1 - x) * angle, 2.5e-4);
    }
    // Leading edge at the origin, the trailing edge closed at x = 1 about y = 0.
    EXPECT_NEAR(file.upper.front().y, 0.0, 1e-7);
    EXPECT_NEAR(file.lower.front().y, 0.0, 1e-7);
    EXPECT_EQ(file.upper.back().y, -file.lower.back().y);
    // 0.0105 t for the 4-digit law, 0.01 t for the modified one; cos(theta) and the chord
    // scaling take off about 1e-6.
    EXPECT_NEAR(file.upper.back().y, run.halfThickness(1.0), 5e-6);
  }
}

// The standard 5-digit mean line of maximum-camber position p and design lift cl from its
// definition: r (1 - sqrt(r/3)) = p by bisection, k1 from cl = pi A1 (the reflexed form with
// k21 = 0 is the standard line).
ReflexedLine standardLine(double p, double cl) {
  double low = 0, high = 1;
  for (int pass = 0; pass < 60; ++pass) {
    const double middle = (low + high) / 2;
    (middle * (1 - std::sqrt(middle / 3)) < p ? low : high) = middle;
  }
  ReflexedLine line{(low + high) / 2, 1.0, 0.0};
  line.k1 = cl / (std::numbers::pi * line.coefficient(1));
  return line;
}

// The published 230 line, the textbook frame's default.
const ReflexedLine publishedLine230{0.2025, 15.957, 0.0};

TEST(AnalyticFamiliesRun, TextbookFrameOfTheFiveDigitSectionsIsTheirDefinition) {
  // The surfaces laid off normal to the mean line at the stations, with no refit:
  // (x - yt sin theta, yc + yt cos theta) and (x + yt sin theta, yc - yt cos theta); the mean
  // line from the published constants by default, from its definition when asked.
  constexpr std::size_t kPoints = 41;
  const struct Case {
    const char* designation;
    const char* constants;  // nullptr for the default
    ReflexedLine line;
  } cases[] = {
      {"23112", nullptr, {0.2170, 15.793, 0.00677}},
      {"23112", "published", {0.2170, 15.793, 0.00677}},
      {"23112", "computed", k231},
      {"21012", nullptr, {0.0580, 361.4, 0.0}},
      {"21012", "computed", standardLine(0.05, 0.3)},
      {"42012", nullptr, {0.1260, 51.64 * 2, 0.0}},  // k1 scales with the design lift
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.designation << " " << (c.constants ? c.constants : ""));
    const std::string folder = makeScratchFolder();
    std::vector<std::string> arguments = {"--frame", "naca", "-f", "selig",
                                          "-n", std::to_string(kPoints), "-o", "w.dat"};
    if (c.constants != nullptr) {
      arguments.insert(arguments.end(), {"--mean-line-constants", c.constants});
    }
    arguments.push_back(c.designation);
    const ProgramRun result = runCommand(arguments, folder);
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    std::istringstream file(readFile(folder + "/w.dat"));
    std::string name;
    std::getline(file, name);
    EXPECT_EQ(name, std::string("NACA ") + c.designation);
    std::vector<Point> points;
    for (Point p{}; file >> p.x >> p.y;) points.push_back(p);
    ASSERT_EQ(points.size(), 2 * kPoints - 1);
    double largestError = 0;
    for (std::size_t i = 0; i < kPoints; ++i) {
      const double x =
          0.5 - std::cos(static_cast<double>(i) * std::numbers::pi / (kPoints - 1)) / 2;
      const double yt = fourDigitHalfThickness(x, 0.12), theta = std::atan(c.line.slope(x));
      const Point upper = points[kPoints - 1 - i], lower = points[kPoints - 1 + i];
      largestError = std::max({largestError, std::fabs(upper.x - (x - yt * std::sin(theta))),
                               std::fabs(upper.y - (c.line.camber(x) + yt * std::cos(theta)))});
      if (i == 0) continue;  // the leading-edge point is written once
      largestError = std::max({largestError, std::fabs(lower.x - (x + yt * std::sin(theta))),
                               std::fabs(lower.y - (c.line.camber(x) - yt * std::cos(theta)))});
    }
    // Seven decimals and single-precision laws; the two sets of constants lie 3e-4 apart.
    EXPECT_LT(largestError, 2e-6);
  }
}

TEST(AnalyticFamiliesRun, MeanLineConstantsBelongToTheTextbookFrame) {
  const std::string folder = makeScratchFolder();
  const ProgramRun chord =
      runCommand({"--frame", "chord", "--mean-line-constants", "computed", "23012"}, folder);
  EXPECT_EQ(chord.exitCode, 2);
  EXPECT_NE(chord.errors.find("--mean-line-constants is for --frame naca"), std::string::npos)
      << chord.errors;
  for (const char* designation : {"2412", "00012", "65-212"}) {
    SCOPED_TRACE(designation);
    const ProgramRun none =
        runCommand({"--mean-line-constants", "computed", designation}, folder);
    EXPECT_EQ(none.exitCode, 2);
    EXPECT_NE(none.errors.find("is for cambered 5-digit sections"), std::string::npos)
        << none.errors;
  }
  const ProgramRun modified =
      runCommand({"-o", "-", "--mean-line-constants", "computed", "23012-33"}, folder);
  EXPECT_EQ(modified.exitCode, 0) << modified.errors;
  const ProgramRun unknown = runCommand({"--mean-line-constants", "tabled", "23012"}, folder);
  EXPECT_EQ(unknown.exitCode, 2);
  EXPECT_NE(unknown.errors.find("is neither published nor computed"), std::string::npos)
      << unknown.errors;
}

// The 4-digit mean line of camber m at p.
MeanLine fourDigitLine(double m, double p) {
  return {[m, p](double x) {
            return x <= p ? m / (p * p) * (2 * p * x - x * x)
                          : m / ((1 - p) * (1 - p)) * (1 - 2 * p + 2 * p * x - x * x);
          },
          [m, p](double x) {
            return x <= p ? 2 * m / (p * p) * (p - x) : 2 * m / ((1 - p) * (1 - p)) * (p - x);
          }};
}

TEST(AnalyticFamiliesRun, TextbookWibcoFileHoldsBothSurfacesAtItsStations) {
  // WIBCO has one row of x values for both surfaces: the stations, 0 to 1. Each surface's y
  // there is the textbook surface where it passes through that x, found here by solving
  // s -/+ yt(s) sin theta(s) = x for the station s; at x = 0 both are the leading edge (the
  // upper surface's part ahead of it has no place in the row).
  constexpr int kPoints = 60;
  const struct Case {
    const char* designation;
    double t;
    MeanLine line;
  } cases[] = {
      {"4415", 0.15, fourDigitLine(0.04, 0.4)},
      {"23012", 0.12, {[](double x) { return publishedLine230.camber(x); },
                       [](double x) { return publishedLine230.slope(x); }}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.designation);
    const std::string folder = makeScratchFolder();
    const ProgramRun result = runCommand({"--frame", "naca", "-f", "wibco", "-n",
                                          std::to_string(kPoints), "-o", "w.wib", c.designation},
                                         folder);
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    std::istringstream file(readFile(folder + "/w.wib"));
    double count = 0;
    file >> count;
    ASSERT_EQ(count, kPoints);
    std::vector<double> values;
    for (double v; file >> v;) values.push_back(v);
    ASSERT_EQ(values.size(), 3u * kPoints);
    const auto point = [&](double s, int side) {
      const double yt = fourDigitHalfThickness(s, c.t), theta = std::atan(c.line.slope(s));
      return std::pair{s - side * yt * std::sin(theta),
                       c.line.camber(s) + side * yt * std::cos(theta)};
    };
    // The upper surface runs ahead of x = 0 near the nose: its roots lie behind its foremost
    // station. Past s = 1 a surface is the law's continuation (the lower one ends short of
    // x = 1).
    double foremost = 0;
    for (double s = 0; s < 0.05; s += 1e-6) {
      if (point(s, 1).first < point(foremost, 1).first) foremost = s;
    }
    const auto surfaceAt = [&](double x, int side) {
      double low = side == 1 ? foremost : 0.0, high = 1.01;
      for (int pass = 0; pass < 80; ++pass) {
        const double middle = (low + high) / 2;
        (point(middle, side).first < x ? low : high) = middle;
      }
      return point((low + high) / 2, side).second;
    };
    for (int i = 0; i < kPoints; ++i) {
      const double x = 0.5 - std::cos(i * std::numbers::pi / (kPoints - 1)) / 2;
      SCOPED_TRACE(x);
      EXPECT_NEAR(values[i], x, 6e-7);
      const double upper = i == 0 ? 0.0 : surfaceAt(x, 1), lower = i == 0 ? 0.0 : surfaceAt(x, -1);
      EXPECT_NEAR(values[kPoints + i], upper, 1e-6);
      EXPECT_NEAR(values[2 * kPoints + i], lower, 1e-6);
    }
  }
}

}  // namespace
}  // namespace kestrel::testing
