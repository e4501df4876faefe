#include "sections/biconvex.h"

#include <algorithm>
#include <cmath>

#include "core/numbers.h"

namespace kestrel {

template <typename Real>
Real biconvexRadius(Real thicknessRatio) {
  // R = ((tc/2)^2 8 + 2) / (tc/2 16) = (8 h^2 + 2) / (16 h) with h = tc / 2.
  const double h = thicknessRatio / 2.0;
  return static_cast<Real>((h * h * 8.0 + 2.0) / (h * 16.0));
}

template float biconvexRadius(float);
template double biconvexRadius(double);

bool isUsableBiconvexRatio(float thicknessRatio) {
  // A ratio of 0 (or one so small that R overflows) leaves no arc.
  return thicknessRatio != 0.0f && std::isfinite(biconvexRadius(thicknessRatio));
}

bool isRepresentableBiconvexRatio(float thicknessRatio) {
  // Each height is the difference of two arc heights of about R = 1 / (4 tc), held as floats:
  // below 0.002 that cancels (1 % off at 0.0015, 2 % at 0.001, nothing left at 0.0001).
  return isUsableBiconvexRatio(thicknessRatio) &&
         std::fabs(thicknessRatio) >= kThinnestBiconvexRatio;
}

namespace {

template <typename Real>
BasicSectionLaws<Real> biconvexLawsOf(const DesignationDigits& d, std::span<const Real> stations) {
  // The ratio as typed (0.06, not the float 0.0599999987); a float takes back its own value.
  const Real ratio = static_cast<Real>(decimalOf(d.digitsTC));
  const double radius = biconvexRadius(ratio);
  BasicSectionLaws<Real> laws;
  laws.resize(stations.size());
  laws.thicknessRatio = ratio;
  for (std::size_t i = 0; i < stations.size(); ++i) {
    // yt = sqrt(R^2 - (x - 0.5)^2): the arc's height above its centre. At a station the circle
    // does not reach the root is taken as 0, not NaN.
    laws.x[i] = stations[i];
    const double offset = static_cast<double>(stations[i]) - 0.5;
    const double square = std::max(radius * radius - offset * offset, 0.0);
    laws.thickness[i] = static_cast<Real>(std::sqrt(square));
  }
  // Measure the thickness from the first station, so the arc closes there (at x = 0 and,
  // by symmetry, at x = 1 for the usual stations).
  const double firstHeight = laws.thickness.empty() ? 0.0 : laws.thickness.front();
  for (Real& yt : laws.thickness) yt = static_cast<Real>(yt - firstHeight);
  return laws;
}

}  // namespace

SectionLaws biconvexLaws(const DesignationDigits& d, std::span<const float> stations) {
  return biconvexLawsOf(d, stations);
}

PreciseSectionLaws biconvexLaws(const DesignationDigits& d, std::span<const double> stations) {
  return biconvexLawsOf(d, stations);
}

std::string biconvexDesignation(const DesignationDigits&) { return "BICONVEX"; }

}  // namespace kestrel
