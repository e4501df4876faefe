#pragma once
// Operations on any section: each a pure function from a section's surfaces (upper and lower,
// leading edge first, in the chord's units) to new surfaces, worked in the section's own chord
// frame and handed back in the section's coordinates. `applyOperations` runs those asked for
// in the one fixed order (docs/operations.md): thickness and camber, leading-edge radius,
// trailing-edge gap, blend, flap, then the turn back to a unit chord.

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
struct BlendSetting {
  Surfaces other;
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
struct OperationResult {
  Surfaces surfaces;
  std::string error;
};

OperationResult scaleShape(const Surfaces& surfaces, const ShapeScaling& scaling);
OperationResult scaleLeadingEdgeRadius(const Surfaces& surfaces, const RadiusSetting& radius);
OperationResult setTrailingEdgeGap(const Surfaces& surfaces, const GapSetting& gap);
OperationResult blendSections(const Surfaces& surfaces, const BlendSetting& blend);
OperationResult deflectFlap(const Surfaces& surfaces, const FlapSetting& flap);
/// The section turned, scaled and moved onto the unit chord (0, 0)-(1, 0).
Surfaces toUnitChord(const Surfaces& surfaces);

/// Every operation asked for, in the fixed order; the first refusal stops it.
OperationResult applyOperations(Surfaces surfaces, const Operations& operations);

/// The largest thickness and camber of a section in its chord frame (fractions of its chord),
/// read on the spline of its outline at the chordwise stations of both surfaces.
struct ThicknessCamber {
  double thickness = 0.0, thicknessAt = 0.0, camber = 0.0, camberAt = 0.0;
};
ThicknessCamber measureThicknessCamber(const Surfaces& surfaces);

}  // namespace kestrel
