#pragma once
// Operations on any section: each a pure function from a section's surfaces (upper and lower,
// leading edge first, in the chord's units) to new surfaces, worked in double in the section's
// own chord frame and handed back in the section's coordinates and number type (floats for a
// section held in single precision, doubles for one computed in double). `applyOperations`
// runs those asked for in the one fixed order (docs/operations.md): thickness and camber,
// leading-edge radius, trailing-edge gap, blend, flap, then the turn back to a unit chord.

#include <optional>
#include <string>

#include "surfaces/surfaces.h"

namespace kestrel {

/// A plain hinged flap.
struct FlapSetting {
  /// The hinge: x/c, and y/c, or with `yOfThickness` the fraction of the local thickness
  /// above the lower surface (0 on the lower surface, 1 on the upper).
  double hingeX = 0.7, hingeY = 0.0;
  bool yOfThickness = false;
  /// Positive trailing edge down.
  double degrees = 0.0;
};

/// Thickness and camber: each scaled by a factor, or set to a largest value (fractions of the
/// chord); unset leaves it as it is.
struct ShapeScaling {
  std::optional<double> thicknessFactor, camberFactor;
  std::optional<double> thickness, camber;
  bool any() const { return thicknessFactor || camberFactor || thickness || camber; }
};

/// A trailing-edge gap H blended over the last fraction D of the chord.
struct GapSetting {
  double gap = 0.0, blend = 0.8;
};

/// The leading-edge radius scaled by `factor`, blended over the first fraction D of the chord.
struct RadiusSetting {
  double factor = 1.0, blend = 0.1;
};

/// The section interpolated with `other` at `fraction` (0 keeps the section, 1 gives other).
/// The other section's points are held in double: its floats widened, exactly, where it has
/// no double points.
struct BlendSetting {
  PreciseSurfaces other;
  double fraction = 0.0;
};

struct Operations {
  ShapeScaling scaling;
  std::optional<RadiusSetting> radius;
  std::optional<GapSetting> gap;
  std::optional<BlendSetting> blend;
  std::optional<FlapSetting> flap;
  /// Turn and scale the result so its chord runs from (0, 0) to (1, 0) again.
  bool toUnitChord = false;
  bool any() const { return scaling.any() || radius || gap || blend || flap || toUnitChord; }
};

/// New surfaces, or what made the operation impossible on this section.
template <typename Real>
struct BasicOperationResult {
  BasicSurfaces<Real> surfaces;
  std::string error;
};
using OperationResult = BasicOperationResult<float>;
using PreciseOperationResult = BasicOperationResult<double>;

template <typename Real>
BasicOperationResult<Real> scaleShape(const BasicSurfaces<Real>& surfaces,
                                      const ShapeScaling& scaling);
template <typename Real>
BasicOperationResult<Real> scaleLeadingEdgeRadius(const BasicSurfaces<Real>& surfaces,
                                                  const RadiusSetting& radius);
template <typename Real>
BasicOperationResult<Real> setTrailingEdgeGap(const BasicSurfaces<Real>& surfaces,
                                              const GapSetting& gap);
template <typename Real>
BasicOperationResult<Real> blendSections(const BasicSurfaces<Real>& surfaces,
                                         const BlendSetting& blend);
template <typename Real>
BasicOperationResult<Real> deflectFlap(const BasicSurfaces<Real>& surfaces,
                                       const FlapSetting& flap);
/// The section turned, scaled and moved onto the unit chord (0, 0)-(1, 0).
template <typename Real>
BasicSurfaces<Real> toUnitChord(const BasicSurfaces<Real>& surfaces);

/// Every operation asked for, in the fixed order; the first refusal stops it.
template <typename Real>
BasicOperationResult<Real> applyOperations(BasicSurfaces<Real> surfaces,
                                           const Operations& operations);

/// The largest thickness and camber of a section in its chord frame (fractions of its chord),
/// read on the spline of its outline at the chordwise stations of both surfaces.
struct ThicknessCamber {
  double thickness = 0.0, thicknessAt = 0.0, camber = 0.0, camberAt = 0.0;
};
template <typename Real>
ThicknessCamber measureThicknessCamber(const BasicSurfaces<Real>& surfaces);

}  // namespace kestrel
