#pragma once
// The computation shared by the 6- and 6A-series sections: half thickness interpolated in
// thickness ratio within each thickness family and then across the families, and the mean line
// taken from the tabulated lines, all at the 26 database stations.

#include <cstddef>
#include <span>

#include "driver/workspace.h"

namespace kestrel {

/// Smallest and largest thickness ratio of the tabulated forms; outside them the nearest form
/// is scaled in proportion.
constexpr float kThinnestForm = 0.06f;
constexpr float kThickestForm = 0.21f;

/// One group of thickness forms in the database.
struct ThicknessForms {
  std::size_t familyCount = 0;   ///< F: families, the first at family digit 3
  std::size_t formsPerFamily = 0;  ///< T: thickness ratios per family
  std::size_t baseRow = 0;       ///< b: form k of family j is row b + k + T (j - 1)
  std::span<const float> ratios;  ///< the T thickness-ratio abscissae, increasing
};

/// Makes room for the database stations in the station and surface arrays (a limits dialogue
/// may have set fewer points on the airfoil than the table has stations).
void reserveDatabaseStations(Workspace& workspace);

/// Half thickness of family j (from 1) at station i for thickness ratio t.
float familyFormThickness(const Workspace& workspace, const ThicknessForms& forms,
                          std::size_t family, std::size_t station, float t);

/// Sets computationalPoints to the database columns and fills stations and thickness at them,
/// interpolating across the families at the family digit.
void tabulateThickness(Workspace& workspace, const ThicknessForms& forms, float t,
                       float familyDigit);

/// Fills camber and camberSlope from the `lineCount` a-family lines after `baseRow`
/// (ordinates in percent, then slopes), interpolated at a and scaled by cl.
void interpolateMeanLine(Workspace& workspace, std::size_t baseRow, std::size_t lineCount,
                         float a, float cl);

/// Fills camber and camberSlope from the one mean line after `baseRow`, scaled by cl.
void scaleFixedMeanLine(Workspace& workspace, std::size_t baseRow, float cl);

}  // namespace kestrel
