#pragma once
// Upper and lower surfaces from thickness and mean line.

#include "sections/section_laws.h"
#include "surfaces/surfaces.h"

namespace kestrel {

/// Lays the thickness off perpendicular to the mean line at every station of the laws:
/// (x - yt sin theta, yc + yt cos theta) and (x + yt sin theta, yc - yt cos theta), with
/// theta = atan(dyc/dx), computed in double and stored in the laws' number type (in single
/// precision theta is stored as a float too, as the dialogue's files were made; in double its
/// sine and cosine come from the slope by square root, with no angle).
template <typename Real>
BasicSurfaces<Real> buildSurfaces(const BasicSectionLaws<Real>& laws);

}  // namespace kestrel
