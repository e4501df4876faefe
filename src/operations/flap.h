#pragma once
// The plain hinged flap: the part of the section behind the hinge turned about it. On the
// inside of the bend the surfaces overlap and are cut where the turned flap meets the fixed
// part; on the outside the two parts are joined by a circular arc about the hinge, from the
// point of the surface nearest the hinge to where the flap has turned that point. Each surface
// keeps the points that are left and the counts of the two surfaces are made equal again by
// points put in the middle of the longest segments of the shorter one.

#include "operations/section_operations.h"

namespace kestrel {

/// The largest flap deflection taken, in degrees either way.
constexpr double kLargestFlapDegrees = 89.0;

/// The arc on the outside of the bend gets a point at least every this many degrees.
constexpr double kFlapArcStepDegrees = 2.0;

}  // namespace kestrel
