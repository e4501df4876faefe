#pragma once
// The textbook surfaces at one row of x values, for the formats that hold a single row for
// both surfaces (WIBCO): each surface where it passes through each station.

#include <span>

#include "catalogue/families.h"
#include "sections/trailing_edge.h"
#include "surfaces/placement.h"
#include "writers/finished_section.h"

namespace kestrel {

/// The textbook section of the digits at the stations themselves: each surface's y where its
/// x(s) = s -/+ yt sin theta reaches the station, solved for s (the leading edge at station 0;
/// the part of the upper surface ahead of x = 0 has no place in such a row), then scaled and
/// moved as the placement says. Empty with a twist, which leaves no common row, or where the
/// family's law does not compute at single stations.
StationRow textbookStationRow(const FamilyRow& family, const DesignationDigits& digits,
                              const TrailingEdge& trailingEdge, const Placement& placement,
                              std::span<const float> stations);

}  // namespace kestrel
