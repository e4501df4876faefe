#pragma once
// What every format writer receives: the finished section and that format's options.

#include <cstddef>
#include <string>

#include "surfaces/surfaces.h"

namespace kestrel {

/// A section ready to be written: its surfaces and the texts that name it.
struct FinishedSection {
  Surfaces surfaces;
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
  /// The textbook construction: each surface stands at its own x values, laid off normal to
  /// the mean line from the stations.
  bool textbookFrame = false;

  std::size_t pointCount() const { return surfaces.size(); }
};

/// The computational domain of an ISES file.
struct IsesDomain {
  float upstream = 2.0f;
  float downstream = 2.0f;
  float mach = 0.2f;
};

/// Everything a format may need beyond the section.
struct FormatOptions {
  IsesDomain ises;
  /// The analysis-case cards of an Eppler deck after its coordinates, each line ending in CR LF.
  std::string epplerCases = "ENDE\r\n";
};

/// A format writer: the whole text of the file.
using FormatWriter = std::string (*)(const FinishedSection& section, const FormatOptions& options);

/// A format's field check: "" when every value fits the fixed field its writer puts it in,
/// otherwise which value does not and the largest its field holds.
using FieldCheck = std::string (*)(const FinishedSection& section, const FormatOptions& options);

}  // namespace kestrel
