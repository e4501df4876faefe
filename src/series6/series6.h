#pragma once
// The NACA 6-series and 6A-series sections, interpolated from the section database.

#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"
#include "driver/workspace.h"

namespace kestrel {

/// Thickness-ratio abscissae of the eight 6-series forms. The third lies one float step above
/// 0.09, so a thickness of exactly 0.09 is interpolated between two forms rather than matched.
inline constexpr float kSeries6Ratios[] = {0.06f, 0.08f, 0.09000001f, 0.10f,
                                           0.12f, 0.15f, 0.18f,       0.21f};
/// Thickness-ratio abscissae of the seven 6A-series forms.
inline constexpr float kSeries6ARatios[] = {0.06f, 0.08f, 0.10f, 0.12f, 0.15f, 0.18f, 0.21f};

/// The value of a from the answer to the mean-line question: 1 for the empty answer, else the
/// number the text begins with (0 when it begins with none); nullopt beyond the float range.
std::optional<float> meanLineParameter(std::string_view answer);

/// text(10 L + P) + separator + text(100 M + TC), each the plain number text.
std::string tabulatedDesignation(float digitL, float digitP, float digitM, float digitsTC,
                                 std::string_view separator);

/// Computes the 6-series section for the digits already in the workspace and mean-line
/// parameter a; loads the section database unless it is loaded already.
void computeSeries6(Workspace& workspace, float a);

/// Computes the 6A-series section for the digits already in the workspace.
void computeSeries6A(Workspace& workspace);

/// Asks for the 6-series designation (and a, for a cambered section) and computes the section;
/// digits whose section overflows the float range are refused and asked again.
void generateSeries6(Workspace& workspace, Console& console);

/// Asks for the 6A-series designation and computes the section; digits whose section overflows
/// the float range are refused and asked again.
void generateSeries6A(Workspace& workspace, Console& console);

}  // namespace kestrel
