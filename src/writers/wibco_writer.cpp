#include "writers/wibco_writer.h"

#include <vector>

#include "series6/tabulated_section.h"
#include "writers/eppler_geometry.h"
#include "writers/field_check.h"
#include "writers/file_text.h"

namespace kestrel {
namespace {

constexpr std::size_t kValuesPerLine = 7;
/// A blank, a #.###### field and a blank: 10 columns.
constexpr ValueLayout kWibcoValueLayout{" ", {1, 6, true}, " "};
/// Five blanks and N in a "##." field: 8 columns.
constexpr NumberField kCountField{2, 0, true};

}  // namespace

std::vector<float> lowerOrdinatesAtUpperStations(const Surfaces& s) {
  // The outline's lower side as a function of x: from the foremost upper point back along the
  // upper surface to the leading-edge point the surfaces share, then along the lower surface.
  // A point that does not lie beyond the one before is passed over.
  const std::size_t n = s.size();
  std::size_t foremost = 0;
  for (std::size_t i = 1; i < n; ++i) {
    if (s.upperX[i] < s.upperX[foremost]) foremost = i;
  }
  std::vector<float> xs, ys;
  xs.reserve(n + foremost);
  ys.reserve(n + foremost);
  const auto add = [&](float x, float y) {
    if (!xs.empty() && !(x > xs.back())) return;
    xs.push_back(x);
    ys.push_back(y);
  };
  for (std::size_t i = foremost; i > 0; --i) add(s.upperX[i], s.upperY[i]);
  for (std::size_t i = 0; i < n; ++i) add(s.lowerX[i], s.lowerY[i]);
  std::vector<float> lower(n);
  for (std::size_t i = 0; i < n; ++i) lower[i] = tableInterpolate(xs, ys, s.upperX[i]);
  return lower;
}

namespace {

/// The three rows the file holds: x, the upper y and the lower y. The textbook frame's own
/// row of both surfaces at the stations where the engine made one; else, in the textbook
/// frame (a turned section), the lower surface read off at the upper surface's x; otherwise
/// the surfaces index by index, which share their x values.
StationRow writtenRows(const FinishedSection& section) {
  if (section.stationRow) {
    if (StationRow row = section.stationRow(); !row.empty()) return row;
  }
  const Surfaces& s = section.surfaces;
  if (section.textbookFrame) return {s.upperX, s.upperY, lowerOrdinatesAtUpperStations(s)};
  return {s.upperX, s.upperY, s.lowerY};
}

}  // namespace

std::string wibcoFieldProblem(const FinishedSection& section, const FormatOptions&) {
  const StationRow rows = writtenRows(section);
  const NumberField field = kWibcoValueLayout.field;
  return firstProblem(
      {fieldProblem("the point count", static_cast<float>(rows.x.size()), kCountField),
       fieldProblem("the x/c value", rows.x, field),
       fieldProblem("the y/c value", rows.upperY, field),
       fieldProblem("the y/c value", rows.lowerY, field),
       shapeProblem(section.surfaces, &field)});
}

std::string writeWibco(const FinishedSection& section, const FormatOptions&) {
  const StationRow rows = writtenRows(section);
  std::string text;
  text.reserve(64 + 3 * rows.x.size() * 11);
  addLine(text, "     " + formatField(static_cast<float>(rows.x.size()), kCountField));
  writeValueBlock(text, rows.x, kWibcoValueLayout, kValuesPerLine);
  writeValueBlock(text, rows.upperY, kWibcoValueLayout, kValuesPerLine);
  writeValueBlock(text, rows.lowerY, kWibcoValueLayout, kValuesPerLine);
  return text;
}

}  // namespace kestrel
