#include "operations/section_operations.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "operations/outline_curve.h"
#include "operations/flap.h"

namespace kestrel {
namespace {

/// Chordwise stations at which the largest thickness and camber are looked for: enough that
/// the maximum of a smooth distribution is missed by less than 1e-8 chord.
constexpr std::size_t kMeasureStations = 4001;

/// The exponent of XFOIL's blending factors is bounded so that exp(-arg) stays meaningful.
constexpr double kLargestBlendExponent = 15.0;

/// The opposite surface's y at each point's chordwise x: y[i] for a surface and `other`'s.
using OppositeReader = double (*)(const OutlineCurve&, double);

/// Each point of a surface moved to camberFactor * mean + thicknessFactor(x) * half thickness,
/// the mean and half thickness taken with the opposite surface at the same chordwise x.
template <typename Factor>
void rebuildSurface(SurfacePoints& surface, const OutlineCurve& curve, OppositeReader opposite,
                    double camberFactor, Factor thicknessFactor) {
  for (std::size_t i = 0; i < surface.size(); ++i) {
    const double x = surface.x[i], y = surface.y[i];
    const double yOpposite = opposite(curve, x);
    const double mean = (y + yOpposite) / 2.0, half = (y - yOpposite) / 2.0;
    surface.y[i] = camberFactor * mean + thicknessFactor(x) * half;
  }
}

/// The point both surfaces share stays one point: it takes the result of the side of the
/// spline's leading edge it lies on.
void keepShared(SectionPoints& points, const OutlineCurve& curve, bool shared) {
  if (!shared) return;
  if (curve.sharedPoint() <= curve.leadingEdge()) {
    points.lower.x[0] = points.upper.x[0];
    points.lower.y[0] = points.upper.y[0];
  } else {
    points.upper.x[0] = points.lower.x[0];
    points.upper.y[0] = points.lower.y[0];
  }
}

template <typename Real, typename Factor>
BasicSurfaces<Real> rebuildSection(const BasicSurfaces<Real>& surfaces, double camberFactor,
                                   Factor thicknessFactor) {
  const ChordFrame frame = chordFrameOf(surfaces);
  SectionPoints points = toChordPoints(surfaces, frame);
  const SectionPoints before = points;
  const OutlineCurve curve(points);
  const bool shared = points.upper.size() > 0 && points.lower.size() > 0 &&
                      points.upper.x[0] == points.lower.x[0] && points.upper.y[0] == points.lower.y[0];
  rebuildSurface(points.upper, curve, lowerYAt, camberFactor, thicknessFactor);
  rebuildSurface(points.lower, curve, upperYAt, camberFactor, thicknessFactor);
  keepShared(points, curve, shared);
  return fromChordPoints(points, frame, before, surfaces);
}

template <typename Real>
bool tooFew(const BasicSurfaces<Real>& s) {
  return s.upperX.size() < 2 || s.lowerX.size() < 2;
}

}  // namespace

template <typename Real>
ThicknessCamber measureThicknessCamber(const BasicSurfaces<Real>& surfaces) {
  ThicknessCamber measured;
  if (tooFew(surfaces)) return measured;
  const OutlineCurve curve(toChordPoints(surfaces, chordFrameOf(surfaces)));
  for (std::size_t k = 1; k + 1 < kMeasureStations; ++k) {
    const double angle = std::numbers::pi * static_cast<double>(k) / (kMeasureStations - 1);
    const double x = (1.0 - std::cos(angle)) / 2.0;
    const double upper = upperYAt(curve, x), lower = lowerYAt(curve, x);
    if (upper - lower > measured.thickness) {
      measured.thickness = upper - lower;
      measured.thicknessAt = x;
    }
    const double mean = (upper + lower) / 2.0;
    if (std::abs(mean) > std::abs(measured.camber)) {
      measured.camber = mean;
      measured.camberAt = x;
    }
  }
  return measured;
}

template <typename Real>
BasicOperationResult<Real> scaleShape(const BasicSurfaces<Real>& surfaces,
                                      const ShapeScaling& scaling) {
  if (tooFew(surfaces)) return {surfaces, "the section has too few points"};
  double thicknessFactor = scaling.thicknessFactor.value_or(1.0);
  double camberFactor = scaling.camberFactor.value_or(1.0);
  if (scaling.thickness || scaling.camber) {
    const ThicknessCamber now = measureThicknessCamber(surfaces);
    if (scaling.thickness) {
      if (!(now.thickness > 0.0)) return {surfaces, "--thickness: the section has no thickness to set"};
      thicknessFactor = *scaling.thickness / now.thickness;
    }
    if (scaling.camber) {
      // A symmetrical section has no mean line to scale: its camber is 0 at every station.
      if (std::abs(now.camber) < 1e-6) {
        return {surfaces, "--camber: the section has no camber to scale (use --camber-scale "
                          "on a cambered section)"};
      }
      camberFactor = *scaling.camber / now.camber;
    }
  }
  return {rebuildSection(surfaces, camberFactor, [&](double) { return thicknessFactor; }), ""};
}

// The thickness near the nose scaled by sqrt(F), since the radius of a nose of half thickness
// k sqrt(x) is k^2 / 2; the factor returns to 1 as exp(-x / D) away from the nose.
template <typename Real>
BasicOperationResult<Real> scaleLeadingEdgeRadius(const BasicSurfaces<Real>& surfaces,
                                                  const RadiusSetting& radius) {
  if (tooFew(surfaces)) return {surfaces, "the section has too few points"};
  const double root = std::sqrt(radius.factor);
  const auto factor = [&](double x) {
    const double arg = std::min(x / radius.blend, kLargestBlendExponent);
    return 1.0 - (1.0 - root) * std::exp(-arg);
  };
  return {rebuildSection(surfaces, 1.0, factor), ""};
}

// Each point moves along the trailing edge's direction by half the change of the gap, times
// x/c and a factor that falls off as exp(-(1 - x/c) (1/D - 1)) from the trailing edge; with
// D = 0 only the trailing-edge points move. x/c is taken on each surface's own chordwise
// length, so that its trailing-edge point moves by exactly half the change and the gap is
// the one asked for.
template <typename Real>
BasicOperationResult<Real> setTrailingEdgeGap(const BasicSurfaces<Real>& surfaces,
                                              const GapSetting& gap) {
  if (tooFew(surfaces)) return {surfaces, "the section has too few points"};
  const ChordFrame frame = chordFrameOf(surfaces);
  SectionPoints points = toChordPoints(surfaces, frame);
  const Point2 upperEnd{points.upper.x.back(), points.upper.y.back()};
  const Point2 lowerEnd{points.lower.x.back(), points.lower.y.back()};
  const double dx = upperEnd.x - lowerEnd.x, dy = upperEnd.y - lowerEnd.y;
  const double now = std::hypot(dx, dy);
  Point2 direction{dx / now, dy / now};
  if (!(now > 0.0)) {
    // A closed edge opens across the bisector of its two tangents.
    const OutlineCurve curve(points);
    const Point2 first = curve.tangent(0.0), last = curve.tangent(curve.end());
    const auto unit = [](Point2 p) {
      const double length = std::hypot(p.x, p.y);
      return Point2{p.x / length, p.y / length};
    };
    const Point2 a = unit(first), b = unit(last);
    direction = unit({-(b.y - a.y) / 2.0, (b.x - a.x) / 2.0});
  }
  const double change = gap.gap - now;  // both in chords
  const auto move = [&](SurfacePoints& surface, double sign) {
    const double end = surface.x.back();
    for (std::size_t i = 0; i < surface.size(); ++i) {
      const double x = surface.x[i] / end;
      double factor;
      if (gap.blend == 0.0) {
        factor = i + 1 == surface.size() ? 1.0 : 0.0;
      } else {
        factor = std::exp(-std::min((1.0 - x) * (1.0 / gap.blend - 1.0), kLargestBlendExponent));
      }
      const double step = sign * 0.5 * change * x * factor;
      surface.x[i] += step * direction.x;
      surface.y[i] += step * direction.y;
    }
  };
  const SectionPoints before = points;
  move(points.upper, 1.0);
  move(points.lower, -1.0);
  return {fromChordPoints(points, frame, before, surfaces), ""};
}

// At each point's chordwise x, y = (1 - F) y + F y_other(x) on the same surface of the other
// section (both in their own chord frames), so the result keeps this section's stations.
template <typename Real>
BasicOperationResult<Real> blendSections(const BasicSurfaces<Real>& surfaces,
                                         const BlendSetting& blend) {
  if (tooFew(surfaces) || tooFew(blend.other)) return {surfaces, "the section has too few points"};
  const ChordFrame frame = chordFrameOf(surfaces);
  SectionPoints points = toChordPoints(surfaces, frame);
  const SectionPoints before = points;
  const OutlineCurve other(toChordPoints(blend.other, chordFrameOf(blend.other)));
  const OutlineCurve own(points);
  const bool shared = points.upper.x[0] == points.lower.x[0] && points.upper.y[0] == points.lower.y[0];
  const double f = blend.fraction;
  for (std::size_t i = 0; i < points.upper.size(); ++i) {
    const double y = points.upper.y[i];
    points.upper.y[i] = y + f * (upperYAt(other, points.upper.x[i]) - y);
  }
  for (std::size_t i = 0; i < points.lower.size(); ++i) {
    const double y = points.lower.y[i];
    points.lower.y[i] = y + f * (lowerYAt(other, points.lower.x[i]) - y);
  }
  keepShared(points, own, shared);
  return {fromChordPoints(points, frame, before, surfaces), ""};
}

template <typename Real>
BasicSurfaces<Real> toUnitChord(const BasicSurfaces<Real>& surfaces) {
  if (tooFew(surfaces)) return surfaces;
  return fromChordPoints<Real>(toChordPoints(surfaces, chordFrameOf(surfaces)), ChordFrame{});
}

template <typename Real>
BasicOperationResult<Real> applyOperations(BasicSurfaces<Real> surfaces,
                                           const Operations& operations) {
  const auto step = [&](auto operation, const auto& setting) {
    BasicOperationResult<Real> result = operation(surfaces, setting);
    if (!result.error.empty()) return result.error;
    surfaces = std::move(result.surfaces);
    return std::string();
  };
  std::string problem;
  if (operations.scaling.any()) problem = step(scaleShape<Real>, operations.scaling);
  if (problem.empty() && operations.radius) {
    problem = step(scaleLeadingEdgeRadius<Real>, *operations.radius);
  }
  if (problem.empty() && operations.gap) problem = step(setTrailingEdgeGap<Real>, *operations.gap);
  if (problem.empty() && operations.blend) problem = step(blendSections<Real>, *operations.blend);
  if (problem.empty() && operations.flap) problem = step(deflectFlap<Real>, *operations.flap);
  if (!problem.empty()) return {{}, problem};
  if (operations.toUnitChord) surfaces = toUnitChord(surfaces);
  return {std::move(surfaces), ""};
}

template ThicknessCamber measureThicknessCamber(const Surfaces&);
template ThicknessCamber measureThicknessCamber(const PreciseSurfaces&);
template OperationResult scaleShape(const Surfaces&, const ShapeScaling&);
template PreciseOperationResult scaleShape(const PreciseSurfaces&, const ShapeScaling&);
template OperationResult scaleLeadingEdgeRadius(const Surfaces&, const RadiusSetting&);
template PreciseOperationResult scaleLeadingEdgeRadius(const PreciseSurfaces&,
                                                       const RadiusSetting&);
template OperationResult setTrailingEdgeGap(const Surfaces&, const GapSetting&);
template PreciseOperationResult setTrailingEdgeGap(const PreciseSurfaces&, const GapSetting&);
template OperationResult blendSections(const Surfaces&, const BlendSetting&);
template PreciseOperationResult blendSections(const PreciseSurfaces&, const BlendSetting&);
template Surfaces toUnitChord(const Surfaces&);
template PreciseSurfaces toUnitChord(const PreciseSurfaces&);
template OperationResult applyOperations(Surfaces, const Operations&);
template PreciseOperationResult applyOperations(PreciseSurfaces, const Operations&);

}  // namespace kestrel
