/*
 * Carries a section tabulated at a few chord stations over to a caller's list of stations. The
 * half thickness goes through a cubic spline in the chord angle, fitted once when the spline is
 * constructed and then only evaluated. Camber and slope come from a callable that the caller
 * passes in, either the closed a-family formula or splines of the table's own mean line. A
 * requested station that matches a table station bypasses both and copies the table's values.
 */
#include "series6/table_at_stations.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <memory>
#include <numbers>

#include "sections/series16.h"

namespace kestrel {
namespace {

// Inverts x = (1 - cos phi) / 2, so x = 0, 0.5 and 1 give 0, pi/2 and pi. The clamp keeps rounding
// from pushing the argument outside the domain of acos; an x beyond the chord maps to the nearer
// end.
double chordAngle(double x) {
  return std::acos(std::clamp(1.0 - 2.0 * x, -1.0, 1.0));
}

/// x ln x, 0 at x = 0.
double xLogX(double x) {
  return x > 0.0 ? x * std::log(x) : 0.0;
}

}  // namespace

ChordAngleSpline::ChordAngleSpline(std::span<const float> x, std::span<const float> y) {
  fit(x, y);
}

ChordAngleSpline::ChordAngleSpline(std::span<const double> x, std::span<const double> y) {
  fit(x, y);
}

template <typename Real>
void ChordAngleSpline::fit(std::span<const Real> x, std::span<const Real> y) {
  assert(x.size() == y.size() && x.size() >= 2);
  const std::size_t n = x.size();
  for (std::size_t i = 0; i < n; ++i) {
    // Values are appended, so fit must run just once per object, as the constructors do.
    phi_.push_back(chordAngle(x[i]));
    y_.push_back(y[i]);
  }
  // The second derivatives M by the tridiagonal system of the cubic spline (Thomas algorithm):
  // M0 = 0 at the nose; at the trailing edge the end slope 0 gives h M(n-2) + 2 h M(n-1) =
  // -6 (y(n-1) - y(n-2)) / h.
  std::vector<double> h(n - 1), diagonal(n), upper(n), right(n);
  // Every interval is divided by below, so two equal abscissae would break the fit.
  for (std::size_t i = 0; i + 1 < n; ++i) h[i] = phi_[i + 1] - phi_[i];
  diagonal[0] = 1.0;
  upper[0] = 0.0;
  right[0] = 0.0;
  // Forward elimination. Each upper/diagonal ratio stays at or below 1/2, so the pivots remain
  // positive and no row exchange is needed.
  for (std::size_t i = 1; i + 1 < n; ++i) {
    const double lower = h[i - 1];
    const double d = 2.0 * (h[i - 1] + h[i]) - lower * upper[i - 1] / diagonal[i - 1];
    const double r = 6.0 * ((y_[i + 1] - y_[i]) / h[i] - (y_[i] - y_[i - 1]) / h[i - 1]) -
                     lower * right[i - 1] / diagonal[i - 1];
    diagonal[i] = d;
    upper[i] = h[i];
    right[i] = r;
  }
  const double last = h[n - 2];
  diagonal[n - 1] = 2.0 * last - last * upper[n - 2] / diagonal[n - 2];
  right[n - 1] = -6.0 * (y_[n - 1] - y_[n - 2]) / last - last * right[n - 2] / diagonal[n - 2];
  curvature_.assign(n, 0.0);
  curvature_[n - 1] = right[n - 1] / diagonal[n - 1];
  // Back substitution from the second-last node down to 0. With two points y = 0 and 1 an interval
  // h apart, the curvatures are 0 and -3/h^2, and the spline gives 0.6875 midway in phi.
  for (std::size_t i = n - 1; i-- > 0;) {
    curvature_[i] = (right[i] - upper[i] * curvature_[i + 1]) / diagonal[i];
  }
}

double ChordAngleSpline::operator()(double x) const {
  const double phi = chordAngle(x);
  const auto above = std::upper_bound(phi_.begin(), phi_.end(), phi);
  // The clamp leaves a valid interval at the trailing edge, where upper_bound returns the end: phi
  // = pi uses the last interval with b = 1 and yields the last ordinate.
  const std::size_t i =
      std::clamp<std::size_t>(static_cast<std::size_t>(above - phi_.begin()), 1, phi_.size() - 1) -
      1;
  const double h = phi_[i + 1] - phi_[i], a = (phi_[i + 1] - phi) / h, b = (phi - phi_[i]) / h;
  return a * y_[i] + b * y_[i + 1] +
         ((a * a * a - a) * curvature_[i] + (b * b * b - b) * curvature_[i + 1]) * h * h / 6.0;
}

double ChordAngleSpline::noseSlope() const {
  const double h = phi_[1] - phi_[0];
  return (y_[1] - y_[0]) / h - h * (2.0 * curvature_[0] + curvature_[1]) / 6.0;
}

template <typename Real>
BasicMeanLinePoint<Real> aFamilyMeanLine(double a, double cl, Real x) {
  // The formula below divides by 1 - a, so a = 1 needs its own line.
  if (a >= 1.0) return uniformLoadMeanLine(x, static_cast<Real>(cl));
  // g = -(a^2 (ln a / 2 - 1/4) + 1/4) / (1 - a), h = ((1 - a)^2 ln(1 - a) / 2 - (1 - a)^2 / 4)
  // / (1 - a) + g, and with f = cl / (2 pi (a + 1)):
  // yc = f ((((a - x)^2 ln|a - x| - (1 - x)^2 ln(1 - x)) / 2 + ((1 - x)^2 - (a - x)^2) / 4)
  //      / (1 - a) - x ln x + g - h x)
  // dyc/dx = f (((1 - x) ln(1 - x) - (a - x) ln|a - x|) / (1 - a) - ln x - 1 - h)
  const double b = 1.0 - a, f = cl / (2.0 * std::numbers::pi * (a + 1.0));
  // g makes the ordinate 0 at x = 0, and h makes it 0 at x = 1. The substitute logarithm argument
  // covers a = 0, where a^2 ln a tends to 0: then g = -0.25 and h = -0.5.
  const double g = -(a * a * (0.5 * std::log(a > 0.0 ? a : 1.0) - 0.25) + 0.25) / b;
  const double h = (0.5 * b * b * std::log(b) - 0.25 * b * b) / b + g;
  const double xd = x, u = a - xd, v = 1.0 - xd;
  const double uLog = xLogX(std::fabs(u)) * (u < 0.0 ? -1.0 : 1.0);  // u ln|u|
  const double camber =
      f * ((0.5 * (u * uLog - v * xLogX(v)) + 0.25 * (v * v - u * u)) / b - xLogX(xd) + g - h * xd);
  const double slope = x > Real{0} ? f * ((xLogX(v) - uLog) / b - std::log(xd) - 1.0 - h) : 0.0;
  return {static_cast<Real>(camber), static_cast<Real>(slope)};
}

template <typename Real>
BasicSectionLaws<Real> tableAtStations(const BasicSectionLaws<Real>& table,
                                       std::span<const Real> stations,
                                       const MeanLineAt<Real>& meanLine) {
  const ChordAngleSpline thickness(std::span<const Real>(table.x),
                                   std::span<const Real>(table.thickness));
  BasicSectionLaws<Real> laws;
  laws.resize(stations.size());
  laws.thicknessRatio = table.thicknessRatio;
  // The table's station itself, or its float where the station was read as one.
  const auto isStation = [](Real station, Real x) {
    return x == station || x == static_cast<Real>(static_cast<float>(station));
  };
  for (std::size_t i = 0; i < stations.size(); ++i) {
    const Real x = stations[i];
    laws.x[i] = x;
    const auto own = std::find_if(table.x.begin(), table.x.end(),
                                  [&](Real station) { return isStation(station, x); });
    if (own != table.x.end()) {
      const auto k = static_cast<std::size_t>(own - table.x.begin());
      laws.thickness[i] = table.thickness[k];
      laws.camber[i] = table.camber[k];
      laws.camberSlope[i] = table.camberSlope[k];
      continue;
    }
    laws.thickness[i] = static_cast<Real>(thickness(x));
    // The table's camber is copied unscaled at matching stations, so meanLine must be for the same
    // design lift as the table.
    const BasicMeanLinePoint<Real> line = meanLine(x);
    laws.camber[i] = line.camber;
    laws.camberSlope[i] = line.slope;
  }
  return laws;
}

template <typename Real>
MeanLineAt<Real> tabulatedMeanLine(const BasicSectionLaws<Real>& table) {
  const std::span<const Real> x(table.x);
  // The splines hold their own copies of the data, so the returned function can outlive the table;
  // copies of the function share them.
  auto camber = std::make_shared<ChordAngleSpline>(x, std::span<const Real>(table.camber));
  auto slope = std::make_shared<ChordAngleSpline>(x, std::span<const Real>(table.camberSlope));
  return [camber, slope](Real x) {
    return BasicMeanLinePoint<Real>{static_cast<Real>((*camber)(x)),
                                    static_cast<Real>((*slope)(x))};
  };
}

#define KESTREL_TABLE_AT_STATIONS(Real)                                                     \
  template BasicMeanLinePoint<Real> aFamilyMeanLine(double, double, Real);                 \
  template BasicSectionLaws<Real> tableAtStations(const BasicSectionLaws<Real>&,           \
                                                  std::span<const Real>,                   \
                                                  const MeanLineAt<Real>&);                \
  template MeanLineAt<Real> tabulatedMeanLine(const BasicSectionLaws<Real>&);
// The template bodies are visible only here, so callers can link just the number types
// instantiated below.
KESTREL_TABLE_AT_STATIONS(float)
KESTREL_TABLE_AT_STATIONS(double)
#undef KESTREL_TABLE_AT_STATIONS

}  // namespace kestrel
