#pragma once
// What every format writer receives: the finished section and that format's options.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "operations/section_fits.h"
#include "surfaces/section_properties.h"
#include "surfaces/surfaces.h"

namespace kestrel {

/// Both surfaces at one row of x values: each surface's y where it passes through each x.
struct StationRow {
  std::vector<float> x, upperY, lowerY;
  bool empty() const { return x.empty(); }
};

/// A section ready to be written: its surfaces and the texts that name it.
struct FinishedSection {
  /// The points in single precision: the section itself in the chord frame, otherwise the
  /// rounding of `precise` (for the fixed fields, the drawings and the operations).
  Surfaces surfaces;
  /// The same points in double where they were computed in double (the textbook frame, a
  /// placed section); the formats that write as many digits as a value holds write these.
  std::optional<PreciseSurfaces> precise;
  /// The resolution of the unit section the points come from, as a fraction of its chord:
  /// a float's (half its epsilon) unless its laws were computed in double.
  double unitResolution = kSingleResolution;
  /// In the textbook frame, for the formats that hold one row of x values for both surfaces:
  /// the surfaces at the stations themselves (placed as the surfaces are), computed when such
  /// a format asks; empty where there is none (the chord frame, a turned section).
  std::function<StationRow()> stationRow;
  /// The designation as text, e.g. "2412", "65-212", "BICONVEX".
  std::string designation;
  /// "NACA " + designation + " AIRFOIL".
  std::string sectionTitle;
  /// The section's name as the reports write it ("NACA 0012", "NACA 65-415"), for the files
  /// that carry one; "" where only the designation is known.
  std::string name;
  /// The family's header line of an LED file, or "" for none.
  std::string ledHeader;
  /// Thickness ratio as a fraction of the chord.
  float thicknessRatio = 0.0f;
  /// The family in words ("NACA 4-digit"), and its digits in the order the dialogue asks
  /// them (2412: 2, 4, 12); empty where they are not known.
  std::string family;
  std::vector<float> digits;
  /// The textbook construction: each surface stands at its own x values, laid off normal to
  /// the mean line from the stations.
  bool textbookFrame = false;
  /// The fits asked for, of the section before its placement.
  std::optional<CstFit> cst;
  std::optional<NacaFits> naca;

  std::size_t pointCount() const { return surfaces.size(); }
};

/// visit(points) with the section's points in the precision they were computed in: the double
/// points where there are any, otherwise the floats.
template <typename Visit>
decltype(auto) visitPoints(const FinishedSection& section, Visit&& visit) {
  return section.precise ? visit(*section.precise) : visit(section.surfaces);
}

/// The measured properties of the section, from its points in the precision they were
/// computed in.
inline SectionProperties measuredProperties(const FinishedSection& section) {
  return visitPoints(section, [](const auto& points) { return measureSection(points); });
}

/// The computational domain of an ISES file.
struct IsesDomain {
  float upstream = 2.0f;
  float downstream = 2.0f;
  float mach = 0.2f;
};

/// The mesh a Gmsh geometry asks for.
struct MeshOptions {
  /// The largest element size in the section's units; 0 for a fiftieth of the chord.
  float size = 0.0f;
  /// The radius (or half width) of the far field in chords; 0 for none.
  float farfield = 0.0f;
  /// A square far field in place of a circle.
  bool box = false;
};

/// A setting of the request as the files that record it name it: a number, a switch or a word.
using Setting = std::pair<std::string, std::variant<float, bool, std::string>>;

/// Everything a format may need beyond the section.
struct FormatOptions {
  IsesDomain ises;
  /// The analysis-case cards of an Eppler deck after its coordinates, each line ending in CR LF.
  std::string epplerCases = "ENDE\r\n";
  MeshOptions mesh;
  /// A spline through the points as well as the polyline (DXF), or in place of the polylines
  /// (AutoCAD script).
  bool dxfSpline = false;
  bool scriptSpline = false;
  /// The length unit of the coordinates: "mm", "cm", "m", "in", or "" for none named.
  std::string units;
  /// The properties file lists the points too.
  bool withPoints = false;
  /// The frame and the options the section was made with, for the files that record them.
  std::vector<Setting> settings;
};

/// A format writer: the whole text of the file.
using FormatWriter = std::string (*)(const FinishedSection& section, const FormatOptions& options);

/// A format's field check: "" when every value fits the fixed field its writer puts it in,
/// otherwise which value does not and the largest its field holds.
using FieldCheck = std::string (*)(const FinishedSection& section, const FormatOptions& options);

}  // namespace kestrel
