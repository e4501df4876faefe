#pragma once
// A small hand-made finished section shared by the writer tests.

#include <cstddef>
#include <string>
#include <vector>

#include "writers/finished_section.h"

namespace kestrel::writertest {

/// Five points per surface of a cambered-looking section. Upper and lower x differ at index 1
/// so that a writer taking the wrong surface's stations shows; y = -0.05 shows the sign rule.
inline FinishedSection fivePointSection() {
  FinishedSection section;
  section.surfaces.upperX = {0.0f, 0.0987654f, 0.4f, 0.75f, 1.0f};
  section.surfaces.upperY = {0.0f, 0.0521234f, 0.0612347f, 0.0300012f, 0.00126f};
  section.surfaces.lowerX = {0.0f, 0.1012346f, 0.4f, 0.75f, 1.0f};
  section.surfaces.lowerY = {0.0f, -0.05f, -0.0401236f, -0.0150001f, -0.00126f};
  section.designation = " 2412";
  section.sectionTitle = "NACA  2412 AIRFOIL";
  section.thicknessRatio = 0.12f;
  return section;
}

/// A section of `count` points, every coordinate 0.
inline FinishedSection zeroSection(std::size_t count) {
  FinishedSection section;
  section.surfaces.resize(count);
  return section;
}

/// The lines joined with CR LF after each.
inline std::string crLfText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

}  // namespace kestrel::writertest
